/*
 * Evaluates keyframe timelines at one moment and mixes the results into a SkeletonPose. A timeline
 * is sampled into a small buffer, combined with the setup pose as its property requires, then
 * blended with what the pose already holds, so animations applied one after another layer in call
 * order. Targets must be valid bone or slot indices, and `values` must hold ValueCount() floats
 * per key.
 */
#include "platform/anim/Animation.h"

#include "platform/anim/SkeletonPose.h"

#include <algorithm>

namespace Engine {

// This is the stride of `values` and the number of floats Sample writes, so a new property may not
// exceed the four that Apply's buffer holds.
int Timeline::ValueCount() const {
    switch (property) {
        case TimelineProperty::BoneRotate: return 1;
        case TimelineProperty::BoneTranslate: return 2;
        case TimelineProperty::BoneScale: return 2;
        case TimelineProperty::SlotColor: return 4;
        case TimelineProperty::SlotAttachment: return 1;
        case TimelineProperty::ModelColor: return 4;
    }
    return 1;
}

namespace {

// The interpolated values of `tl` at `time` into out[0..n).
void Sample(const Timeline& tl, float time, float* out) {
    const int n = tl.ValueCount();
    const size_t keys = tl.times.size();
    // Index of the last key at or before `time`.
    const auto it = std::upper_bound(tl.times.begin(), tl.times.end(), time);
    // Before the first key, that key's values hold.
    if (it == tl.times.begin()) {
        std::copy_n(tl.values.begin(), n, out);
        return;
    }
    const size_t k = static_cast<size_t>(it - tl.times.begin()) - 1;
    const float* v0 = &tl.values[k * static_cast<size_t>(n)];
    // From the last key on its values hold; a single-key timeline ends here too.
    if (k + 1 >= keys) {
        std::copy_n(v0, n, out);
        return;
    }
    const float* v1 = v0 + n;
    const float span = tl.times[k + 1] - tl.times[k];
    // Keys at 1 and 3 sampled at 1.5 give 0.25, which the curve of the earlier key then shapes.
    const float w = CurveWeight(tl.curves[k], span > 0 ? (time - tl.times[k]) / span : 1.0f);
    for (int i = 0; i < n; ++i) out[i] = v0[i] + (v1[i] - v0[i]) * w;
}

float Mix(float from, float to, float alpha) { return from + (to - from) * alpha; }

} // namespace

void Animation::Apply(SkeletonPose& pose, float time, float alpha) const {
    const SkeletonData* data = pose.data();
    if (!data) return;
    float v[4];
    for (const Timeline& tl : timelines) {
        if (tl.times.empty()) continue;
        const size_t target = static_cast<size_t>(tl.target);
        switch (tl.property) {
            case TimelineProperty::BoneRotate: {
                Sample(tl, time, v);
                BonePose& b = pose.bones[target];
                // Degrees are mixed as plain numbers without wrapping, so keys 0 and 720 turn the
                // bone twice.
                b.rotation = Mix(b.rotation, pose.SetupRotation(target) + v[0], alpha);
                break;
            }
            case TimelineProperty::BoneTranslate: {
                Sample(tl, time, v);
                BonePose& b = pose.bones[target];
                const glm::vec2 setup = pose.SetupPosition(target);
                b.position.x = Mix(b.position.x, setup.x + v[0], alpha);
                b.position.y = Mix(b.position.y, setup.y + v[1], alpha);
                break;
            }
            case TimelineProperty::BoneScale: {
                Sample(tl, time, v);
                BonePose& b = pose.bones[target];
                const glm::vec2 setup = pose.SetupScale(target);
                // A setup scale of 2 with a key of 1.5 aims at 3; from a current 1 at alpha 0.5
                // the result is 2.
                b.scale.x = Mix(b.scale.x, setup.x * v[0], alpha);
                b.scale.y = Mix(b.scale.y, setup.y * v[1], alpha);
                break;
            }
            case TimelineProperty::SlotColor: {
                Sample(tl, time, v);
                glm::vec4& c = pose.slots[target].color;
                for (int i = 0; i < 4; ++i) c[i] = Mix(c[i], v[i], alpha);
                break;
            }
            case TimelineProperty::SlotAttachment: {
                if (alpha < 0.5f) break;
                Sample(tl, time, v); // stepped by construction
                // Needs a stepped curve: a value between indices 2 and 5 would name an unrelated
                // attachment.
                pose.slots[target].attachment = static_cast<int>(v[0]);
                break;
            }
            case TimelineProperty::ModelColor: {
                Sample(tl, time, v);
                for (int i = 0; i < 4; ++i) pose.modelColor[i] = Mix(pose.modelColor[i], v[i], alpha);
                break;
            }
        }
    }
}

} // namespace Engine
