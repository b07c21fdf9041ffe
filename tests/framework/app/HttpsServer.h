#pragma once
// A loopback HTTPS server for the update check: a throw-away CA and a server certificate for
// 127.0.0.1 are made with the openssl tool in a temporary folder when the server starts (no
// key material lives in the repository). Handlers are set by the test before Start().

// Built with CPPHTTPLIB_OPENSSL_SUPPORT (set for the whole test program).
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#error "the HTTPS test server needs CPPHTTPLIB_OPENSSL_SUPPORT"
#endif
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace ZuSdk::AppTest {

class HttpsServer {
public:
    // The CA certificate the client must trust (--ca-file in the game).
    std::filesystem::path caFile() const { return dir_ / "ca.pem"; }

    // False (with why) when openssl is missing or the server did not come up.
    bool Start(const std::filesystem::path& dir, std::string& why) {
        dir_ = dir;
        std::filesystem::create_directories(dir_);
        const std::string d = dir_.string();
        const std::string quiet = " >/dev/null 2>&1";
        const std::string steps[] = {
            "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=DinoTestCA -keyout " + d + "/ca.key -out " +
                d + "/ca.pem" + quiet,
            "openssl req -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -keyout " + d + "/server.key -out " + d +
                "/server.csr" + quiet,
            "printf 'subjectAltName=IP:127.0.0.1\\n' > " + d + "/san.ext",
            "openssl x509 -req -in " + d + "/server.csr -CA " + d + "/ca.pem -CAkey " + d +
                "/ca.key -CAcreateserial -days 2 -extfile " + d + "/san.ext -out " + d + "/server.pem" + quiet,
        };
        for (const std::string& step : steps)
            if (std::system(step.c_str()) != 0) {
                why = "openssl failed: " + step;
                return false;
            }
        server = std::make_unique<httplib::SSLServer>((dir_ / "server.pem").c_str(), (dir_ / "server.key").c_str());
        if (!server->is_valid()) {
            why = "the TLS server did not accept its certificate";
            return false;
        }
        server->set_keep_alive_max_count(1);
        port_ = server->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) {
            why = "no port";
            return false;
        }
        thread_ = std::thread([this] { server->listen_after_bind(); });
        for (int i = 0; i < 500 && !server->is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return server->is_running();
    }
    void Stop() {
        if (server && thread_.joinable()) {
            server->stop();
            thread_.join();
        }
    }
    ~HttpsServer() { Stop(); }

    std::string Url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }
    int port() const { return port_; }

    std::unique_ptr<httplib::SSLServer> server;

private:
    std::filesystem::path dir_;
    std::thread thread_;
    int port_ = 0;
};

} // namespace ZuSdk::AppTest
