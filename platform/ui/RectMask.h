#pragma once
// RectMask: clips everything below its object to the object's rectangle, for drawing and for
// the pointer: a row scrolled out of a list's viewport is neither seen nor pressed. Nested
// masks intersect. The mask's own graphics (a viewport's backdrop) are clipped too. The
// rectangle is taken on screen as the box around its corners, so a rotated mask clips to that
// box. `padding` (canvas units, left, bottom, right, top) widens the rectangle, or narrows it
// when negative, e.g. to let a row's drop shadow show past the edge.

#include "platform/engine/Component.h"
#include "platform/ui/CanvasGroup.h"

#include <glm/glm.hpp>

namespace Engine {

class Canvas;

class RectMask : public Behaviour {
public:
    glm::vec4 padding{0.0f};

    template <class B>
    static void Reflect(B& b) {
        b.Field("padding", &RectMask::padding);
    }

    // `inherited` narrowed to this mask's rectangle on screen, drawn through `canvas`.
    CanvasGroup::Effect Apply(const CanvasGroup::Effect& inherited, const Canvas& canvas) const;
};

} // namespace Engine
