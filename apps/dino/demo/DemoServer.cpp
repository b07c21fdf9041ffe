/*
 * Runs an HTTP server on the loopback address in its own thread and can make chosen paths
 * misbehave. Each request passes Gate first, which counts it and either plays the fault set for
 * its path or lets the installed route answer. Start installs the gate and the routes, binds, then
 * listens; Stop wakes stalled answers before it stops the server and joins the thread. mutex_
 * guards the versions, faults, counts and stop flag, which callers share with the request
 * handlers.
 */
#include "apps/dino/demo/DemoServer.h"

#include "apps/dino/demo/DemoRoutes.h"
#include "platform/engine/Log.h"

#include <charconv>
#include <chrono>

namespace Dino {
namespace {

DemoServer* g_demoServer = nullptr;

// Long enough to outwait any client's no-data limit; Stop ends it at once.
constexpr auto kStallLimit = std::chrono::minutes(10);

} // namespace

std::optional<DemoFault> ParseDemoFault(std::string_view text) {
    if (text == "reset") return DemoFault{DemoFault::Kind::Reset};
    if (text == "stall") return DemoFault{DemoFault::Kind::Stall};
    if (text == "garbage") return DemoFault{DemoFault::Kind::Garbage};
    int status = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), status);
    // The whole text must be a number from 100 to 599: "503" gives a status fault, while "503x",
    // "99" and an empty text give nullopt.
    if (ec != std::errc() || ptr != text.data() + text.size() || status < 100 || status > 599) return std::nullopt;
    return DemoFault{DemoFault::Kind::Status, status};
}

DemoServer::DemoServer() = default;

DemoServer::~DemoServer() { Stop(); }

DemoServer* DemoServer::Current() { return g_demoServer; }

bool DemoServer::Start(const std::filesystem::path& assets, std::string& error) {
    assets_ = assets;
    server_.set_pre_routing_handler(
        [this](const httplib::Request& req, httplib::Response& res) { return Gate(req, res); });
    InstallDemoRoutes(*this);
    // Binding happens before the thread starts, so port_ is known and Url is usable by the time
    // anything listens.
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        error = "the demo server found no free port on 127.0.0.1";
        return false;
    }
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Listening begins on the other thread, so this polls for up to 500 times 10 ms, about 5
    // seconds.
    for (int i = 0; i < 500 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!server_.is_running()) {
        error = "the demo server did not start";
        Stop();
        return false;
    }
    g_demoServer = this;
    Engine::Log::Info("demo server at " + Url());
    return true;
}

void DemoServer::Stop() {
    if (g_demoServer == this) g_demoServer = nullptr;
    {
        // The flag is set under the mutex so a stalled answer cannot test it, miss the
        // notification and then go to sleep for the full limit.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all(); // stalled answers end first, or stop() would wait on them
    // The thread is not joinable if Start never launched it or an earlier Stop joined it, so the
    // destructor can call Stop again.
    if (thread_.joinable()) {
        server_.stop();
        thread_.join();
    }
}

std::string DemoServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void DemoServer::Get(const std::string& pattern, Handler handler) { server_.Get(pattern, std::move(handler)); }

void DemoServer::Post(const std::string& pattern, Handler handler) { server_.Post(pattern, std::move(handler)); }

void DemoServer::SetVersion(const std::string& name, int version) {
    std::lock_guard lock(mutex_);
    versions_[name] = version;
}

int DemoServer::Version(const std::string& name) const {
    std::lock_guard lock(mutex_);
    auto it = versions_.find(name);
    // A name never set counts as version 1.
    return it == versions_.end() ? 1 : it->second;
}

void DemoServer::SetFault(const std::string& path, DemoFault fault) {
    std::lock_guard lock(mutex_);
    faults_[path] = fault;
}

void DemoServer::ClearFault(const std::string& path) {
    std::lock_guard lock(mutex_);
    faults_.erase(path);
}

int DemoServer::Requests(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = requests_.find(path);
    return it == requests_.end() ? 0 : it->second;
}

std::map<std::string, int> DemoServer::RequestCounts() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

httplib::Server::HandlerResponse DemoServer::Gate(const httplib::Request& req, httplib::Response& res) {
    std::unique_lock lock(mutex_);
    // Counted before the fault lookup, so requests that end in a fault are included.
    ++requests_[req.path];
    auto it = faults_.find(req.path);
    // Unhandled passes the request on to the routes; Handled at the end keeps them from running.
    if (it == faults_.end()) return httplib::Server::HandlerResponse::Unhandled;
    const DemoFault fault = it->second;
    switch (fault.kind) {
        case DemoFault::Kind::Status:
            res.status = fault.status;
            res.set_content("demo server: status " + std::to_string(fault.status), "text/plain");
            break;
        case DemoFault::Kind::Reset:
            // Promises a body and hangs up before it: the client sees the connection drop.
            res.set_content_provider(1024, "application/octet-stream",
                                     [](size_t, size_t, httplib::DataSink&) { return false; });
            break;
        case DemoFault::Kind::Stall:
            // The wait releases the mutex, so other requests and the setters carry on meanwhile.
            // It ends when Stop sets stopping_ or the limit passes, and the client then gets a
            // 503.
            stopped_.wait_for(lock, kStallLimit, [this] { return stopping_; });
            res.status = 503;
            break;
        case DemoFault::Kind::Garbage: {
            std::string noise(4096, '\0');
            // A fixed, nonzero start makes the noise identical on every request; from zero the
            // shifts and xors would yield only zeros.
            uint32_t x = 2463534242u;
            for (char& c : noise) {
                x ^= x << 13, x ^= x >> 17, x ^= x << 5;
                c = static_cast<char>(x & 0xFF);
            }
            res.set_content(noise, "application/octet-stream");
            break;
        }
    }
    return httplib::Server::HandlerResponse::Handled;
}

} // namespace Dino
