#pragma once
// UsableCores: how many cores this process may run on. Where the system can say, the ones its
// affinity mask allows (a process pinned with taskset gets what it was given, not the machine's
// count); otherwise std::thread::hardware_concurrency(). Never less than 1.

namespace Engine {

int UsableCores();

} // namespace Engine
