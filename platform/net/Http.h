#pragma once
// Http: the common requests of the current runtime's HttpClient in one call each.
//
//   Http::Get(url, 10, [self = Ref<Foo>(this)](const HttpResponse& r) {
//       if (!self) return;               // the requester may be gone by then
//       if (!r.ok()) { Log::Warning(...); return; }
//       ...
//   });
//
// Time-outs are in seconds. Without a runtime a request is refused and the callback is never
// called (there is no frame to call it from). See HttpClient.h for the contracts.

#include "platform/net/EncodedImage.h"
#include "platform/net/HttpClient.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

using FormFields = std::vector<std::pair<std::string, std::string>>;
// The downloaded image, or nullptr when the transfer failed or brought no bytes.
using ImageCallback = std::function<void(std::shared_ptr<const EncodedImage>)>;

class Http {
public:
    Http() = delete;

    // Answers longer than `maxBodyBytes` fail as HttpOutcome::TooLarge (see HttpRequest.h).
    static HttpHandle Get(std::string url, float timeoutSeconds, HttpCallback done,
                          size_t maxBodyBytes = kDefaultAnswerCap);
    // Fields are form-encoded (percent-encoding, "&" between pairs) in the given order.
    static HttpHandle PostForm(std::string url, const FormFields& fields, float timeoutSeconds, HttpCallback done);
    static HttpHandle PostJson(std::string url, std::string json, float timeoutSeconds, HttpCallback done);
    // An image file fetched as raw bytes (redirects followed), up to kImageAnswerCap, failing
    // after kDownloadStallSeconds without data. Decoding is the renderer's job.
    static HttpHandle GetTexture(std::string url, float timeoutSeconds, ImageCallback done);
    // Any request as built by the caller: headers, stall limit, redirects, cap.
    static HttpHandle Send(HttpRequest request, HttpCallback done);
    static void Cancel(HttpHandle handle);
    // See HttpClient::Progress; zeros without a runtime.
    static HttpProgress Progress(HttpHandle handle);

    // application/x-www-form-urlencoded text of `fields`.
    static std::string EncodeForm(const FormFields& fields);
};

} // namespace Engine
