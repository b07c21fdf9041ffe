#pragma once
// The demo server's route families. To add one: write `void AddXxxRoutes(DemoServer&)` in its
// own file, declare it here and call it from InstallDemoRoutes.

namespace Dino {

class DemoServer;

// Every family below, in order; DemoServer::Start calls it once.
void InstallDemoRoutes(DemoServer& server);

// "/packages.json" (the package list, made anew per request from the current versions) and
// "/<folder>/android/<name>" (the packages; "demo_pack" holds the image "DemoCard" and the text
// "Caption").
void AddPackageRoutes(DemoServer& server);

// The web service and device demos (DemoServiceRoutes.cpp): "/api/list.json" (the API list,
// domain = the address asked), "/api/profile" (error 0), "/api/error" (error 3), "/api/down"
// (503), "/game-logs" (the collector), "/probe/a" and "/probe/b", "/images/demo.png".
void AddServiceRoutes(DemoServer& server);

} // namespace Dino
