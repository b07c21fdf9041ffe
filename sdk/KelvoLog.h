#pragma once
// KelvoLog: the client of the event-log web service (wire format in KelvoLogWire.h).
//
// One instance, on the object "KelvoLog" that survives scene loads. At creation it reads or
// makes the installation's client id (settings key "KelvoSdk.Log.clientId", 24 characters of
// a-z0-9; a stored id of any other form goes into request paths nowhere: it is replaced by a new
// one, with a log line), takes the app token and the service's base URL from KelvoConfig and opens the
// session. Events logged before the session exists wait in a queue that is sent, one request
// at a time, once it opens.
//
// Session start answers: status 0 with a sessionId opens the session; status 1 moves to the
// answer's baseUrl, accepted only for an absolute https address (http only while the current
// base is http, as with a local test server) and at once for up to five moves in a row, then
// after the 5-second pause; anything else - no answer, a refused move, status 0 without a
// sessionId, another status - retries after 5 seconds, without end.
//
// Answers are bounded (LogWire::kAnswerCap bytes, enforced while receiving, and
// LogWire::kMaxAnswerDepth levels of nesting, checked before parsing); a larger or deeper one
// counts as no answer, with a log line. A move address longer than LogWire::kMaxBaseUrlLength
// is refused.
//
// Delivery: any answer that parses counts as delivered. A failed direct send joins the tail of
// the queue; a failed queued entry goes back to its head and is retried 2 seconds later. Each
// entry gets at most six attempts in all, then it is dropped and the next one goes at once.
// All waits are real seconds (a paused game does not stop the client).
//
// Debug lines (URLs, bodies, the session id) are written only while the app token is the
// built-in placeholder, so a real build never logs its token or client id.
// Main thread only; nothing is ever reported to the game.

#include "sdk/common/SettingKeys.h"
#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ServiceInstance.h"
#include "platform/json/JsonRecord.h"
#include "platform/net/Http.h"
#include "sdk/KelvoLogRecords.h"
#include "sdk/KelvoLogWire.h"
#include "sdk/LogValue.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kelvo {

class KelvoLog : public Engine::Behaviour, public Engine::ServiceInstance<KelvoLog> {
public:
    static constexpr const char* CLIENT_ID = KelvoCommon::SettingKeys::LogClientId.data();
    static constexpr float SESSION_START_RETRY_TIME = 5;
    static constexpr int MAX_LOG_RETRIES = 5;
    static constexpr float LOG_RETRY_TIME = 2;
    static constexpr const char* CHARS = "abcdefghijklmnopqrstuvwxyz0123456789";
    static constexpr int CLIENT_ID_LENGTH = 24;
    static constexpr const char* kPlaceholderToken = "test";
    static constexpr int kMovesBeforePause = 5;

    std::string baseUrl;
    std::optional<std::string> sessionId;
    std::string clientId;
    std::string appToken = kPlaceholderToken;
    int appVersion = 1;
    int platform = 0;
    bool autoStart = true;
    bool processPending = false;
    std::deque<UrlEntry> pendingRequests;
    float requestTimeoutSeconds = 15; // per request, connection included

    // The last client to wake in this runtime, or none.
    static inline Engine::RegisteredInstance<KelvoLog> Instance;

    // Creates the object "KelvoLog" with the client; its creation runs the start-up.
    static void Init();
    static void Log(const std::string& eventName, const KeyValues& keyValues);
    static void SetProperties(const KeyValues& keyValues);
    // `done` gets the parsed answer, or nullopt when the request failed.
    template <class T>
    static void GetProperties(std::function<void(std::optional<GetPropertiesResponse<T>>)> done,
                              const std::vector<std::string>& keys);

    // "1.5" gives 5, "1.12.3" 12, "2.7.1" 1 (logged); with a test id >= 0, a * 1000 + id.
    static int GetAppVersion(std::string_view version, int abTestId);
    static std::string NewClientId();
    // Whether `id` has the form of NewClientId's ids: CLIENT_ID_LENGTH characters of CHARS.
    static bool IsValidClientId(std::string_view id);
    // Whether a session-start answer may move the client from `current` to `next`: an absolute
    // https address, or http while `current` is http.
    static bool IsAcceptableMove(const std::string& current, const std::string& next);

    void Awake() override;

    void SessionStart();
    void ProcessPending();
    void _Log(const std::string& eventName, const KeyValues& keyValues);
    void _SetProperties(const KeyValues& keyValues);
    template <class T>
    void _GetProperties(std::function<void(std::optional<GetPropertiesResponse<T>>)> done,
                        const std::vector<std::string>& keys);

private:
    bool Debugging() const { return appToken == kPlaceholderToken; }
    void Debug(const std::string& line) const;
    void Send(const std::string& path, const KeyValues& keyValues);
    void DelayCall(float seconds, std::function<void()> action);
    // GET `url`; `done` gets the body parsed as T, or nullopt. Ends silently when this client is gone.
    template <class T>
    void DoRequest(const std::string& url, std::function<void(std::optional<T>)> done);

    int movesInRow_ = 0;
};

// ---------------------------------------------------------------------------------------------

template <class T>
void KelvoLog::DoRequest(const std::string& url, std::function<void(std::optional<T>)> done) {
    Debug(url);
    Engine::Ref<KelvoLog> self(this);
    Engine::Http::Get(
        url, requestTimeoutSeconds,
        [self, done = std::move(done)](const Engine::HttpResponse& r) {
            if (!self) return;
            std::optional<T> result;
            if (r.ok() && LogWire::NestingDepth(r.body, LogWire::kMaxAnswerDepth) > LogWire::kMaxAnswerDepth) {
                Engine::Log::Warning("Event log: refused an answer nested deeper than " +
                                     std::to_string(LogWire::kMaxAnswerDepth) + " levels");
            } else if (r.ok()) {
                self->Debug(r.body);
                T record;
                if (auto parsed = Engine::FromJson(r.body, record))
                    result = std::move(record);
                else // always: an answer the service should never send is worth a line in any build
                    Engine::Log::Warning("Event log: unreadable answer (" + parsed.error + ")");
            } else if (r.outcome == Engine::HttpOutcome::TooLarge) {
                Engine::Log::Warning("Event log: refused an answer larger than " + std::to_string(LogWire::kAnswerCap) +
                                     " bytes");
            } else if (self->Debugging()) {
                Engine::Log::Warning(std::string("Event log: request failed (") + Engine::ToString(r.outcome) + ")");
            }
            if (done) done(std::move(result));
        },
        LogWire::kAnswerCap);
}

template <class T>
void KelvoLog::GetProperties(std::function<void(std::optional<GetPropertiesResponse<T>>)> done,
                             const std::vector<std::string>& keys) {
    if (KelvoLog* log = Instance.Get()) log->_GetProperties<T>(std::move(done), keys);
}

template <class T>
void KelvoLog::_GetProperties(std::function<void(std::optional<GetPropertiesResponse<T>>)> done,
                              const std::vector<std::string>& keys) {
    if (!sessionId) {
        if (done) {
            GetPropertiesResponse<T> r;
            r.status = 1;
            r.message = "Session null. Call Start first";
            done(std::move(r));
        }
        return;
    }
    if (keys.empty()) {
        Debug("Empty keys. Ignore request!");
        return;
    }
    DoRequest<GetPropertiesResponse<T>>(
        LogWire::BuildUrl(baseUrl, "get/" + appToken + "/" + clientId, {std::string("keys"), keys}), std::move(done));
}

} // namespace Kelvo
