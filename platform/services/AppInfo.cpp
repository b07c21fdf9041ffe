/*
 * Keeps one set of build facts for the process, with defaults that stand until a setter replaces
 * them; getters return copies.
 */
#include "platform/services/AppInfo.h"

namespace Engine {
namespace {

struct Facts {
    std::string version = "1.0";
    std::string identifier = "com.kelvo.dinoarena";
    std::string productName = "Dino Arena";
};

Facts& Current() {
    // Built on first use, so the facts are ready even for calls made during static initialisation.
    static Facts facts;
    return facts;
}

} // namespace

std::string AppInfo::Version() { return Current().version; }
std::string AppInfo::Identifier() { return Current().identifier; }
std::string AppInfo::ProductName() { return Current().productName; }
void AppInfo::SetVersion(std::string version) { Current().version = std::move(version); }
void AppInfo::SetIdentifier(std::string identifier) { Current().identifier = std::move(identifier); }
void AppInfo::SetProductName(std::string name) { Current().productName = std::move(name); }

} // namespace Engine
