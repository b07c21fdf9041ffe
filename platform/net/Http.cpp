/*
 * Turns one-call requests into HttpRequest values and hands them to the current runtime's
 * HttpClient, which runs the transfer and calls back from a later poll. The sending methods all
 * end in SendOrRefuse, so a missing runtime is handled in one place. No state is kept here: Cancel
 * and Progress look the client up again and pass the handle on.
 */
#include "platform/net/Http.h"

#include "platform/engine/Log.h"
#include "platform/net/UrlEscape.h"

namespace Engine {
namespace {

HttpHandle SendOrRefuse(HttpRequest request, HttpCallback done) {
    HttpClient* client = HttpClient::ForCurrentRuntime();
    if (!client) {
        Log::Warning("HTTP request without a running engine; not sent");
        return {};
    }
    return client->Send(std::move(request), std::move(done));
}

// Fields not set here keep HttpRequest's defaults: no redirects, a 1 MiB answer cap, no stall
// limit and no extra headers.
HttpRequest MakeRequest(HttpMethod method, std::string url, std::string body, float timeoutSeconds) {
    HttpRequest r;
    r.method = method;
    r.url = std::move(url);
    r.body = std::move(body);
    r.timeoutSeconds = timeoutSeconds;
    return r;
}

} // namespace

HttpHandle Http::Get(std::string url, float timeoutSeconds, HttpCallback done, size_t maxBodyBytes) {
    HttpRequest request = MakeRequest(HttpMethod::Get, std::move(url), {}, timeoutSeconds);
    request.maxBodyBytes = maxBodyBytes;
    return SendOrRefuse(std::move(request), std::move(done));
}

HttpHandle Http::PostForm(std::string url, const FormFields& fields, float timeoutSeconds, HttpCallback done) {
    return SendOrRefuse(MakeRequest(HttpMethod::PostForm, std::move(url), EncodeForm(fields), timeoutSeconds),
                        std::move(done));
}

HttpHandle Http::PostJson(std::string url, std::string json, float timeoutSeconds, HttpCallback done) {
    return SendOrRefuse(MakeRequest(HttpMethod::PostJson, std::move(url), std::move(json), timeoutSeconds),
                        std::move(done));
}

HttpHandle Http::GetTexture(std::string url, float timeoutSeconds, ImageCallback done) {
    HttpRequest request = MakeRequest(HttpMethod::Get, std::move(url), {}, timeoutSeconds);
    request.followRedirects = true;
    request.maxBodyBytes = kImageAnswerCap;
    // Matters only when the whole-transfer limit is longer: with timeoutSeconds 10 the transfer
    // ends before 30 quiet seconds can pass.
    request.stallSeconds = kDownloadStallSeconds;
    return SendOrRefuse(std::move(request), [done = std::move(done)](const HttpResponse& r) {
        if (!done) return;
        // An empty 200 answer counts as a failure too, which keeps EncodedImage::bytes non-empty.
        if (!r.ok() || r.body.empty()) {
            done(nullptr);
            return;
        }
        done(std::make_shared<const EncodedImage>(EncodedImage{r.body, r.contentType}));
    });
}

HttpHandle Http::Send(HttpRequest request, HttpCallback done) {
    return SendOrRefuse(std::move(request), std::move(done));
}

HttpProgress Http::Progress(HttpHandle handle) {
    HttpClient* client = HttpClient::ForCurrentRuntime();
    return client ? client->Progress(handle) : HttpProgress{};
}

void Http::Cancel(HttpHandle handle) {
    if (HttpClient* client = HttpClient::ForCurrentRuntime()) client->Cancel(handle);
}

std::string Http::EncodeForm(const FormFields& fields) {
    std::string out;
    for (const auto& [key, value] : fields) {
        // Each pair writes at least "=", so `out` is empty only before the first one: {a, 1}, {b,
        // ""} gives a=1&b=.
        if (!out.empty()) out += '&';
        out += EscapeQuery(key);
        out += '=';
        out += EscapeQuery(value);
    }
    return out;
}

} // namespace Engine
