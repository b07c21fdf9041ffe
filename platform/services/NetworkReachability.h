#pragma once
// Whether the device reports a network connection at all (a phone's "no network" state), before
// any request is tried. Desktop default: reachable. Automation (`network offline|online`) and
// tests switch it; requests themselves are not blocked by it. Main thread.

namespace Engine {

class NetworkReachability {
public:
    static bool IsReachable();
    static void Set(bool reachable);
};

} // namespace Engine
