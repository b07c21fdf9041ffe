#pragma once
// What one HTTP transfer asks for and what it brought back. Plain values; copy freely.

#include <cstddef>
#include <limits>
#include <string>
#include <utility>
#include <vector>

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

// A download of unknown duration has no whole-transfer limit; it fails instead once this many
// seconds pass without a byte arriving.
inline constexpr float kNoTransferLimit = std::numeric_limits<float>::infinity();
inline constexpr float kDownloadStallSeconds = 30;

// Extra request headers in sending order. A name must be an HTTP token and a value must not hold
// CR, LF or NUL (no header can be smuggled in); a request breaking that is refused.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;           // absolute http:// or https:// address; other schemes are refused
    std::string body;          // sent as is for the POST methods, ignored for GET
    HttpHeaders headers;       // added to the method's own Content-Type
    float timeoutSeconds = 10; // whole transfer, connection included; <= 0 means 10,
                               // kNoTransferLimit means none (stallSeconds then rules)
    // Seconds without any byte of the answer (headers or body), from the start on, after which
    // the transfer fails as Timeout. 0 means no such check, except under kNoTransferLimit where
    // it means kDownloadStallSeconds. Measured on the engine's real-time clock, so fixed-step
    // runs are reproducible.
    float stallSeconds = 0;
    bool followRedirects = false;            // up to 5 hops, http and https only
    size_t maxBodyBytes = kDefaultAnswerCap; // larger answers fail as TooLarge
};

// How far a running download has come. total is 0 while the size is unknown (no
// Content-Length yet, or none at all).
struct HttpProgress {
    size_t received = 0;
    size_t total = 0;

    // 0 to 1; 0 while the total is unknown, never NaN.
    float Fraction() const {
        if (total == 0) return 0;
        return received >= total ? 1.0f : static_cast<float>(static_cast<double>(received) / total);
    }
};

enum class HttpOutcome {
    Ok = 0,           // a 1xx-3xx answer arrived whole
    HttpError = 1,    // the server answered 400 or above; status and body are kept
    Timeout = 2,      // the time-out ran out first, or no data came for stallSeconds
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
