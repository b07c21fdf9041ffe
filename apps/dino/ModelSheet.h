#pragma once
// The model sheet (--model-sheet FILE): every character model "Dino/Dino<id>" for the ids
// 1001-1011 and 2001-2011, in its "Idle", "Move" and "Die" animations, side by side on one
// PNG, each cell labelled with the id and the animation. A missing model is logged and its
// cells say so. Each copy's SkeletonAnimation plays its cell's animation, frozen at a telling
// moment (mid-breath, mid-stride, falling), and is scaled to fit its cell from the posed mesh
// bounds.

#include <filesystem>
#include <string>

namespace Engine {
class GameObject;
class Runtime;
} // namespace Engine

namespace Dino {

class Presentation;

struct ModelSheet {
    // Builds the sheet in the active scene, draws it and writes `file`; false with `error`.
    static bool Write(Engine::Runtime& runtime, Presentation& presentation, const std::filesystem::path& file,
                      std::string& error);
};

} // namespace Dino
