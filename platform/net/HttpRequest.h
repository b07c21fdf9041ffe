#pragma once
// What one HTTP transfer asks for and what it brought back. Plain values; copy freely.

#include <string>

namespace Engine {

enum class HttpMethod {
    Get = 0,
    PostForm = 1, // body is application/x-www-form-urlencoded
    PostJson = 2, // body is application/json
};

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;              // absolute http:// or https:// address; other schemes are refused
    std::string body;             // sent as is for the POST methods, ignored for GET
    float timeoutSeconds = 10;    // whole transfer, connection included; <= 0 means 10
    bool followRedirects = false; // up to 5 hops, http and https only
};

enum class HttpOutcome {
    Ok = 0,           // a 1xx-3xx answer arrived whole
    HttpError = 1,    // the server answered 400 or above; status and body are kept
    Timeout = 2,      // the time-out ran out first
    NetworkError = 3, // no answer: resolve, connect, reset, TLS or protocol failure
    Refused = 4,      // the request was not sent: bad URL or scheme, no runtime
};

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::NetworkError;
    long status = 0;         // HTTP status; 0 when no answer arrived
    std::string body;        // bytes as received
    std::string contentType; // the Content-Type header, empty when absent
    std::string error;       // what went wrong, for log lines; empty on success

    bool ok() const { return outcome == HttpOutcome::Ok; }
};

const char* ToString(HttpOutcome outcome);

} // namespace Engine
