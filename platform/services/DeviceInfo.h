#pragma once
// Facts about the device the game runs on, as a phone would report them. Desktop defaults:
// the machine's memory, a 60 Hz screen, the platform name as model and a stable id from the
// machine id. Automation (`--device KEY=VALUE`) and tests replace single facts. Main thread.

#include <string>

namespace Engine {

struct DeviceFacts {
    int memoryMB = 0;     // system memory, megabytes
    int refreshRate = 60; // screen refresh rate in Hz; 0 when the device does not know
    std::string model;
    std::string deviceId;
};

class DeviceInfo {
public:
    static const DeviceFacts& Get();
    static void Set(DeviceFacts facts);
    // Back to the machine's own facts.
    static void Reset();
};

} // namespace Engine
