/*
 * Forwards messages to the engine log while one process-wide flag is on. The flag is tested inside
 * each call, so callers build their text either way.
 */
#include "framework/services/ZuDebug.h"

#include "platform/engine/Log.h"

namespace ZuSdk {
namespace {
bool enabledFlag = false;
}

void ZuDebug::Log(std::string_view log) {
    if (enabledFlag) Engine::Log::Debug(log);
}
void ZuDebug::LogWarning(std::string_view log) {
    if (enabledFlag) Engine::Log::Warning(log);
}
void ZuDebug::LogError(std::string_view log) {
    if (enabledFlag) Engine::Log::Error(log);
}
void ZuDebug::SetEnabled(bool enabled) { enabledFlag = enabled; }
bool ZuDebug::Enabled() { return enabledFlag; }

} // namespace ZuSdk
