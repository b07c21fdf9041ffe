#pragma once
// The `--demo-server` mode: an HTTP server inside the game process, on 127.0.0.1 and a port of
// the system's choosing, serving what the demo layers fetch. Every request goes through one
// gate first, which counts it by path and may answer for the route instead, as the automation
// driver asks (`server fail PATH STATUS|reset|stall|garbage`):
//
//   status   that HTTP status and a short text body
//   reset    the connection drops in the middle of the answer
//   stall    nothing is sent until the server stops
//   garbage  200 with bytes that are neither JSON, image nor package
//
// Route families add their routes in InstallDemoRoutes (DemoRoutes.cpp), one function each,
// through Get and Post; a handler runs on a server thread and may only read what it is given
// and the locked state below (versions).
//
// Threads: Start, Stop and the driver's calls on the main thread; handlers on server threads.

#include <httplib.h>

#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace Dino {

struct DemoFault {
    enum class Kind { Status, Reset, Stall, Garbage };
    Kind kind = Kind::Status;
    int status = 500; // for Kind::Status: 100 to 599
};

// "404", "reset", "stall", "garbage"; nullopt for anything else.
std::optional<DemoFault> ParseDemoFault(std::string_view text);

class DemoServer {
public:
    using Handler = httplib::Server::Handler;

    DemoServer();
    DemoServer(const DemoServer&) = delete;
    DemoServer& operator=(const DemoServer&) = delete;
    ~DemoServer();

    // The running server of this process, or nullptr.
    static DemoServer* Current();

    // Installs every route family and serves; false with `error` when no port could be had.
    // `assets` is the resource root the routes read pictures from.
    bool Start(const std::filesystem::path& assets, std::string& error);
    void Stop();
    // "http://127.0.0.1:PORT" + path.
    std::string Url(std::string_view path = "") const;
    const std::filesystem::path& assets() const { return assets_; }

    // For route families. Patterns are cpp-httplib's (regular expressions over the path).
    void Get(const std::string& pattern, Handler handler);
    void Post(const std::string& pattern, Handler handler);

    // The version a package has in the package list (1 unless set).
    void SetVersion(const std::string& name, int version);
    int Version(const std::string& name) const;

    // The fault answers every request whose path is exactly `path` until cleared.
    void SetFault(const std::string& path, DemoFault fault);
    void ClearFault(const std::string& path);
    // Requests that arrived at `path` (faulted ones too) since the start.
    int Requests(const std::string& path) const;
    std::map<std::string, int> RequestCounts() const;

private:
    httplib::Server::HandlerResponse Gate(const httplib::Request& req, httplib::Response& res);

    httplib::Server server_;
    std::thread thread_;
    std::filesystem::path assets_;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::map<std::string, int> versions_;
    std::map<std::string, DemoFault> faults_;
    std::map<std::string, int> requests_;
};

} // namespace Dino
