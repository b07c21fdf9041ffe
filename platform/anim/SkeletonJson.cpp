/*
 * Turns a parsed JSON tree into SkeletonData, checking it strictly and stopping at the first
 * problem. ParseSkeletonJson reads bones, then slots, then animations, and that order matters:
 * slots look up bones by name and need their setup transforms, and timelines look up both bones
 * and slots. The readers share one Reader, which pulls typed values out of the tree and records
 * the first failure with its JSON path. They return false on failure, and that is passed up until
 * the half-built data is dropped. Names of bones, slots and attachments become indices on the way,
 * so playback need not search for them.
 */
#include "platform/anim/SkeletonJson.h"

#include "platform/anim/Triangulate.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace Engine {
namespace {

using Json = nlohmann::ordered_json;

// Carries the JSON path for messages; the first failure wins.
class Reader {
public:
    // Keeps a reference to the caller's error string, which must outlive the Reader.
    Reader(std::string file, std::string& error) : file_(std::move(file)), error_(error) {}

    // Returns false so that a caller can report and leave in one statement. An empty path means
    // the document root and is shown as "/".
    bool Fail(const std::string& path, const std::string& what) {
        if (error_.empty()) error_ = file_ + ": " + (path.empty() ? "/" : path) + ": " + what;
        return false;
    }

    // Rejecting unknown keys turns a misspelt optional key into an error instead of a silently
    // used default. It also establishes that j is an object, which the readers rely on before they
    // ask it for members.
    bool Keys(const Json& j, const std::string& path, std::initializer_list<std::string_view> allowed) {
        if (!j.is_object()) return Fail(path, "expected an object");
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
                return Fail(path + "/" + it.key(), "unknown key");
        return true;
    }

    // A missing optional key succeeds and leaves out untouched, so the caller's initial value
    // serves as the default.
    bool Number(const Json& j, const std::string& key, const std::string& path, float& out, bool required = false) {
        if (!j.contains(key)) return required ? Fail(path, "missing '" + key + "'") : true;
        const Json& v = j[key];
        if (!v.is_number()) return Fail(path + "/" + key, "expected a number");
        out = v.get<float>();
        // A number such as 1e300 is finite as a double but becomes infinite as a float, so the
        // check follows the conversion.
        if (!std::isfinite(out)) return Fail(path + "/" + key, "expected a finite number");
        return true;
    }

    bool String(const Json& j, const std::string& key, const std::string& path, std::string& out,
                bool required = false) {
        if (!j.contains(key)) return required ? Fail(path, "missing '" + key + "'") : true;
        if (!j[key].is_string()) return Fail(path + "/" + key, "expected a string");
        out = j[key].get<std::string>();
        return true;
    }

    // "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0-1.
    bool Color(const Json& v, const std::string& path, glm::vec4& out) {
        if (v.is_string()) {
            const std::string s = v.get<std::string>();
            // The digits are checked before std::stoi sees them, because it would throw on "zz"
            // and read "1g" as 1. "#FF8000" gives 1, 128 / 255 = 0.502, 0 and, having no fourth
            // pair, alpha 1.
            if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
                auto byte = [&](size_t at) {
                    return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
                };
                out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
                return true;
            }
        } else if (v.is_array() && v.size() == 4 &&
                   std::all_of(v.begin(), v.end(), [](const Json& c) { return c.is_number(); })) {
            for (int i = 0; i < 4; ++i) out[i] = v[static_cast<size_t>(i)].get<float>();
            return true;
        }
        return Fail(path, "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
    }

