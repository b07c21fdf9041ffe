#pragma once
// Facts about the application build: its version string as the store shows it ("1.12"), its
// package identifier and the product name shown to players. The build sets them once at
// start-up; automation may replace them (`--device appVersion=…`).

#include <string>

namespace Engine {

class AppInfo {
public:
    static std::string Version();     // default "1.0"
    static std::string Identifier();  // default "com.kelvo.dinoarena"
    static std::string ProductName(); // default "Dino Arena"
    static void SetVersion(std::string version);
    static void SetIdentifier(std::string identifier);
    static void SetProductName(std::string name);
};

} // namespace Engine
