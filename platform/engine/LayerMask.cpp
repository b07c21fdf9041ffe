/*
 * Holds a process-wide table of 32 layer names, in which an empty entry means an unnamed layer,
 * and turns names into layer numbers and bit masks.
 */
#include "platform/engine/LayerMask.h"

#include "platform/engine/Log.h"

#include <array>

namespace Engine {
namespace {

std::array<std::string, 32>& Names() {
    // Filled on first use; layers 3 and 6 to 31 start unnamed.
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    const auto& names = Names();
    // Unnamed slots never match, and the lowest layer wins when two share a name.
    for (int i = 0; i < 32; ++i)
        if (!names[i].empty() && names[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) { return layer >= 0 && layer < 32 ? Names()[layer] : std::string(); }

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= 32) {
        Log::Error("LayerMask: layer " + std::to_string(layer) + " is outside 0-31; name '" + name + "' not set");
        return;
    }
    Names()[layer] = std::move(name);
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        if (layer < 0) {
            Log::Warning("LayerMask: no layer named '" + std::string(n) + "'; left out of the mask");
            continue;
        }
        // Each layer sets its own bit: "Default" (0) and "UI" (5) give 1 + 32 = 33. Naming a layer
        // twice changes nothing.
        mask.value |= 1u << layer;
    }
    return mask;
}

} // namespace Engine
