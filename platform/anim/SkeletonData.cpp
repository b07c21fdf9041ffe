/*
 * Answers lookups and size queries on a skeleton and loads one from a resource path. Names are
 * turned into array indices by linear search, with -1 (or null for an animation) when nothing
 * matches; the JSON parser uses the same lookups while it fills the arrays. LoadResource finds the
 * file, parses its text as JSON and hands the tree to ParseSkeletonJson, logging and returning
 * null at whichever step fails.
 */
#include "platform/anim/SkeletonData.h"

#include "platform/anim/SkeletonJson.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

#include <algorithm>

namespace Engine {

int SlotData::FindAttachment(std::string_view attachmentName) const {
    for (size_t i = 0; i < attachments.size(); ++i)
        if (attachments[i].name == attachmentName) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindBone(std::string_view boneName) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSlot(std::string_view slotName) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == slotName) return static_cast<int>(i);
    return -1;
}

const Animation* SkeletonData::FindAnimation(std::string_view animationName) const {
    for (const Animation& a : animations)
        if (a.name == animationName) return &a;
    return nullptr;
}

std::string SkeletonData::AnimationNames() const {
    std::string out;
    for (const Animation& a : animations) out += (out.empty() ? "" : ", ") + a.name;
    return out.empty() ? "none" : out;
}

// A slot shows one attachment at a time, so only its largest counts: one slot with attachments of
// 4 and 10 vertices and another with 6 give 10 + 6 = 16.
size_t SkeletonData::MaxVertexCount() const {
    size_t total = 0;
    for (const SlotData& s : slots) {
        size_t most = 0;
        for (const Attachment& a : s.attachments) most = std::max(most, a.VertexCount());
        total += most;
    }
    return total;
}

// Measures every attachment, not just those shown in the setup pose. Returns 0 when setupWorld is
// out of step with bones, since bone indices are used on it directly.
float SkeletonData::SetupReach() const {
    float reach = 0;
    if (setupWorld.size() != bones.size()) return reach;
    for (const SlotData& s : slots) {
        const Affine2& bone = setupWorld[static_cast<size_t>(s.bone)];
        for (const Attachment& a : s.attachments) {
            if (a.type == AttachmentType::Sprite) {
                for (const glm::vec2& c : a.corners) reach = std::max(reach, glm::length(bone.Apply(c)));
                continue;
            }
            // Writing the bound as v + 1 keeps an empty influenceStart from wrapping size() - 1
            // around.
            for (size_t v = 0; v + 1 < a.influenceStart.size(); ++v) {
                glm::vec2 p(0.0f);
                for (uint32_t k = a.influenceStart[v]; k < a.influenceStart[v + 1]; ++k) {
                    const VertexInfluence& inf = a.influences[k];
                    p += setupWorld[static_cast<size_t>(inf.bone)].Apply(inf.local) * inf.weight;
                }
                reach = std::max(reach, glm::length(p) + a.outlineWidth);
            }
        }
    }
    return reach;
}

std::shared_ptr<SkeletonData> SkeletonData::LoadResource(const std::string& path) {
    auto file = Resources::Locate(path, {".json"});
    auto text = file ? Resources::ReadText(*file) : std::nullopt;
    if (!text) {
        Log::Warning("Skeleton: no skeleton data '" + path + "' under " + Resources::Root().string() +
                     "; the model draws nothing");
        return nullptr;
    }
    // ordered_json keeps object members in file order, so attachments and animations get their
    // indices in the order the file lists them.
    nlohmann::ordered_json json;
    try {
        json = nlohmann::ordered_json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        Log::Error("Skeleton: " + file->string() + " is not valid JSON (byte " + std::to_string(e.byte) +
                   "); the model draws nothing");
        return nullptr;
    }
    std::string error;
    auto data = ParseSkeletonJson(json, path, file->string(), error);
    if (!data) Log::Error("Skeleton: " + error + "; the model draws nothing");
    return data;
}

} // namespace Engine
