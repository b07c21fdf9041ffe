/*
 * Holds one set of device facts for the process, read from the machine on the first Get and kept
 * until Set or Reset.
 */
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
    // Also reached when the file could not be opened.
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

std::optional<DeviceFacts>& Device() {
    static std::optional<DeviceFacts> facts;
    return facts;
}

} // namespace

const DeviceFacts& DeviceInfo::Get() {
    if (!Device()) Device() = MachineFacts();
    return *Device();
}

void DeviceInfo::Set(DeviceFacts facts) { Device() = std::move(facts); }

// Destroys the stored facts, so a reference from an earlier Get must not be used afterwards; the
// next Get reads the machine again.
void DeviceInfo::Reset() { Device().reset(); }

} // namespace Engine
