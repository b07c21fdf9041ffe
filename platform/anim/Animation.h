#pragma once
// A named, keyframed animation: timelines of bone rotation, translation and scale, slot colour
// and attachment switches, and the whole model's colour. Key values are relative to the setup
// pose: rotations and translations add to it, scales multiply it; colours replace it.

#include "platform/anim/Curve.h"

#include <string>
#include <vector>

namespace Engine {

class SkeletonPose;

enum class TimelineProperty {
    BoneRotate,     // 1 value: degrees added to the setup rotation
    BoneTranslate,  // 2 values: added to the setup position
    BoneScale,      // 2 values: multiply the setup scale
    SlotColor,      // 4 values: RGBA
    SlotAttachment, // 1 value: attachment index, -1 for none; always stepped
    ModelColor,     // 4 values: RGBA multiplying every slot
};

struct Timeline {
    TimelineProperty property = TimelineProperty::BoneRotate;
    int target = 0;                // bone or slot index (unused for ModelColor)
    std::vector<float> times;      // ascending
    std::vector<float> values;     // ValueCount() per key
    std::vector<CurveType> curves; // per key: how it moves to the next

    int ValueCount() const;
};

class Animation {
public:
    std::string name;
    float duration = 0; // seconds; at least the last key's time
    std::vector<Timeline> timelines;

    // Writes the animation's values at `time` (seconds within [0, duration]) into `pose`,
    // mixed with what the pose holds by `alpha` (1 replaces). Attachment switches take effect
    // when alpha reaches 0.5.
    void Apply(SkeletonPose& pose, float time, float alpha) const;
};

} // namespace Engine
