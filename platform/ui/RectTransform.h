#pragma once
// RectTransform: the Transform of UI objects, a rectangle placed relative to its parent's
// rectangle. Units are canvas units (reference pixels at scale factor 1); y is up.
//   anchorMin/anchorMax  0-1 points of the parent's rectangle the corners are tied to
//   pivot                0-1 point of this rectangle that sits at the local position
//   sizeDelta            size minus the anchors' span (the size itself when anchors meet)
//   anchoredPosition     the pivot's offset from the anchor reference point (the anchors'
//                        span interpolated at the pivot)
//   offsetMin/offsetMax  the lower-left and upper-right corners' offsets from their anchors
// The local position is the stored truth: tweens and SetLocalPosition move the element, and
// UpdateLayout() (run by the UI before pointer dispatch and drawing) shifts it when the
// parent's rectangle changes, so the anchored position is kept. A parent that is a plain
// Transform counts as an empty rectangle at its origin.

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

#include <glm/glm.hpp>

namespace Engine {

struct UiRect {
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return 0.5f * (min + max); }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

enum class RectAxis { Horizontal = 0, Vertical = 1 };

class RectTransform : public Transform {
public:
    RectTransform() { rectTransform_ = true; }
    // `t` as a RectTransform, or null: layout and drawing ask for every node every frame.
    static RectTransform* Of(Transform* t) {
        return t && t->isRectTransform() ? static_cast<RectTransform*>(t) : nullptr;
    }
    static const RectTransform* Of(const Transform* t) {
        return t && t->isRectTransform() ? static_cast<const RectTransform*>(t) : nullptr;
    }

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 sizeDelta{100, 100};

    template <class B>
    static void Reflect(B& b) {
        // The Transform's own keys first, as RegisterEngineTypes lists them.
        b.Property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition)
            .Property("localRotation", &Transform::localRotation, &Transform::SetLocalRotation)
            .Property("localScale", &Transform::localScale, &Transform::SetLocalScale);
        b.Field("anchorMin", &RectTransform::anchorMin)
            .Field("anchorMax", &RectTransform::anchorMax)
            .Field("pivot", &RectTransform::pivot)
            .Field("sizeDelta", &RectTransform::sizeDelta)
            .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition);
    }

    // This rectangle in its own local space (the pivot at the origin).
    UiRect rect() const;
    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(const glm::vec2& position);
    glm::vec2 offsetMin() const { return anchoredPosition() - sizeDelta * pivot; }
    glm::vec2 offsetMax() const { return anchoredPosition() + sizeDelta * (glm::vec2(1) - pivot); }
    void SetOffsetMin(const glm::vec2& offset);
    void SetOffsetMax(const glm::vec2& offset);
    // Makes the size along `axis` equal to `size`, keeping the anchors.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Sets anchors, offsets 0: the rectangle fills its parent.
    void Stretch();

    // Re-applies the anchored position to the parent's current rectangle.
    void UpdateLayout();
    // The anchor reference point in the parent's local space.
    glm::vec2 AnchorReference() const;

private:
    glm::vec2 ParentSize(glm::vec2* parentMin = nullptr) const;

    glm::vec2 lastReference_{0.0f}; // the reference the local position was last laid out for
    ObjectId laidOutParent_;
};

} // namespace Engine
