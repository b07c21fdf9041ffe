/*
 * Turns events into GET requests and follows each one through callbacks. Send builds the URL, then
 * queues it while there is no session or requests it directly; a successful SessionStart sets
 * sessionId and starts ProcessPending, which drains the queue by calling itself from each answer.
 * Callbacks hold a Ref and check it, because an answer or a delay may outlast the component.
 * KelvoConfig::CONFIG and KelvoSdk::abTestId must hold their final values before Init, since Awake
 * copies the first and derives appVersion from the second.
 */
#include "sdk/KelvoLog.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Settings.h"
#include "platform/net/Url.h"
#include "platform/services/AppInfo.h"
#include "sdk/KelvoConfig.h"
#include "sdk/KelvoLogWire.h"
#include "sdk/KelvoSdk.h"

#include <charconv>
#include <cstring>

namespace Kelvo {
namespace {

// Both parameters are taken by value: the coroutine resumes after the caller has returned, when
// references could dangle.
Engine::Sequence Delay(float seconds, std::function<void()> action) {
    co_await Engine::WaitRealSeconds{seconds};
    action();
}

// Accepts a number only if it fills the whole text: "12" gives 12, while "", "12a" and a value too
// large for int give nullopt.
std::optional<int> WholeInt(std::string_view text) {
    int v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

} // namespace

void KelvoLog::Init() {
    Engine::GameObject* go = Engine::GameObject::Create("KelvoLog");
    go->AddComponent<KelvoLog>();
}

void KelvoLog::Log(const std::string& eventName, const KeyValues& keyValues) {
    // With no live client the event is dropped, not kept for later.
    if (KelvoLog* log = Instance.Get()) log->_Log(eventName, keyValues);
}

void KelvoLog::SetProperties(const KeyValues& keyValues) {
    if (KelvoLog* log = Instance.Get()) log->_SetProperties(keyValues);
}

// The version number is the second dot-separated part. Two-part versions are taken whatever the
// first part is, so "2.7" gives 7; longer ones need a first part of 1. A single part such as "5",
// or a part that is not an integer, logs an error and gives 1.
int KelvoLog::GetAppVersion(std::string_view version, int abTestId) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t dot = version.find('.', start);
        parts.push_back(version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    auto invalid = [] {
        Engine::Log::Error("Version Code format invalid. You murst use format: 1.1, 1.2, 1.3, ...");
        return 1;
    };
    bool twoPartOrMajorOne = parts.size() == 2;
    if (!twoPartOrMajorOne && parts.size() >= 2) {
        const auto major = WholeInt(parts[0]);
        if (!major) {
            Engine::Log::Error("Version '" + std::string(version) + "': '" + std::string(parts[0]) +
                               "' is not an integer");
            return 1;
        }
        twoPartOrMajorOne = *major == 1;
    }
    if (!twoPartOrMajorOne) return invalid();
    const auto minor = WholeInt(parts[1]);
    if (!minor) {
        Engine::Log::Error("Version '" + std::string(version) + "': '" + std::string(parts[1]) + "' is not an integer");
        return 1;
    }
    // For "1.5", test id 3 gives 5003 and a negative id, meaning no test, gives plain 5.
    return abTestId < 0 ? *minor : *minor * 1000 + abTestId;
}

std::string KelvoLog::NewClientId() {
    const int n = static_cast<int>(std::strlen(CHARS));
    std::string id;
    id.reserve(CLIENT_ID_LENGTH);
    for (int i = 0; i < CLIENT_ID_LENGTH; ++i) id += CHARS[Engine::Random::Range(0, n)];
    return id;
}

bool KelvoLog::IsValidClientId(std::string_view id) {
    return id.size() == static_cast<size_t>(CLIENT_ID_LENGTH) && id.find_first_not_of(CHARS) == std::string_view::npos;
}

void KelvoLog::Awake() {
    RegisterInstance(Engine::SecondInstance::Replace);
    Engine::DontDestroyOnLoad(gameObject());
    platform = 4;
    clientId = Engine::Settings::GetString(CLIENT_ID, "");
    // An empty id is the ordinary first run and gets no warning; a malformed one is cleared here
    // so that the next block replaces it too.
    if (!clientId.empty() && !IsValidClientId(clientId)) {
        // It goes into every request path: anything but the documented form could change the path.
        Engine::Log::Warning(std::string("Event log: the stored client id is not ") + std::to_string(CLIENT_ID_LENGTH) +
                             " characters of a-z0-9; making a new one");
        clientId.clear();
    }
    if (clientId.empty()) {
        clientId = NewClientId();
        Engine::Settings::SetString(CLIENT_ID, clientId);
    }
    appToken = KelvoConfig::CONFIG.appToken;
    baseUrl = KelvoConfig::CONFIG.logBaseUrl;
    appVersion = GetAppVersion(Engine::AppInfo::Version(), KelvoSdk::abTestId);
    if (!Engine::ParseHttpUrl(baseUrl))
        Engine::Log::Error("Event log: logBaseUrl is not an http(s) address; events will not be delivered");
    // Comes last because the session request is built from the token, client id, version, platform
    // and base URL set above.
    if (autoStart) SessionStart();
}

void KelvoLog::Debug(const std::string& line) const {
    if (Debugging()) Engine::Log::Debug(line);
}

bool KelvoLog::IsAcceptableMove(const std::string& current, const std::string& next) {
    if (next.size() > LogWire::kMaxBaseUrlLength) return false;
    const auto to = Engine::ParseHttpUrl(next);
    if (!to) return false;
    if (to->scheme == "https") return true;
    // Only http is left to decide here, and it is allowed just when the current base is http too,
    // so a client on https can't be moved down to http.
    const auto from = Engine::ParseHttpUrl(current);
    return from && from->scheme == "http";
}

void KelvoLog::DelayCall(float seconds, std::function<void()> action) {
    StartSequence(Delay(seconds, std::move(action)));
}

void KelvoLog::SessionStart() {
    // A delayed retry that fires after the session has opened ends here.
    if (sessionId) return;
    // The path carries its own "?" and ready-tagged values, so BuildUrl gets no pairs; any pair
    // would add a second "?".
    const std::string path = "session_start/" + appToken + "/" + clientId + "?version=_i" + std::to_string(appVersion) +
                             "&platform=_i" + std::to_string(platform);
    Engine::Ref<KelvoLog> self(this);
    DoRequest<SessionStartResponse>(
        LogWire::BuildUrl(baseUrl, path, {}), [self](std::optional<SessionStartResponse> r) {
            KelvoLog* log = self.Get();
            if (!log) return;
            auto retryLater = [self] {
                if (KelvoLog* l = self.Get()) l->SessionStart();
            };
            if (r && r->status == 0 && !r->sessionId.empty()) {
                log->sessionId = r->sessionId;
                log->movesInRow_ = 0;
                log->Debug("sessionId: " + r->sessionId);
                log->ProcessPending();
            } else if (r && r->status == 1 && IsAcceptableMove(log->baseUrl, r->baseUrl)) {
                log->baseUrl = r->baseUrl;
                // Moves one to four restart at once; the fifth brings the counter to 5, which
                // resets it and waits, so two servers pointing at each other can't cause a tight
                // loop.
                if (++log->movesInRow_ < kMovesBeforePause) {
                    log->SessionStart();
                } else {
                    log->movesInRow_ = 0;
                    log->DelayCall(SESSION_START_RETRY_TIME, retryLater);
                }
            } else {
                if (r && r->status == 1)
                    Engine::Log::Warning("Event log: refused a move to an unsafe or invalid address");
                log->movesInRow_ = 0;
                log->DelayCall(SESSION_START_RETRY_TIME, retryLater);
            }
        });
}

void KelvoLog::Send(const std::string& path, const KeyValues& keyValues) {
    const std::string url = LogWire::BuildUrl(baseUrl, path, keyValues);
    if (!sessionId) {
        // Starts at 0 because nothing has been tried yet; a failed direct send is queued with 1,
        // its first attempt being spent.
        pendingRequests.push_back(UrlEntry{url, 0});
        Debug("add queue: " + url);
        return;
    }
    Engine::Ref<KelvoLog> self(this);
    DoRequest<Response>(url, [self, url](std::optional<Response> r) {
        KelvoLog* log = self.Get();
        // The answer's status is not looked at: any parsed answer ends the matter, and only
        // nullopt leads to the queue.
        if (!log || r) return;
        log->pendingRequests.push_back(UrlEntry{url, 1});
        log->ProcessPending();
    });
}

void KelvoLog::_Log(const std::string& eventName, const KeyValues& keyValues) {
    Send("log/" + appToken + "/" + clientId + "/" + eventName, keyValues);
}

void KelvoLog::_SetProperties(const KeyValues& keyValues) { Send("set/" + appToken + "/" + clientId, keyValues); }

void KelvoLog::ProcessPending() {
    // One queued request may be in flight at a time; its callback clears the flag before calling
    // back in here, otherwise the queue would stop for good.
    if (processPending) return;
    Debug("queue: " + std::to_string(pendingRequests.size()));
    if (pendingRequests.empty()) return;
    UrlEntry entry = std::move(pendingRequests.front());
    pendingRequests.pop_front();
    processPending = true;
    Engine::Ref<KelvoLog> self(this);
    // Copied because entry is moved into the callback in the same call; passing entry.url itself
    // would hand over a moved-from string.
    const std::string url = entry.url;
    DoRequest<Response>(url, [self, entry = std::move(entry)](std::optional<Response> r) mutable {
        KelvoLog* log = self.Get();
        if (!log) return;
        log->processPending = false;
        if (r) {
            log->ProcessPending();
            return;
        }
        // An entry queued with 0 fails its sixth try with retryCount 6 and is dropped; one queued
        // with 1 gets there after five tries here, which makes six with its direct send.
        if (++entry.retryCount <= MAX_LOG_RETRIES) {
            // Returning to the head keeps the entry in front of later ones during the wait.
            log->pendingRequests.push_front(std::move(entry));
            log->DelayCall(LOG_RETRY_TIME, [self] {
                if (KelvoLog* l = self.Get()) l->ProcessPending();
            });
        } else {
            log->Debug("discard log: " + entry.url);
            log->ProcessPending();
        }
    });
}

} // namespace Kelvo
