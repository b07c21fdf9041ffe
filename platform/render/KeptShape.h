#pragma once
// KeptShape: a ShapeStyle's triangles kept between frames relative to the shape's screen
// origin, for shapes drawn through an affine map. While the style and what else went into the
// tessellation (the local box, fill, alpha, the map's axes, antialiasing) stay the same, a
// frame only moves the kept triangles to the origin's new place; any change tessellates anew.
// Used by ShapeRenderer in the arena and ShapeGraphic in the UI. Main thread only.

#include "platform/render/DrawList.h"
#include "platform/render/ShapeStyle.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace Engine {

class KeptShape {
public:
    // Everything but the style that decides the triangles.
    struct Inputs {
        glm::vec2 min{0.0f}, max{0.0f};
        float fill = 1;
        float alpha = 1;
        glm::vec2 axisX{0.0f}, axisY{0.0f};
        bool antialias = true;
        bool operator==(const Inputs&) const = default;
    };
    // `shapes` gives the antialiasing it tessellates with.
    static Inputs InputsOf(glm::vec2 min, glm::vec2 max, float fill, float alpha, const AffineMap& map,
                           const ShapeBuilder& shapes);

    // Tessellates `style` again with `shapes` unless the kept triangles were made from the
    // same (which leaves `shapes` to be begun again before its next use), then appends them to
    // `list` under `key` moved to `origin`.
    void Draw(DrawList& list, const SortKey& key, ShapeBuilder& shapes, const ShapeStyle& style, const Inputs& inputs,
              glm::vec2 origin);

    // How many times the shape was tessellated (draws of kept triangles are not counted).
    uint64_t tessellations() const { return tessellations_; }

private:
    void Tessellate(ShapeBuilder& shapes, const ShapeStyle& style, const Inputs& inputs);

    bool valid_ = false;
    ShapeStyle style_;
    Inputs inputs_;
    std::vector<SDL_Vertex> vertices_; // positions relative to the origin
    std::vector<uint32_t> indices_;
    uint64_t tessellations_ = 0;
};

} // namespace Engine
