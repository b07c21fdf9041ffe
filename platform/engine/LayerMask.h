#pragma once
// Object layers (0-31) by name, and masks of layers for cameras and rays. Layer names are
// project settings: the game names its layers at start-up ("Ground", "Bonus", …); 0 is
// "Default" and 5 is "UI".

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

struct LayerMask {
    uint32_t value = 0;

    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    static LayerMask Everything() { return {0xFFFFFFFFu}; }
    // The mask of the named layers; unknown names are skipped with a log line.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static void SetLayerName(int layer, std::string name);
};

} // namespace Engine
