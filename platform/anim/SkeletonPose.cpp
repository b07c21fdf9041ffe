/*
 * Holds a model's local bone and slot values and derives the model-space transforms from them. The
 * constructor sizes the arrays from the skeleton data, and the other methods then write in place.
 * Resetting, copying and mixing change local values and leave the transforms stale, so a frame
 * ends with one UpdateWorld call before the pose is read for drawing. A pose made without data has
 * empty arrays, and its reset and update return at once.
 */
#include "platform/anim/SkeletonPose.h"

#include "platform/anim/SkeletonData.h"

namespace Engine {

SkeletonPose::SkeletonPose(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    if (!data_) return;
    bones.resize(data_->bones.size());
    slots.resize(data_->slots.size());
    world.resize(data_->bones.size());
    SetToSetupPose();
    UpdateWorld();
}

// The three setup getters check neither the data pointer nor the index: they need a pose with data
// and a bone below bones.size().
glm::vec2 SkeletonPose::SetupPosition(size_t bone) const { return data_->bones[bone].position; }
float SkeletonPose::SetupRotation(size_t bone) const { return data_->bones[bone].rotation; }
glm::vec2 SkeletonPose::SetupScale(size_t bone) const { return data_->bones[bone].scale; }

void SkeletonPose::SetToSetupPose() {
    if (!data_) return;
    for (size_t i = 0; i < bones.size(); ++i) {
        const BoneData& b = data_->bones[i];
        bones[i] = {b.position, b.rotation, b.scale};
    }
    for (size_t i = 0; i < slots.size(); ++i) slots[i] = {data_->slots[i].color, data_->slots[i].attachment};
    modelColor = glm::vec4(1.0f);
}

void SkeletonPose::UpdateWorld() {
    if (!data_) return;
    // One forward pass is enough because a parent comes before its children in the data, so
    // world[parent] already holds this update's value. A bone with a negative parent is a root.
    for (size_t i = 0; i < bones.size(); ++i) {
        const BonePose& p = bones[i];
        const Affine2 local = Affine2::FromTRS(p.position, p.rotation, p.scale);
        const int parent = data_->bones[i].parent;
        world[i] = parent < 0 ? local : world[static_cast<size_t>(parent)] * local;
    }
}

void SkeletonPose::CopyFrom(const SkeletonPose& other) {
    // Same data, same sizes: element-wise assignment keeps the capacity.
    for (size_t i = 0; i < bones.size() && i < other.bones.size(); ++i) bones[i] = other.bones[i];
    for (size_t i = 0; i < slots.size() && i < other.slots.size(); ++i) slots[i] = other.slots[i];
    modelColor = other.modelColor;
}

void SkeletonPose::MixWith(const SkeletonPose& other, float alpha) {
    for (size_t i = 0; i < bones.size() && i < other.bones.size(); ++i) {
        BonePose& a = bones[i];
        const BonePose& b = other.bones[i];
        a.position = glm::mix(a.position, b.position, alpha);
        // Rotation is mixed as a plain number, without wrapping at a full turn: from 10 towards 50
        // at alpha 0.25 gives 20.
        a.rotation = a.rotation + (b.rotation - a.rotation) * alpha;
        a.scale = glm::mix(a.scale, b.scale, alpha);
    }
    for (size_t i = 0; i < slots.size() && i < other.slots.size(); ++i) {
        slots[i].color = glm::mix(slots[i].color, other.slots[i].color, alpha);
        // An attachment index cannot be blended, so it keeps its value below 0.5 and jumps to the
        // other pose's from there on.
        if (alpha >= 0.5f) slots[i].attachment = other.slots[i].attachment;
    }
    modelColor = glm::mix(modelColor, other.modelColor, alpha);
}

} // namespace Engine
