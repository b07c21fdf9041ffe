/*
 * Sends GET and POST requests for named operations, sorts each outcome into a status and
 * broadcasts it to the listeners. Both send methods build a URL from the code table and meet in
 * Send, which adds the time-out and token and tracks the handle in pending_. A completed transfer
 * goes to HandleReply and any other outcome to HandleNetworkError; both finish by raising the
 * response event. The domain and time-out are static and so shared, while the token, code table
 * and error clock belong to the instance.
 */
#include "framework/app/ZuWebServiceController.h"

#include "framework/services/ZuCommon.h"
#include "framework/services/ZuDebug.h"
#include "framework/ui/LPopup.h"
#include "framework/ui/ZuLayerController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WallClock.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace ZuSdk::WebService {
namespace {

// Does nothing when there is no layer controller, so requests also work without that part of the
// UI.
void HideLoading() {
    if (ZuLayerController* layers = ZuLayerController::Instance()) layers->HideLoading();
}

// substr stops at the end of the text, so a text shorter than the prefix just compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

} // namespace

void ZuWebServiceController::Awake() {
    if (!RegisterInstance()) return;
    Engine::DontDestroyOnLoad(transform()->root()->gameObject());
    if (!apiData.empty()) LoadApiList(apiData);
}

void ZuWebServiceController::OnDestroy() {
    for (Engine::HttpHandle h : pending_) Engine::Http::Cancel(h);
    pending_.clear();
    UnregisterInstance();
}

// Everything is read into locals first. A missing key or a value of the wrong type throws and
// lands in the catch, with domain and apiLists still untouched.
bool ZuWebServiceController::LoadApiList(const std::string& jsonData) {
    try {
        const nlohmann::json j = nlohmann::json::parse(jsonData);
        ZuWebServiceApi list;
        list.domain = j.at("domain").get<std::string>();
        std::map<std::string, std::string> codes;
        for (const auto& item : j.at("apis")) {
            ZuWebServiceApiItem api{item.at("key").get<std::string>(), item.at("value").get<std::string>()};
            // emplace does not overwrite; a false result means the key is already there, and the
            // whole list is refused.
            if (!codes.emplace(api.key, api.value).second) {
                Engine::Log::Error("Web service: the API list names '" + api.key + "' twice; keeping the old list");
                return false;
            }
        }
        domain = list.domain;
        apiLists = std::move(codes);
        return true;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Web service: the API list does not read (") + e.what() +
                           "); keeping the old list");
        return false;
    }
}

// The returned number is what RemoveListener takes, so callers who want to unsubscribe must keep
// it.
int ZuWebServiceController::AddListener(ResponseListener action) {
    return OnWebServiceResponse.AddListener(std::move(action));
}

void ZuWebServiceController::RemoveListener(int listener) { OnWebServiceResponse.RemoveListener(listener); }

// With domain "D/", value "user/login" and reqData "?id=7" the result is "D/user/login?id=7". For
// an unlisted code reqData is dropped along with the code.
std::string ZuWebServiceController::GetUrl(const std::string& code, const std::string& reqData) const {
    const auto it = apiLists.find(code);
    if (it == apiLists.end()) return domain;
    std::string url = it->second + reqData;
    return StartsWith(url, "http") ? url : domain + url;
}

// Takes no request data, because a POST carries its fields in the encoded body.
std::string ZuWebServiceController::PostUrl(const std::string& code) const {
    const auto it = apiLists.find(code);
    if (it == apiLists.end()) return domain;
    return StartsWith(it->second, "http") ? it->second : domain + it->second;
}

void ZuWebServiceController::SendGetRequest(const std::string& code, const std::string& reqData, bool isData) {
    Engine::HttpRequest request;
    request.method = Engine::HttpMethod::Get;
    request.url = GetUrl(code, reqData);
    Send(std::move(request), code, isData);
}

void ZuWebServiceController::SendPostRequest(const std::string& code, const Engine::FormFields& form, bool isData) {
    Engine::HttpRequest request;
    request.method = Engine::HttpMethod::PostForm;
    request.url = PostUrl(code);
    request.body = Engine::Http::EncodeForm(form);
    Send(std::move(request), code, isData);
}

void ZuWebServiceController::Send(Engine::HttpRequest request, const std::string& code, bool isData) {
    // The time-out and token are read at the moment of sending, so changing them affects later
    // requests only.
    request.timeoutSeconds = static_cast<float>(TIME_OUT);
    if (!token.empty()) request.headers.emplace_back("Authorization", token);
    Engine::Ref<ZuWebServiceController> self(this);
    // Shared so that the callback can read the handle that Send returns only after the lambda has
    // been built.
    auto handle = std::make_shared<Engine::HttpHandle>();
    *handle = Engine::Http::Send(std::move(request), [self, handle, code, isData](const Engine::HttpResponse& r) {
        ZuWebServiceController* s = self.Get();
        if (!s) return;
        // Removed before the reply is handled, so listeners that ask Pending() no longer see this
        // request counted.
        std::erase(s->pending_, *handle);
        Engine::Log::Info("Web service '" + code + "': " + Engine::ToString(r.outcome) + ", HTTP " +
                          std::to_string(r.status) + ", " + std::to_string(r.body.size()) + " bytes");
        ZuDebug::Log("Web service '" + code + "' reply: " + r.body);
        if (r.ok())
            s->HandleReply(code, r.body, isData);
        else
            s->HandleNetworkError(code);
    });
    if (*handle)
        pending_.push_back(*handle);
    else
        HandleNetworkError(code); // no engine to send with: fails like an unreachable server
}

