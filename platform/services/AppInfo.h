#pragma once
// Facts about the application build: its version string as the store shows it ("1.12").
// The build sets it once at start-up; it defaults to "1.0".

#include <string>

namespace Engine {

class AppInfo {
public:
    static std::string Version();
    static void SetVersion(std::string version);
};

} // namespace Engine