    // A missing key counts as success and keeps the colour already in out; a key that is present
    // must be valid.
    bool OptionalColor(const Json& j, const std::string& key, const std::string& path, glm::vec4& out) {
        return !j.contains(key) || Color(j[key], path + "/" + key, out);
    }

private:
    std::string file_;
    std::string& error_;
};

// Works in two passes: the first checks and stores the bones in file order, the second derives
// their setup transforms from the finished array. An empty array is refused, so bone 0 exists and
// is the root.
bool ReadBones(Reader& r, const Json& bones, SkeletonData& data) {
    if (!bones.is_array() || bones.empty()) return r.Fail("/bones", "expected a non-empty array of bones");
    for (size_t i = 0; i < bones.size(); ++i) {
        const Json& j = bones[i];
        const std::string path = "/bones/" + std::to_string(i);
        if (!r.Keys(j, path, {"name", "parent", "length", "x", "y", "rotation", "scaleX", "scaleY"})) return false;
        BoneData b;
        std::string parent;
        if (!r.String(j, "name", path, b.name, true) || !r.String(j, "parent", path, parent)) return false;
        if (b.name.empty()) return r.Fail(path + "/name", "a bone needs a name");
        if (data.FindBone(b.name) >= 0) return r.Fail(path + "/name", "a second bone named '" + b.name + "'");
        if (!parent.empty()) {
            // The search sees only the bones already stored, so a parent listed later, or a bone
            // naming itself, is reported as unknown. This keeps every parent index below its
            // child's and rules out cycles.
            b.parent = data.FindBone(parent);
            if (b.parent < 0)
                return r.Fail(path + "/parent", "no bone named '" + parent + "' before this one (parents come first)");
        } else if (i > 0) {
            return r.Fail(path, "only the first bone may be without a parent");
        }
        if (!r.Number(j, "length", path, b.length) || !r.Number(j, "x", path, b.position.x) ||
            !r.Number(j, "y", path, b.position.y) || !r.Number(j, "rotation", path, b.rotation) ||
            !r.Number(j, "scaleX", path, b.scale.x) || !r.Number(j, "scaleY", path, b.scale.y))
            return false;
        data.bones.push_back(std::move(b));
    }
    // Setup transforms in model space, needed to place skinned vertices.
    data.setupWorld.resize(data.bones.size());
    // One forward pass is enough because a parent's transform is ready before its children need
    // it. Without rotation or scaling, a root at (0, 10) and a child at (5, 0) put the child at
    // (5, 10) in model space.
    for (size_t i = 0; i < data.bones.size(); ++i) {
        const BoneData& b = data.bones[i];
        const Affine2 local = Affine2::FromTRS(b.position, b.rotation, b.scale);
        data.setupWorld[i] = b.parent < 0 ? local : data.setupWorld[static_cast<size_t>(b.parent)] * local;
    }
    return true;
}

// Vertices are given in the slot bone's space, skinned or not. The method fills influences and
// influenceStart in step, then triangulates the fill. data must already hold its bones and
// setupWorld, since slotBone and the bones named in the skin index into them.
bool ReadPolygon(Reader& r, const Json& j, const std::string& path, const SkeletonData& data, int slotBone,
                 Attachment& a) {
    if (!r.Keys(j, path, {"type", "vertices", "fill", "outline", "outlineWidth", "closed", "skin"})) return false;
    const Json* verts = j.contains("vertices") ? &j["vertices"] : nullptr;
    if (!verts || !verts->is_array() || verts->size() < 4 || verts->size() % 2 != 0 ||
        !std::all_of(verts->begin(), verts->end(), [](const Json& v) { return v.is_number(); }))
        return r.Fail(path + "/vertices", "expected an even-length array of at least 2 points [x0, y0, x1, y1, ...]");
    if (j.contains("closed")) {
        if (!j["closed"].is_boolean()) return r.Fail(path + "/closed", "expected true or false");
        a.closed = j["closed"].get<bool>();
    }
    // The default fill depends on closed, so closed is read first: a closed polygon is white
    // unless the file says otherwise, an open one is transparent.
    a.fill = a.closed ? glm::vec4(1.0f) : glm::vec4(0.0f);
    if (!r.OptionalColor(j, "fill", path, a.fill) || !r.OptionalColor(j, "outline", path, a.outline) ||
        !r.Number(j, "outlineWidth", path, a.outlineWidth))
        return false;
    if (a.outlineWidth < 0) return r.Fail(path + "/outlineWidth", "must not be negative");
    const size_t count = verts->size() / 2;
    if (a.closed && count < 3) return r.Fail(path + "/vertices", "a closed polygon needs at least 3 points");

    std::vector<glm::vec2> points(count);
    for (size_t i = 0; i < count; ++i) points[i] = {(*verts)[2 * i].get<float>(), (*verts)[2 * i + 1].get<float>()};

    const Affine2& slotWorld = data.setupWorld[static_cast<size_t>(slotBone)];
    a.influenceStart.reserve(count + 1);
    if (j.contains("skin")) {
        const Json& skin = j["skin"];
        if (!skin.is_array() || skin.size() != count)
            return r.Fail(path + "/skin", "expected one entry per vertex (" + std::to_string(count) + ")");
        for (size_t i = 0; i < count; ++i) {
            const Json& e = skin[i];
            const std::string ep = path + "/skin/" + std::to_string(i);
            if (!e.is_array() || e.empty() || e.size() % 2 != 0)
                return r.Fail(ep, "expected [bone, weight, bone, weight, ...]");
            // Marks where this vertex's influences begin, before any are added. The weight loop
            // below starts from the same value, so it rescales this vertex's weights and no
            // others.
            a.influenceStart.push_back(static_cast<uint32_t>(a.influences.size()));
            float total = 0;
            // The vertex goes from the slot bone's space to model space once, then into each
            // influencing bone's space through the inverse of that bone's setup transform. In the
            // setup pose the weighted bones therefore bring it back to this same model position.
            const glm::vec2 model = slotWorld.Apply(points[i]);
            for (size_t k = 0; k < e.size(); k += 2) {
                if (!e[k].is_string() || !e[k + 1].is_number())
                    return r.Fail(ep, "expected [bone, weight, bone, weight, ...]");
                const int bone = data.FindBone(e[k].get<std::string>());
                if (bone < 0) return r.Fail(ep, "no bone named '" + e[k].get<std::string>() + "'");
                const float w = e[k + 1].get<float>();
                if (w < 0) return r.Fail(ep, "weights must not be negative");
                total += w;
                a.influences.push_back({bone, data.setupWorld[static_cast<size_t>(bone)].Inverse().Apply(model), w});
            }
            if (total <= 0) return r.Fail(ep, "weights sum to zero");
            // Weights need not sum to 1 in the file: 3 and 1 become 0.75 and 0.25. The zero-sum
            // check above keeps this from dividing by zero.
            for (size_t k = a.influenceStart.back(); k < a.influences.size(); ++k) a.influences[k].weight /= total;
        }
    } else {
        for (size_t i = 0; i < count; ++i) {
            a.influenceStart.push_back(static_cast<uint32_t>(a.influences.size()));
            a.influences.push_back({slotBone, points[i], 1.0f});
        }
    }
    // Closes the last vertex's range, so influenceStart has one more entry than there are
    // vertices. Three unskinned vertices give 0, 1, 2, 3; three with 2, 1 and 2 influences give 0,
    // 2, 3, 5.
    a.influenceStart.push_back(static_cast<uint32_t>(a.influences.size()));
    // Triangles are needed only for a visible fill, so an open polyline or a closed polygon with
    // fill alpha 0 skips this step and is not held to the distinct-points rule.
    if (a.closed && a.fill.a > 0 && !TriangulatePolygon(points, a.triangles))
        return r.Fail(path + "/vertices", "the outline has fewer than 3 distinct points");
    return true;
}

// Bakes position, rotation and size into four corners in the slot bone's space, so those values
// are not kept. The colour goes into fill, which sprites and polygons share. Without "uv" the
// sprite keeps the default coordinates and shows the whole texture.
bool ReadSprite(Reader& r, const Json& j, const std::string& path, Attachment& a) {
    if (!r.Keys(j, path, {"type", "texture", "x", "y", "rotation", "width", "height", "uv", "color"})) return false;
    glm::vec2 center(0.0f), size(1.0f);
    float rotation = 0;
    if (!r.String(j, "texture", path, a.texture, true) || !r.Number(j, "x", path, center.x) ||
        !r.Number(j, "y", path, center.y) || !r.Number(j, "rotation", path, rotation) ||
        !r.Number(j, "width", path, size.x, true) || !r.Number(j, "height", path, size.y, true) ||
        !r.OptionalColor(j, "color", path, a.fill))
        return false;
    if (j.contains("uv")) {
        const Json& uv = j["uv"];
        if (!uv.is_array() || uv.size() != 4 ||
            !std::all_of(uv.begin(), uv.end(), [](const Json& v) { return v.is_number(); }))
            return r.Fail(path + "/uv", "expected [u0, v0, u1, v1]");
        a.uv = {uv[0].get<float>(), uv[1].get<float>(), uv[2].get<float>(), uv[3].get<float>()};
    }
    // The size enters through the half extents, so the transform itself keeps scale 1. A 4 by 2
    // sprite centred on (10, 0) without rotation gets the corners (8, -1), (12, -1), (12, 1) and
    // (8, 1).
    const Affine2 m = Affine2::FromTRS(center, rotation, glm::vec2(1.0f));
    const glm::vec2 h = size * 0.5f;
    a.corners[0] = m.Apply({-h.x, -h.y});
    a.corners[1] = m.Apply({h.x, -h.y});
    a.corners[2] = m.Apply({h.x, h.y});
    a.corners[3] = m.Apply({-h.x, h.y});
    return true;
}

bool ReadSlots(Reader& r, const Json& slots, SkeletonData& data) {
    if (!slots.is_array()) return r.Fail("/slots", "expected an array of slots");
    for (size_t i = 0; i < slots.size(); ++i) {
        const Json& j = slots[i];
        const std::string path = "/slots/" + std::to_string(i);
        if (!r.Keys(j, path, {"name", "bone", "color", "attachment", "attachments"})) return false;
        SlotData s;
        std::string bone, attachment;
        if (!r.String(j, "name", path, s.name, true) || !r.String(j, "bone", path, bone, true) ||
            !r.String(j, "attachment", path, attachment) || !r.OptionalColor(j, "color", path, s.color))
            return false;
        if (data.FindSlot(s.name) >= 0) return r.Fail(path + "/name", "a second slot named '" + s.name + "'");
        // Resolved before the attachments are read, because ReadPolygon needs the bone's index to
        // place the vertices.
        s.bone = data.FindBone(bone);
        if (s.bone < 0) return r.Fail(path + "/bone", "no bone named '" + bone + "'");
        if (j.contains("attachments")) {
            const Json& atts = j["attachments"];
            if (!atts.is_object()) return r.Fail(path + "/attachments", "expected an object of named attachments");
            for (auto it = atts.begin(); it != atts.end(); ++it) {
                const std::string ap = path + "/attachments/" + it.key();
                Attachment a;
                a.name = it.key();
                // The type is read ahead of the attachment's other keys because it decides which
                // keys are allowed; leaving it out means a polygon.
                std::string type = "polygon";
                if (!it->is_object()) return r.Fail(ap, "expected an object");
                if (!r.String(*it, "type", ap, type)) return false;
                if (type == "polygon") {
                    if (!ReadPolygon(r, *it, ap, data, s.bone, a)) return false;
                } else if (type == "sprite") {
                    a.type = AttachmentType::Sprite;
                    if (!ReadSprite(r, *it, ap, a)) return false;
                } else {
                    return r.Fail(ap + "/type", "unknown attachment type '" + type + "' (polygon or sprite)");
                }
                s.attachments.push_back(std::move(a));
            }
        }
        // Looked up only now that the attachments are in place. A missing or empty name leaves the
        // index at -1, so the slot shows nothing in the setup pose.
        if (!attachment.empty()) {
            s.attachment = s.FindAttachment(attachment);
            if (s.attachment < 0)
                return r.Fail(path + "/attachment", "the slot has no attachment named '" + attachment + "'");
        }
        data.slots.push_back(std::move(s));
    }
    return true;
}

// Keys of one timeline: [{"time": t, <value keys>, "curve": "..."}], times ascending.
template <class ReadValues>
bool ReadKeys(Reader& r, const Json& keys, const std::string& path, Timeline& tl,
              std::initializer_list<std::string_view> valueKeys, ReadValues&& readValues) {
    // The caller sets tl.property before the call, because the curve rule at the end of the loop
    // depends on it. readValues fills in the floats of one key, four at most, and returns false
    // once it has reported a problem.
    if (!keys.is_array() || keys.empty()) return r.Fail(path, "expected a non-empty array of keys");
    const int n = tl.ValueCount();
    for (size_t k = 0; k < keys.size(); ++k) {
        const Json& key = keys[k];
        const std::string kp = path + "/" + std::to_string(k);
        if (!key.is_object()) return r.Fail(kp, "expected a key object");
        // Done here and not through Keys, because the allowed set is the caller's value keys plus
        // "time" and "curve".
        for (auto it = key.begin(); it != key.end(); ++it)
            if (it.key() != "time" && it.key() != "curve" &&
                std::find(valueKeys.begin(), valueKeys.end(), it.key()) == valueKeys.end())
                return r.Fail(kp + "/" + it.key(), "unknown key");
        float time = 0;
        if (!r.Number(key, "time", kp, time)) return false;
        if (time < 0) return r.Fail(kp + "/time", "must not be negative");
        // Equal times pass, so 0.5 may follow 0.5, while 0.4 after 0.5 fails. A key without a time
        // counts as 0, which is accepted only while the keys before it are at 0 too.
        if (!tl.times.empty() && time < tl.times.back()) return r.Fail(kp + "/time", "keys must be in time order");
        CurveType curve = CurveType::Linear;
        if (key.contains("curve")) {
            // A value that is not a string ends up as nullopt, just like an unknown curve name, so
            // both lead to the message below.
            const auto parsed =
                key["curve"].is_string() ? ParseCurveType(key["curve"].get<std::string>()) : std::nullopt;
            if (!parsed) return r.Fail(kp + "/curve", "expected linear, stepped, easeIn, easeOut or easeInOut");
            curve = *parsed;
        }
        float values[4] = {0, 0, 0, 0};
        if (!readValues(key, kp, values)) return false;
        tl.times.push_back(time);
        // Attachment values are indices, and blending them could name an unrelated attachment:
        // halfway between 0 and 2 lies 1. A curve given in the file is still checked but has no
        // effect on such a timeline.
        tl.curves.push_back(tl.property == TimelineProperty::SlotAttachment ? CurveType::Stepped : curve);
        // Appends only the n floats this property uses, so the values of key k start at k * n.
        tl.values.insert(tl.values.end(), values, values + n);
    }
    return true;
}

// The bones and slots in data must be complete, since timeline targets are looked up there.
// Timelines are appended bones first, then slots, then the model colour, whatever order the file
// has these sections in.
bool ReadAnimation(Reader& r, const Json& j, const std::string& path, const SkeletonData& data, Animation& anim) {
    if (!r.Keys(j, path, {"duration", "bones", "slots", "color"})) return false;
    // -1 stands for no duration given; the length is then taken from the last key.
    float duration = -1;
    if (!r.Number(j, "duration", path, duration)) return false;
    if (j.contains("bones")) {
        const Json& bones = j["bones"];
        if (!bones.is_object()) return r.Fail(path + "/bones", "expected an object of bone names");
        for (auto it = bones.begin(); it != bones.end(); ++it) {
            const std::string bp = path + "/bones/" + it.key();
            const int bone = data.FindBone(it.key());
            if (bone < 0) return r.Fail(bp, "no bone named '" + it.key() + "'");
            if (!r.Keys(*it, bp, {"rotate", "translate", "scale"})) return false;
            for (auto tt = it->begin(); tt != it->end(); ++tt) {
                Timeline tl;
                tl.target = bone;
                const std::string tp = bp + "/" + tt.key();
                bool ok;
                if (tt.key() == "rotate") {
                    tl.property = TimelineProperty::BoneRotate;
                    ok = ReadKeys(r, *tt, tp, tl, {"angle"}, [&](const Json& k, const std::string& kp, float* v) {
                        return r.Number(k, "angle", kp, v[0], true);
                    });
                } else {
                    // The key check above lets only rotate, translate and scale through, so this
                    // branch sees one of the last two.
                    const bool scale = tt.key() == "scale";
                    tl.property = scale ? TimelineProperty::BoneScale : TimelineProperty::BoneTranslate;
                    ok = ReadKeys(r, *tt, tp, tl, {"x", "y"}, [&](const Json& k, const std::string& kp, float* v) {
                        // An axis left out of a key defaults to 1 for a scale and 0 for a
                        // translation, so a key with only x = 2 gives (2, 1) or (2, 0). A default
                        // of 0 for scale would flatten the bone along the missing axis.
                        v[0] = v[1] = scale ? 1.0f : 0.0f;
                        return r.Number(k, "x", kp, v[0]) && r.Number(k, "y", kp, v[1]);
                    });
                }
                if (!ok) return false;
                anim.timelines.push_back(std::move(tl));
            }
        }
    }
    if (j.contains("slots")) {
        const Json& slots = j["slots"];
        if (!slots.is_object()) return r.Fail(path + "/slots", "expected an object of slot names");
        for (auto it = slots.begin(); it != slots.end(); ++it) {
            const std::string sp = path + "/slots/" + it.key();
            const int slot = data.FindSlot(it.key());
            if (slot < 0) return r.Fail(sp, "no slot named '" + it.key() + "'");
            if (!r.Keys(*it, sp, {"color", "attachment"})) return false;
            // Attachment names in the keys are resolved against this slot alone, so two slots may
            // use the same name for different attachments.
            const SlotData& sd = data.slots[static_cast<size_t>(slot)];
            for (auto tt = it->begin(); tt != it->end(); ++tt) {
                Timeline tl;
                tl.target = slot;
                const std::string tp = sp + "/" + tt.key();
                bool ok;
                if (tt.key() == "color") {
                    tl.property = TimelineProperty::SlotColor;
                    ok = ReadKeys(r, *tt, tp, tl, {"color"}, [&](const Json& k, const std::string& kp, float* v) {
                        glm::vec4 c(1.0f);
                        if (!k.contains("color")) return r.Fail(kp, "missing 'color'");
                        if (!r.Color(k["color"], kp + "/color", c)) return false;
                        for (int i = 0; i < 4; ++i) v[i] = c[i];
                        return true;
                    });
                } else {
                    tl.property = TimelineProperty::SlotAttachment;
                    ok = ReadKeys(r, *tt, tp, tl, {"name"}, [&](const Json& k, const std::string& kp, float* v) {
                        // A missing name is refused and not read as null, so hiding a slot has to
                        // be written out.
                        if (!k.contains("name") || (!k["name"].is_null() && !k["name"].is_string()))
                            return r.Fail(kp, "expected 'name': an attachment name or null");
                        if (k["name"].is_null()) {
                            // The same index SlotData uses for showing nothing.
                            v[0] = -1;
                            return true;
                        }
                        const int a = sd.FindAttachment(k["name"].get<std::string>());
                        if (a < 0)
                            return r.Fail(kp + "/name", "slot '" + sd.name + "' has no attachment '" +
                                                            k["name"].get<std::string>() + "'");
                        v[0] = static_cast<float>(a);
                        return true;
                    });
                }
                if (!ok) return false;
                anim.timelines.push_back(std::move(tl));
            }
        }
    }
    if (j.contains("color")) {
        // No target is set, because this colour belongs to the whole model and not to a bone or
        // slot.
        Timeline tl;
        tl.property = TimelineProperty::ModelColor;
        if (!ReadKeys(r, j["color"], path + "/color", tl, {"color"},
                      [&](const Json& k, const std::string& kp, float* v) {
                          glm::vec4 c(1.0f);
                          if (!k.contains("color")) return r.Fail(kp, "missing 'color'");
                          if (!r.Color(k["color"], kp + "/color", c)) return false;
                          for (int i = 0; i < 4; ++i) v[i] = c[i];
                          return true;
                      }))
            return false;
        anim.timelines.push_back(std::move(tl));
    }
    // back() has an element to return because ReadKeys refuses an empty key array. An animation
    // without timelines leaves last at 0.
    float last = 0;
    for (const Timeline& tl : anim.timelines) last = std::max(last, tl.times.back());
    // Timelines ending at 0.8 and 1.2 give a length of 1.2 when no duration is set. A duration of
    // 2 is kept, and one of 1 is refused because the last key would lie beyond the end.
    if (duration >= 0 && duration < last) return r.Fail(path + "/duration", "shorter than its last key");
    anim.duration = duration >= 0 ? duration : last;
    return true;
}

} // namespace

