#pragma once
// The framework's logging front. Silent in the shipped configuration: nothing reaches the
// engine log until a developer build turns it on with SetEnabled(true).

#include <string_view>

namespace ZuSdk {

class ZuDebug {
public:
    ZuDebug() = delete;

    static void Log(std::string_view log);
    static void LogWarning(std::string_view log);
    static void LogError(std::string_view log);

    static void SetEnabled(bool enabled);
    static bool Enabled();
};

} // namespace ZuSdk
