#include "platform/services/AppInfo.h"

namespace Engine {
namespace {

std::string& VersionText() {
    static std::string version = "1.0";
    return version;
}

} // namespace

std::string AppInfo::Version() { return VersionText(); }
void AppInfo::SetVersion(std::string version) { VersionText() = std::move(version); }

} // namespace Engine