ZuWebServiceStatus ZuWebServiceController::CheckError(std::string_view reply) {
    if (ZuCommon::CheckResponseError(reply)) return ZuWebServiceStatus::SERVER_EXCEPTION;
    // The first letter is left out so that both "Authorization" and "authorization" match. This
    // test precedes the "Message" ones, since a denial wrapped as a server message would otherwise
    // count as SERVER_EXCEPTION.
    if (reply.find("uthorization has been denied for this request") != std::string_view::npos)
        return ZuWebServiceStatus::AUTHORIZATION_EXCEPTION;
    // Must come before the next test, whose shorter pattern also matches a success:
    // {"Message":"Success"} gives OK, {"Message":"Not found"} gives SERVER_EXCEPTION.
    if (reply.find("{\"Message\":\"Success\"") != std::string_view::npos) return ZuWebServiceStatus::OK;
    if (reply.find("{\"Message\":\"") != std::string_view::npos) return ZuWebServiceStatus::SERVER_EXCEPTION;
    return ZuWebServiceStatus::OK;
}

// Ignoring a code suppresses its popups only; its response event is still raised.
bool ZuWebServiceController::Ignored(const std::string& code) const {
    return std::find(ignoreCodes.begin(), ignoreCodes.end(), code) != ignoreCodes.end();
}

void ZuWebServiceController::HandleReply(const std::string& code, const std::string& reply, bool isData) {
    ZuWebServiceStatus status = CheckError(reply);
    std::string payload = reply;
    switch (status) {
        case ZuWebServiceStatus::OK:
            // Without isData the body is not parsed, and listeners get the raw reply as the
            // payload.
            if (!isData) break;
            try {
                const nlohmann::json j = nlohmann::json::parse(reply);
                // Thrown to share the catch below with parse errors.
                if (!j.is_object()) throw std::runtime_error("not an object");
                ZuBaseResponseData body;
                // An absent field takes its default, so {} counts as error 0 with empty data. A
                // "msg" or "data" that is present but not a string throws and makes the status
                // ERROR.
                body.error = j.value("error", int32_t{0});
                body.msg = j.value("msg", std::string());
                body.data = j.value("data", std::string());
                if (body.error == 0) {
                    // Only here does the payload differ from the raw reply; in the other outcomes
                    // listeners receive the same text twice.
                    payload = body.data;
                } else {
                    HideLoading();
                    if (!Ignored(code)) LPopup::OpenPopup("ERROR", body.msg, true);
                    status = ZuWebServiceStatus::ERROR;
                }
            } catch (const std::exception& e) {
                Engine::Log::Warning("Web service '" + code + "': the reply is not a standard body (" + e.what() + ")");
                status = ZuWebServiceStatus::ERROR;
            }
            break;
        case ZuWebServiceStatus::SERVER_EXCEPTION: HideLoading(); break;
        case ZuWebServiceStatus::AUTHORIZATION_EXCEPTION:
            HideLoading();
            if (onLogout) onLogout();
            break;
        default: break;
    }
    // Raised last, after any popup or onLogout call, so listeners run when those have already
    // happened.
    RaiseWebServiceResponse(code, static_cast<int>(status), payload, reply);
}

void ZuWebServiceController::HandleNetworkError(const std::string& code) {
    HideLoading();
    // The clock is checked first so that it also starts and fires for ignored codes; with the
    // operands swapped, their errors would not reach it.
    if (!CheckLostInternetSoFar() && !Ignored(code)) LPopup::OpenPopup("NOTIFICATION", kUnstableConnection, true);
    RaiseWebServiceResponse(code, static_cast<int>(ZuWebServiceStatus::INTERNET_ERROR), "", "");
}

void ZuWebServiceController::SetLastTimeInternetError() { lastTimeInternetError = Engine::WallClock::NowUnixMs(); }

// Measures from the error that started the clock, not from the latest one, and HandleReply does
// not reset it. Started at 1,000,000 ms, an error at 1,300,000 is exactly 300 s later and returns
// false; one at 1,300,001 returns true.
bool ZuWebServiceController::CheckLostInternetSoFar() {
    // Tested before the subtraction, because kUnset is the smallest int64_t and subtracting it
    // from the current time would overflow.
    if (lastTimeInternetError == kUnset) {
        SetLastTimeInternetError();
        return false;
    }
    if (Engine::WallClock::NowUnixMs() - lastTimeInternetError > kLostInternetSeconds * 1000) {
        // Restarted before the callback, so a network error raised from inside it meets a fresh
        // clock and does not fire again.
        SetLastTimeInternetError();
        if (onLostInternetSoFar) onLostInternetSoFar();
        return true;
    }
    return false;
}

void ZuWebServiceController::RaiseWebServiceResponse(const std::string& code, int status, const std::string& data,
                                                     const std::string& baseData) {
    OnWebServiceResponse.Invoke(code, status, data, baseData);
}

// The object ends up active even if it was inactive before the call.
void ZuWebServiceController::InitLua() {
    gameObject()->SetActive(false);
    gameObject()->SetActive(true);
}

} // namespace ZuSdk::WebService
