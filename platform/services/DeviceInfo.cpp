#include "platform/services/DeviceInfo.h"

#include <SDL.h>

#include <fstream>
#include <functional>
#include <optional>

namespace Engine {
namespace {

std::string MachineId() {
    std::string id;
    if (std::ifstream in("/etc/machine-id"); in) std::getline(in, id);
    if (id.empty()) return "desktop";
    // A hash, so the machine's own id never leaves it.
    return "desktop-" + std::to_string(std::hash<std::string>{}(id)&0xffffffffffffULL);
}

DeviceFacts MachineFacts() {
    DeviceFacts facts;
    facts.memoryMB = SDL_GetSystemRAM();
    facts.refreshRate = 60;
    facts.model = SDL_GetPlatform();
    facts.deviceId = MachineId();
    return facts;
}

std::optional<DeviceFacts>& Current() {
    static std::optional<DeviceFacts> facts;
    return facts;
}

} // namespace

const DeviceFacts& DeviceInfo::Get() {
    if (!Current()) Current() = MachineFacts();
    return *Current();
}

void DeviceInfo::Set(DeviceFacts facts) { Current() = std::move(facts); }

void DeviceInfo::Reset() { Current().reset(); }

} // namespace Engine
