/*
 * Collects bones, slots with their shapes, and animations in model space, then writes them out as
 * one skeleton JSON object. A parent bone must be added before its children, and a bone before the
 * shapes on it, because both lookups throw on an unknown name. Slots, parents and skins refer to
 * bones by their index in the bone list, so that list only grows. Animations are filled through
 * returned references, and their targets are exported without a check against the bones and slots.
 * Scaling, conversion to bone space and skin weighting all wait until export, which leaves the rig
 * unchanged.
 */
#include "tools/models/Rig.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace Tools {
namespace {

using Json = nlohmann::ordered_json;

// Rounded to 4 decimals: stable, small files.
double R(float v) { return std::round(static_cast<double>(v) * 10000.0) / 10000.0; }

// Clamping keeps each channel at two hex digits, so the text is 9 characters and fits the buffer.
// For example, 0.5 gives 127.5, rounds to 128 and prints as 80.
std::string HexColor(glm::vec4 c) {
    auto b = [](float f) { return static_cast<int>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", b(c.r), b(c.g), b(c.b), b(c.a));
    return buf;
}

// Projects the point onto the segment and clamps to its ends. A bone whose tip equals its position
// has no direction, so t stays 0 and the result is the distance to that point instead of a
// division by zero.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 1e-12f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

} // namespace

// The reference points into the vector, so finish filling one timeline before adding the next,
// which may reallocate.
RigTimeline& RigAnimation::Add(std::string kind, std::string target) {
    timelines.push_back({std::move(kind), std::move(target), {}});
    return timelines.back();
}

// Names are unique because every later lookup goes by name. An empty parent makes a root with
// index -1; since a named parent must already exist, parents always precede their children in the
// exported array.
int Rig::Bone(const std::string& name, const std::string& parent, glm::vec2 pos, glm::vec2 tip) {
    if (FindBone(name) >= 0) throw std::runtime_error("second bone " + name);
    const int p = parent.empty() ? -1 : FindBone(parent);
    if (!parent.empty() && p < 0) throw std::runtime_error("no parent bone " + parent);
    bones_.push_back({name, p, pos, tip});
    return static_cast<int>(bones_.size()) - 1;
}

int Rig::FindBone(const std::string& name) const {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool Rig::HasSlot(const std::string& slot) const {
    return std::any_of(slots_.begin(), slots_.end(), [&](const RigSlot& s) { return s.name == slot; });
}

// The bone is looked up on every call, but it is stored only when the slot is created; later
// shapes of that slot are exported relative to the first bone.
void Rig::Shape(const std::string& slot, const std::string& boneName, RigShape shape) {
    const int b = FindBone(boneName);
    if (b < 0) throw std::runtime_error("no bone " + boneName + " for slot " + slot);
    auto it = std::find_if(slots_.begin(), slots_.end(), [&](const RigSlot& s) { return s.name == slot; });
    if (it == slots_.end()) {
        slots_.push_back({slot, b, shape.name, {}});
        it = slots_.end() - 1;
    }
    it->shapes.push_back(std::move(shape));
}

// As with timelines, the reference holds only until the next animation is added. A repeated name
// is not rejected here, and at export the later one replaces the earlier.
RigAnimation& Rig::Animation(const std::string& name, float duration) {
    animations_.push_back({name, duration, {}});
    return animations_.back();
}

Json Rig::ToJson(float scale, const Json& meta) const {
    Json out;
    out["meta"] = meta;
    Json bones = Json::array();
    for (const RigBone& b : bones_) {
        Json j;
        j["name"] = b.name;
        // Setup bones carry no rotation, so the local position is a plain difference: a bone at
        // (3, 5) under a parent at (1, 4) is written as (2, 1) times the scale.
        const glm::vec2 rel = b.parent < 0 ? b.pos : b.pos - bones_[static_cast<size_t>(b.parent)].pos;
        if (b.parent >= 0) j["parent"] = bones_[static_cast<size_t>(b.parent)].name;
        j["length"] = R(glm::length(b.tip - b.pos) * scale);
        j["x"] = R(rel.x * scale);
        j["y"] = R(rel.y * scale);
        bones.push_back(j);
    }
    out["bones"] = bones;
    Json slots = Json::array();
    for (const RigSlot& s : slots_) {
        Json j;
        j["name"] = s.name;
        j["bone"] = bones_[static_cast<size_t>(s.bone)].name;
        if (!s.initial.empty()) j["attachment"] = s.initial;
        Json atts = Json::object();
        const glm::vec2 origin = bones_[static_cast<size_t>(s.bone)].pos;
        for (const RigShape& sh : s.shapes) {
            Json a;
            a["type"] = "polygon";
            Json v = Json::array();
            for (glm::vec2 p : sh.points) {
                v.push_back(R((p.x - origin.x) * scale));
                v.push_back(R((p.y - origin.y) * scale));
            }
            a["vertices"] = v;
            if (!sh.closed) a["closed"] = false;
            if (sh.closed) a["fill"] = HexColor(sh.fill);
            if (sh.width > 0 && sh.outline.a > 0) {
                a["outline"] = HexColor(sh.outline);
                a["outlineWidth"] = R(sh.width * scale);
            }
            if (!sh.skin.empty()) {
                // Inverse-distance weights to the chain's segments, the two nearest kept.
                Json skin = Json::array();
                for (glm::vec2 p : sh.points) {
                    std::vector<std::pair<float, int>> w;
                    for (int bi : sh.skin) {
                        const RigBone& b = bones_[static_cast<size_t>(bi)];
                        const float d = SegmentDistance(p, b.pos, b.tip);
                        // The 0.02 keeps the weight finite for a point lying on the bone, and the
                        // fourth power makes the nearest bone dominate. Distances 0.08 and 0.18
                        // give 10000 and 625, which normalise to 0.9412 and 0.0588.
                        w.push_back({1.0f / std::pow(d + 0.02f, 4.0f), bi});
                    }
                    std::sort(w.begin(), w.end(), [](auto& x, auto& y) { return x.first > y.first; });
                    if (w.size() > 2) w.resize(2);
                    // Summed after the cut to two, so the kept weights add up to 1 apart from
                    // rounding; a chain of one bone gets weight 1.
                    float total = 0;
                    for (auto& e : w) total += e.first;
                    Json e = Json::array();
                    for (auto& [weight, bi] : w) {
                        e.push_back(bones_[static_cast<size_t>(bi)].name);
                        e.push_back(R(weight / total));
                    }
                    skin.push_back(e);
                }
                a["skin"] = skin;
            }
            atts[sh.name] = a;
        }
        j["attachments"] = atts;
        slots.push_back(j);
    }
    out["slots"] = slots;
    Json anims = Json::object();
    for (const RigAnimation& an : animations_) {
        Json a;
        a["duration"] = R(an.duration);
        Json bonesJ = Json::object(), slotsJ = Json::object(), model = Json::array();
        for (const RigTimeline& tl : an.timelines) {
            Json keys = Json::array();
            for (const RigKey& k : tl.keys) {
                Json kj;
                kj["time"] = R(k.time);
                if (tl.kind == "rotate")
                    kj["angle"] = R(k.v[0]);
                else if (tl.kind == "translate") {
                    // Translations are lengths and follow the export scale; angles and scale
                    // factors do not.
                    kj["x"] = R(k.v[0] * scale);
                    kj["y"] = R(k.v[1] * scale);
                } else if (tl.kind == "scale") {
                    kj["x"] = R(k.v[0]);
                    kj["y"] = R(k.v[1]);
                } else if (tl.kind == "color" || tl.kind == "model") {
                    kj["color"] = HexColor({k.v[0], k.v[1], k.v[2], k.v[3]});
                } else if (tl.kind == "attachment") {
                    // A null name stands for showing no attachment, as opposed to a key that names
                    // one.
                    kj["name"] = k.none ? Json() : Json(k.name);
                }
                if (k.curve != "linear" && tl.kind != "attachment") kj["curve"] = k.curve;
                keys.push_back(kj);
            }
            if (tl.kind == "rotate" || tl.kind == "translate" || tl.kind == "scale") {
                bonesJ[tl.target][tl.kind] = keys;
            } else if (tl.kind == "color" || tl.kind == "attachment") {
                slotsJ[tl.target][tl.kind] = keys;
            } else {
                // The model colour has no target, so it becomes the animation's own "color" entry,
                // and a second such timeline would replace the first.
                model = keys;
            }
        }
        if (!bonesJ.empty()) a["bones"] = bonesJ;
        if (!slotsJ.empty()) a["slots"] = slotsJ;
        if (!model.empty()) a["color"] = model;
        anims[an.name] = a;
    }
    out["animations"] = anims;
    return out;
}

} // namespace Tools
