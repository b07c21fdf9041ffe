#pragma once
// What one HTTP transfer asks for and what it brought back. Plain values; copy freely.

#include <cstddef>
#include <string>

namespace Engine {

enum class HttpMethod {
    Get = 0,
    PostForm = 1, // body is application/x-www-form-urlencoded
    PostJson = 2, // body is application/json
};

// Caps on the size of an answer's body, enforced while it arrives: a transfer that goes past its
// cap is stopped at once and fails as TooLarge, so a hostile or broken server cannot fill memory.
inline constexpr size_t kDefaultAnswerCap = size_t{1} << 20; // JSON answers, configuration
inline constexpr size_t kImageAnswerCap = size_t{8} << 20;   // downloaded pictures

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;                         // absolute http:// or https:// address; other schemes are refused
    std::string body;                        // sent as is for the POST methods, ignored for GET
    float timeoutSeconds = 10;               // whole transfer, connection included; <= 0 means 10
    bool followRedirects = false;            // up to 5 hops, http and https only
    size_t maxBodyBytes = kDefaultAnswerCap; // larger answers fail as TooLarge
};

enum class HttpOutcome {
    Ok = 0,           // a 1xx-3xx answer arrived whole
    HttpError = 1,    // the server answered 400 or above; status and body are kept
    Timeout = 2,      // the time-out ran out first
    NetworkError = 3, // no answer: resolve, connect, reset, TLS or protocol failure
    Refused = 4,      // the request was not sent: bad URL or scheme, no runtime
    TooLarge = 5,     // the answer went past the request's maxBodyBytes; it was cut off there
};

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::NetworkError;
    long status = 0;          // HTTP status; 0 when no answer arrived
    std::string body;         // bytes as received
    std::string contentType;  // the Content-Type header, empty when absent
    std::string error;        // what went wrong, for log lines; empty on success
    size_t bytesReceived = 0; // body bytes that arrived, kept or not (never far above the cap)

    bool ok() const { return outcome == HttpOutcome::Ok; }
};

const char* ToString(HttpOutcome outcome);

} // namespace Engine
