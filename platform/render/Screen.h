#pragma once
// Screen: the size in pixels of what is drawn this frame (the window's drawable or the
// off-screen surface). The render system sets it before any pass runs; cameras, canvas scalers
// and pointer input read it. Until a renderer exists it is the 1080×1920 portrait reference.

#include <glm/glm.hpp>

namespace Engine {

class Screen {
public:
    static int width();
    static int height();
    static glm::vec2 size();
    // Pixels; values below 1 are raised to 1 so projections never divide by zero.
    static void SetSize(int width, int height);

    // The part of the screen free of notches and rounded corners, as insets in pixels from each
    // edge (a desktop window has none; `--safe-area T,B,L,R` simulates a phone's). Negative or
    // non-finite insets count as 0.
    struct Insets {
        float top = 0, bottom = 0, left = 0, right = 0;
        friend bool operator==(const Insets&, const Insets&) = default;
    };
    static Insets safeInsets();
    static void SetSafeInsets(const Insets& insets);
};

} // namespace Engine
