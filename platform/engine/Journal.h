#pragma once
// Journal: counts of what the game asked the outside world for, by kind and name ("ad" by
// placement, "sound" by clip, "event" by analytics event, "link" by address), from the start
// of the process. The automation driver reads it (`expect count`, the "journal" dump); the
// game never does. Main thread only.

#include <map>
#include <string>
#include <string_view>

namespace Engine {

class Journal {
public:
    using Counts = std::map<std::string, std::map<std::string, int, std::less<>>, std::less<>>;

    static void Count(std::string_view kind, std::string_view name);
    static int Get(std::string_view kind, std::string_view name);
    static const Counts& All();
    static void Reset();
};

} // namespace Engine
