#pragma once
// HttpClient: the asynchronous HTTP transfers of one Runtime over libcurl's multi interface.
// It is polled once per frame from the runtime's Input phase; polling never waits on the
// network, so a slow or silent server cannot stall a frame.
//
// Contracts:
// - Completion callbacks run on the main thread, inside the Input phase of a later frame
//   (never inside Send), exactly once per request unless it is cancelled first.
// - An HTTP status of 400 or above is a failure (HttpOutcome::HttpError), as are time-outs and
//   network errors; callers test response.ok().
// - A callback may Send and Cancel freely (Poll does nothing while delivering).
//   An exception thrown by a callback is logged and goes no further.
// - An answer longer than its request's maxBodyBytes is cut off as it arrives and fails as
//   HttpOutcome::TooLarge; nothing beyond the cap is kept in memory.
// - A transfer with stallSeconds fails as HttpOutcome::Timeout once that long passes without a
//   byte; the check runs in Poll, so it counts frame time in fixed-step runs.
// - POSTs never send "Expect: 100-continue": the body goes at once, with no wait for a server
//   that may not answer the handshake.
// - TLS peers and host names are always verified; only http and https are spoken, redirects
//   included.
// - Proxies from the environment are honoured except for loopback addresses.
//
// Lifetime: one client per Runtime, made on first use for Runtime::Current() and destroyed
// with that runtime (its phase hook owns it); transfers still running then end without
// callbacks. Main thread only.

#include "platform/net/HttpRequest.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Engine {

class Runtime;

// Names one transfer; zero is null. Cancelling a finished transfer is a no-op.
struct HttpHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(HttpHandle, HttpHandle) = default;
};

using HttpCallback = std::function<void(const HttpResponse&)>;

class HttpClient {
public:
    // The client of Runtime::Current(), created and hooked on first use; nullptr without a runtime.
    static HttpClient* ForCurrentRuntime();

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    ~HttpClient();

    // Starts the transfer. A request that cannot be sent (bad URL, unsupported scheme) still
    // returns a handle and reports HttpOutcome::Refused through the callback on the next poll.
    HttpHandle Send(HttpRequest request, HttpCallback done);
    // Drops the transfer; its callback never runs.
    void Cancel(HttpHandle handle);
    // Transfers started and not yet delivered.
    size_t InFlight() const;
    // Bytes of the answer's body so far and its announced size, as of the last poll; zeros for
    // an unknown, finished or cancelled handle.
    HttpProgress Progress(HttpHandle handle) const;

    // Advances every transfer without blocking and delivers the finished ones. Called by the
    // runtime's Input phase; tests may call it between frames.
    void Poll();

private:
    struct Impl;
    explicit HttpClient(Runtime& runtime);
    friend struct HttpClientHook;

    Runtime* runtime_;
    std::unique_ptr<Impl> impl_;
};

} // namespace Engine
