#pragma once
// Test servers on 127.0.0.1 with an ephemeral port, started and stopped by the test.
//   LoopbackServer: cpp-httplib, with handlers set by the test before Start().
//   ResettingServer: accepts connections and resets them at once (a raw socket with a zero
//   linger), for "connection reset by peer".
// Both refuse to start on anything but the loopback address.

#include "platform/engine/Runtime.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace NetTest {

class LoopbackServer {
public:
    httplib::Server server;

    ~LoopbackServer() { Stop(); }

    // Binds and serves; false when no port could be had or the server did not come up in 5 s.
    bool Start() {
        server.set_keep_alive_max_count(1); // one request a connection: Stop never waits on idle ones
        port_ = server.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
        thread_ = std::thread([this] { server.listen_after_bind(); });
        for (int i = 0; i < 500 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return server.is_running();
    }
    void Stop() {
        ReleaseHeld();
        if (thread_.joinable()) {
            server.stop();
            thread_.join();
        }
    }
    std::string Url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int port() const { return port_; }

    // Handlers that should stall call Hold(); the test (or Stop) releases them. Bounded: a held
    // handler gives up after 10 s so a broken test cannot hang.
    void Hold() {
        std::unique_lock lock(mutex_);
        ++held_;
        cv_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
        --held_;
    }
    void ReleaseHeld() {
        std::lock_guard lock(mutex_);
        released_ = true;
        cv_.notify_all();
    }
    int HeldCount() {
        std::lock_guard lock(mutex_);
        return held_;
    }

    // Thread-safe log of request targets (path and query) in arrival order.
    void Record(const httplib::Request& req) {
        std::lock_guard lock(mutex_);
        hits_.push_back(req.target); // path and query exactly as sent
    }
    std::vector<std::string> Hits() {
        std::lock_guard lock(mutex_);
        return hits_;
    }

private:
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool released_ = false;
    int held_ = 0;
    std::vector<std::string> hits_;
};

class ResettingServer {
public:
    ~ResettingServer() { Stop(); }
    bool Start() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd_ < 0) return false;
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        socklen_t len = sizeof addr;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 8) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            return false;
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] {
            while (!stop_) {
                pollfd p{fd_, POLLIN, 0};
                if (::poll(&p, 1, 20) <= 0) continue;
                int c = ::accept(fd_, nullptr, nullptr);
                if (c < 0) continue;
                char buf[512];
                (void)::recv(c, buf, sizeof buf, 0); // let the request arrive, then reset
                linger l{1, 0};
                ::setsockopt(c, SOL_SOCKET, SO_LINGER, &l, sizeof l);
                ::close(c);
                ++accepted;
            }
        });
        return true;
    }
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    std::string Url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    std::atomic<int> accepted{0};

private:
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Runs frames until `done()` or the bounds run out (frames and about 5 s of real time).
inline bool FramesUntil(Engine::Runtime& rt, const std::function<bool()>& done, int maxFrames = 1000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (int i = 0; i < maxFrames && std::chrono::steady_clock::now() < deadline; ++i) {
        if (done()) return true;
        rt.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

} // namespace NetTest
