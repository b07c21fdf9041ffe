// The content packages of the demo server: the list and "demo_pack", whose card is a different
// dinosaur in each version, so that a new version is seen to arrive.

#include "apps/dino/demo/DemoRoutes.h"
#include "apps/dino/demo/DemoServer.h"
#include "framework/packages/ZuPackageFormat.h"
#include "platform/engine/AtomicFile.h"

#include <nlohmann/json.hpp>

namespace Dino {
namespace {

// Serves the package list and the package itself. Both handlers read the version from the server
// at request time, so a SetVersion call changes the advertised number and the contents from the
// next request on.
constexpr const char* kDemoPack = "demo_pack";
constexpr int kSpecies = 11;

std::string DemoPack(const DemoServer& server, int version) {
    // Wraps any version into 1 to 11: version 11 gives 11 and 12 gives 1 again. The second modulo
    // is for versions below 1, as % keeps the sign in C++: version 0 gives -1, then 10, then
    // species 11.
    const int species = (((version - 1) % kSpecies) + kSpecies) % kSpecies + 1;
    const auto picture = server.assets() / "Icons" / "Char" / (std::to_string(1000 + species) + ".png");
    // An unreadable picture yields an empty DemoCard entry; the package is still built and sent.
    std::string card = Engine::ReadFile(picture).value_or("");
    return ZuSdk::WritePackage({
        {"DemoCard", ZuSdk::ZuPackageEntryType::Image, std::move(card)},
        {"Caption", ZuSdk::ZuPackageEntryType::Text, "Demo pack v" + std::to_string(version)},
    });
}

} // namespace

void AddPackageRoutes(DemoServer& server) {
    server.Get("/packages.json", [&server](const httplib::Request&, httplib::Response& res) {
        const int v = server.Version(kDemoPack);
        nlohmann::ordered_json list = {
            {"link", server.Url()},
            {"assets", {{{"name", kDemoPack}, {"android", v}, {"ios", v}, {"window", v}, {"webgl", v}}}},
        };
        res.set_content(list.dump(), "application/json");
    });
    server.Get(R"(/([A-Za-z0-9._-]+)/android/([A-Za-z0-9._-]+))",
               [&server](const httplib::Request& req, httplib::Response& res) {
                   // Only the second capture, the package name, is checked; the folder in the
                   // first may be anything the pattern admits.
                   if (req.matches[2] != kDemoPack) {
                       res.status = 404;
                       res.set_content("no such package", "text/plain");
                       return;
                   }
                   res.set_content(DemoPack(server, server.Version(kDemoPack)), "application/octet-stream");
               });
}

} // namespace Dino
