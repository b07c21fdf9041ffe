#pragma once
// ZuWebServiceController: GET and POST requests to a game server's named operations, with the
// replies classified, the standard error popups shown and the outcome broadcast.
//
//   auto* web = ZuWebServiceController::Instance();
//   web->SetToken(token);
//   int listener = web->AddListener([](const std::string& code, int status, const std::string& data,
//                                      const std::string& raw) { … });
//   web->SendGetRequest("profile", "?id=7", /*isData*/ true);
//
// URLs: a listed code sends to its value (+ reqData for GET), prefixed with `domain` unless it
// starts with "http"; an unlisted code sends to `domain` alone. Requests time out after
// TIME_OUT seconds, never send "Expect: 100-continue", and carry "Authorization: <token>" (the
// bare token) when a token is set. Every request ends in exactly one OnWebServiceResponse event
// (while the controller lives) with one of the five statuses:
//   - a transfer that completes (2xx/3xx) is classified by CheckError; with isData an OK reply
//     must be a standard body with "error" 0 (its "data" is the payload), else ERROR (the
//     server's "msg" in the popup "ERROR" when it sent one, unless the code is ignored);
//   - anything else (no connection, HTTP 4xx/5xx, time-out, an oversized answer) is
//     INTERNET_ERROR, with the popup "NOTIFICATION" unless the code is ignored or the error
//     clock fires: a network error more than 300 s after the clock started calls
//     onLostInternetSoFar instead and restarts the clock.
// The loading overlay is hidden on every failure and left alone on success. Replies are
// logged as code, HTTP status and length only (the body through ZuDebug); the token never is.
//
// Single instance surviving scene loads: a second one destroys its own object when it wakes.
// Main thread only.

#include "framework/app/ZuWebServiceTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/ServiceInstance.h"
#include "platform/net/Http.h"
#include "platform/ui/UiEvent.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ZuSdk::WebService {

class ZuWebServiceController : public Engine::Behaviour, public Engine::ServiceInstance<ZuWebServiceController> {
public:
    using ResponseListener =
        std::function<void(const std::string& code, int status, const std::string& data, const std::string& baseData)>;

    static constexpr const char* kPlaceholderDomain = "https://api.invalid/";
    static inline std::string domain = kPlaceholderDomain; // until an API list sets it
    static inline int32_t TIME_OUT = 16;                   // seconds
    static constexpr int64_t kUnset = std::numeric_limits<int64_t>::min();
    static constexpr int64_t kLostInternetSeconds = 300;
    static constexpr const char* kUnstableConnection = "50_PopupContents/SYS_UNSTABLE_CONNECTION";

    std::string apiData; // the API list's JSON text, loaded when the controller wakes (optional)
    std::string token;
    std::string platform = "unknow"; // stored only
    std::map<std::string, std::string> apiLists;
    int64_t lastTimeInternetError = kUnset; // wall clock, Unix milliseconds
    Engine::UiEvent<std::string, int, std::string, std::string> OnWebServiceResponse;
    std::function<void()> onLostInternetSoFar;
    std::function<void()> onLogout;
    std::vector<std::string> ignoreCodes;

    template <class B>
    static void Reflect(B& b) {
        b.Field("apiData", &ZuWebServiceController::apiData)
            .Field("platform", &ZuWebServiceController::platform)
            .Field("ignoreCodes", &ZuWebServiceController::ignoreCodes);
    }

    // Replaces domain and apiLists with the list's; false (nothing changed, logged) when the
    // text is not an API list or names a code twice.
    bool LoadApiList(const std::string& jsonData);
    void AddIgnoreCodes(std::vector<std::string> igCodes) { ignoreCodes = std::move(igCodes); }
    int AddListener(ResponseListener action);
    void RemoveListener(int listener);

    void SendGetRequest(const std::string& code, const std::string& reqData, bool isData);
    void SendPostRequest(const std::string& code, const Engine::FormFields& form, bool isData);
    // The addresses those send to.
    std::string GetUrl(const std::string& code, const std::string& reqData) const;
    std::string PostUrl(const std::string& code) const;

    void SetToken(std::string tk) { token = std::move(tk); }
    void SetPlatform(std::string pf) { platform = std::move(pf); }
    void SetLastTimeInternetError();
    void ResetLastTimeInternetError() { lastTimeInternetError = kUnset; }
    void RaiseWebServiceResponse(const std::string& code, int status, const std::string& data,
                                 const std::string& baseData);
    // Starts the error clock (false) or, past 300 s on it, restarts it, calls onLostInternetSoFar
    // and answers true.
    bool CheckLostInternetSoFar();
    // Deactivates and re-activates the controller's object.
    void InitLua();

    // The reply's class: SERVER_EXCEPTION for an empty reply or an HTML/XML error page, then
    // AUTHORIZATION_EXCEPTION, OK for the success marker, SERVER_EXCEPTION for another server
    // message, else OK. First match wins.
    static ZuWebServiceStatus CheckError(std::string_view reply);

    // The handlings of a finished request (public for the tests of the classification).
    void HandleReply(const std::string& code, const std::string& reply, bool isData);
    void HandleNetworkError(const std::string& code);

    void Awake() override;
    void OnDestroy() override;

    // Requests sent and not yet answered.
    size_t Pending() const { return pending_.size(); }

private:
    void Send(Engine::HttpRequest request, const std::string& code, bool isData);
    bool Ignored(const std::string& code) const;

    std::vector<Engine::HttpHandle> pending_;
};

} // namespace ZuSdk::WebService
