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

} // namespace Dino
