// The demo server's routes for the web service, connectivity, collector and
// image demos.
#include "apps/dino/demo/DemoRoutes.h"
#include "apps/dino/demo/DemoServer.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace Dino {
namespace {

void Json(httplib::Response& res, const std::string& body) { res.set_content(body, "application/json"); }

} // namespace

// The handlers run on server threads and keep nothing between requests; the picture route holds
// the server by reference and reads only its assets path.
void AddServiceRoutes(DemoServer& server) {
    // Relative operations resolve against the address the client used to reach
    // us.
    server.Get("/api/list.json", [](const httplib::Request& req, httplib::Response& res) {
        // The port is chosen at start, so the address comes from the request: a Host of
        // localhost:5123 and the value api/profile join to localhost:5123/api/profile. The closing
        // slash is needed, as the values have none in front.
        const std::string domain = "http://" + req.get_header_value("Host") + "/";
        nlohmann::ordered_json list = {{"domain", domain},
                                       {"apis",
                                        {{{"key", "demo_ok"}, {"value", "api/profile"}},
                                         {{"key", "demo_error"}, {"value", "api/error"}},
                                         {{"key", "demo_down"}, {"value", "api/down"}}}}};
        Json(res, list.dump());
    });
    server.Get("/api/profile", [](const httplib::Request&, httplib::Response& res) {
        Json(res, R"({"error":0,"msg":"","data":"Rex, level 7"})");
    });
    server.Get("/api/error", [](const httplib::Request&, httplib::Response& res) {
        // The HTTP status stays 200 and the failure is only in the body's error number, while
        // /api/down fails in the HTTP status itself.
        Json(res, R"({"error":3,"msg":"The server turned this request down (demo error 3).","data":""})");
    });
    server.Get("/api/down", [](const httplib::Request&, httplib::Response& res) {
        res.status = 503;
        res.set_content("Service Unavailable", "text/plain");
    });
    server.Post("/game-logs", [](const httplib::Request&, httplib::Response& res) { Json(res, R"({"status":0})"); });
    // Matches /probe/a and /probe/b alone. Being two paths, they are counted and can be faulted
    // apart from each other.
    server.Get(R"(/probe/(a|b))",
               [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    server.Get("/images/demo.png", [&server](const httplib::Request&, httplib::Response& res) {
        std::ifstream in(server.assets() / "Items" / "Meat.png", std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        // A file that cannot be opened leaves the buffer empty just as a zero-length one does, so
        // this one test answers 404 for both.
        if (bytes.str().empty()) {
            res.status = 404;
            return;
        }
        res.set_content(bytes.str(), "image/png");
    });
}

} // namespace Dino
