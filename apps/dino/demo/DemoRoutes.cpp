/*
 * Registers the package routes first, then the service routes.
 */
#include "apps/dino/demo/DemoRoutes.h"

namespace Dino {

void InstallDemoRoutes(DemoServer& server) {
    AddPackageRoutes(server);
    AddServiceRoutes(server);
}

} // namespace Dino