// On failure returns null with one message in error, and the partly filled data is released with
// its shared_ptr. On success error is empty.
std::shared_ptr<SkeletonData> ParseSkeletonJson(const Json& json, const std::string& name, const std::string& file,
                                                std::string& error) {
    // Fail writes only into an empty string, so text left over from an earlier call would hide the
    // new message.
    error.clear();
    Reader r(file, error);
    auto data = std::make_shared<SkeletonData>();
    data->name = name;
    if (!r.Keys(json, "", {"meta", "bones", "slots", "animations"})) return nullptr;
    if (!json.contains("bones")) {
        r.Fail("", "missing 'bones'");
        return nullptr;
    }
    if (!ReadBones(r, json["bones"], *data)) return nullptr;
    // Slots and animations may both be left out; a skeleton of bones alone is valid.
    if (json.contains("slots") && !ReadSlots(r, json["slots"], *data)) return nullptr;
    if (json.contains("animations")) {
        const Json& anims = json["animations"];
        if (!anims.is_object()) {
            r.Fail("/animations", "expected an object of named animations");
            return nullptr;
        }
        // Animations are stored in file order, which is also the order AnimationNames lists them
        // in.
        for (auto it = anims.begin(); it != anims.end(); ++it) {
            Animation anim;
            anim.name = it.key();
            if (!ReadAnimation(r, *it, "/animations/" + it.key(), *data, anim)) return nullptr;
            data->animations.push_back(std::move(anim));
        }
    }
    return data;
}

} // namespace Engine
