/*
 * Reads and writes animator clips as JSON and works out how long a clip lasts. Reading is strict:
 * an unknown key, a missing required one or a wrong type fails with a message through the context.
 * A clip is built in a local and moved to the caller only when all of it has been read, so a
 * failure leaves the caller's clip as it was. Each track's property is read before its values,
 * because it decides their form.
 */
#include "platform/ui/AnimatorClip.h"

#include <algorithm>
#include <set>

namespace Engine {
namespace {

struct PropertyName {
    AnimatedProperty property;
    const char* name;
};
// Used for both reading and writing, so one row gives a property its name in both directions. The
// error text in ReadTrack lists the names separately and has to be kept in step.
constexpr PropertyName kProperties[] = {
    {AnimatedProperty::Scale, "scale"},
    {AnimatedProperty::LocalPosition, "localPosition"},
    {AnimatedProperty::AnchoredPosition, "anchoredPosition"},
    {AnimatedProperty::Rotation, "rotation"},
    {AnimatedProperty::Alpha, "alpha"},
};

const char* NameOf(AnimatedProperty p) {
    for (const auto& e : kProperties)
        if (e.property == p) return e.name;
    return "?";
}

bool ReadValue(const Json& j, AnimatedProperty p, glm::vec3& out, FieldReadContext& ctx) {
    if (p == AnimatedProperty::Alpha) {
        if (!j.is_number()) return ctx.Fail("expected a number for alpha, got " + j.dump());
        // Alpha travels in x alone, which is where the Animator takes it from: 0.5 becomes (0.5,
        // 0, 0).
        out = glm::vec3(j.get<float>(), 0, 0);
        return true;
    }
    if (!j.is_array() || j.size() < 2 || j.size() > 3)
        return ctx.Fail("expected an array of 2 or 3 numbers, got " + j.dump());
    // Supplies z when only two numbers are given: scale [0.6, 0.6] becomes (0.6, 0.6, 1), so depth
    // is not flattened, while position [10, 20] becomes (10, 20, 0).
    glm::vec3 v(p == AnimatedProperty::Scale ? 1.0f : 0.0f);
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return ctx.Fail("expected numbers, got " + j.dump());
        v[static_cast<int>(i)] = j[i].get<float>();
    }
    out = v;
    return true;
}

Json WriteValue(AnimatedProperty p, const glm::vec3& v) {
    if (p == AnimatedProperty::Alpha) return v.x;
    // Three numbers are written even if two were read; the filled-in z is spelled out.
    return Json::array({v.x, v.y, v.z});
}

bool ReadSeconds(const Json& track, const char* key, float& out, FieldReadContext& ctx) {
    auto it = track.find(key);
    // An absent key is no error and keeps the default already in out: 0 for the delay, 0.25 for
    // the duration.
    if (it == track.end()) return true;
    if (!it->is_number() || it->get<float>() < 0)
        return ctx.Fail(std::string(key) + " must be seconds >= 0, got " + it->dump());
    out = it->get<float>();
    return true;
}

bool ReadTrack(const Json& j, AnimatorTrack& t, FieldReadContext& ctx) {
    static const std::set<std::string, std::less<>> keys = {"target", "property", "to",  "from",
                                                            "delay",  "duration", "ease"};
    if (!j.is_object()) return ctx.Fail("a track is an object, got " + std::string(JsonTypeName(j)));
    // Rejecting unknown keys keeps a misspelt optional key, such as "dely", from quietly leaving
    // its default in force.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!keys.contains(it.key()))
            return ctx.Fail("unknown track key \"" + it.key() +
                            "\" (a track has target, property, to, from, delay, duration, ease)");
    if (auto it = j.find("target"); it != j.end()) {
        if (!it->is_string()) return ctx.Fail("target must be an object path");
        t.target = it->get<std::string>();
    }
    auto prop = j.find("property");
    if (prop == j.end() || !prop->is_string()) return ctx.Fail("a track needs a property name");
    bool known = false;
    for (const auto& e : kProperties)
        if (*prop == e.name) {
            t.property = e.property;
            known = true;
        }
    if (!known)
        return ctx.Fail("unknown property " + prop->dump() +
                        " (scale, localPosition, anchoredPosition, rotation, alpha)");
    auto to = j.find("to");
    if (to == j.end()) return ctx.Fail("a track needs \"to\"");
    if (!ReadValue(*to, t.property, t.to, ctx)) return false;
    if (auto from = j.find("from"); from != j.end()) {
        if (!ReadValue(*from, t.property, t.from, ctx)) return false;
        // Recorded separately because a zero vector is a valid start and could not stand for "none
        // given".
        t.hasFrom = true;
    }
    if (!ReadSeconds(j, "delay", t.delay, ctx) || !ReadSeconds(j, "duration", t.duration, ctx)) return false;
    if (auto e = j.find("ease"); e != j.end()) {
        bool found = false;
        for (Ease ease : AllEases())
            if (e->is_string() && e->get<std::string>() == EaseName(ease)) {
                t.ease = ease;
                found = true;
            }
        if (!found) return ctx.Fail("unknown ease " + e->dump());
    }
    return true;
}

} // namespace

float AnimatorClip::Length() const {
    // An explicit 0 counts as set and ends the clip at once; only a negative length falls through
    // to the tracks.
    if (length >= 0) return length;
    float end = 0;
    // The latest end counts, not the sum: tracks of 0.2 + 0.3 s and 0 + 0.15 s give 0.5 s. Without
    // tracks the result is 0.
    for (const AnimatorTrack& t : tracks) end = std::max(end, t.delay + t.duration);
    return end;
}

bool FieldCodec<AnimatorClip>::Read(const Json& j, AnimatorClip& out, FieldReadContext& ctx) {
    static const std::set<std::string, std::less<>> keys = {"name", "trigger", "event", "length", "tracks"};
    if (!j.is_object()) return ctx.Fail("a clip is an object, got " + std::string(JsonTypeName(j)));
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!keys.contains(it.key()))
            return ctx.Fail("unknown clip key \"" + it.key() + "\" (a clip has name, trigger, event, length, tracks)");
    AnimatorClip clip;
    // True for an absent key too, leaving the field empty; the checks after the calls decide which
    // fields may stay so.
    auto str = [&](const char* key, std::string& field) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_string()) return ctx.Fail(std::string(key) + " must be a string");
        field = it->get<std::string>();
        return true;
    };
    if (!str("name", clip.name) || !str("trigger", clip.trigger) || !str("event", clip.event)) return false;
    if (clip.name.empty()) return ctx.Fail("a clip needs a name");
    // Must follow the name check, so that the trigger is never empty after a successful read.
    if (clip.trigger.empty()) clip.trigger = clip.name;
    if (auto it = j.find("length"); it != j.end()) {
        if (!it->is_number() || it->get<float>() < 0) return ctx.Fail("length must be seconds >= 0");
        clip.length = it->get<float>();
    }
    if (auto it = j.find("tracks"); it != j.end()) {
        if (!it->is_array()) return ctx.Fail("tracks must be an array");
        const std::string base = ctx.jsonPath;
        for (size_t i = 0; i < it->size(); ++i) {
            // Extends the path with the track's index, so that an error inside the third track is
            // placed at "/tracks/2". It is rebuilt from base each time and restored after the
            // loop.
            ctx.jsonPath = base + "/tracks/" + std::to_string(i);
            AnimatorTrack t;
            if (!ReadTrack((*it)[i], t, ctx)) return false;
            clip.tracks.push_back(std::move(t));
        }
        ctx.jsonPath = base;
    }
    out = std::move(clip);
    return true;
}

Json FieldCodec<AnimatorClip>::Write(const AnimatorClip& v, FieldWriteContext&) {
    Json j = {{"name", v.name}, {"trigger", v.trigger}};
    if (!v.event.empty()) j["event"] = v.event;
    // A negative length means "not set" and must be left out, since Read rejects negative numbers.
    if (v.length >= 0) j["length"] = v.length;
    Json tracks = Json::array();
    for (const AnimatorTrack& t : v.tracks) {
        Json tj = {{"target", t.target}, {"property", NameOf(t.property)}, {"to", WriteValue(t.property, t.to)}};
        // Left out when not given, so that reading it back does not turn a default zero into a
        // real start value.
        if (t.hasFrom) tj["from"] = WriteValue(t.property, t.from);
        tj["delay"] = t.delay;
        tj["duration"] = t.duration;
        tj["ease"] = std::string(EaseName(t.ease));
        tracks.push_back(std::move(tj));
    }
    j["tracks"] = std::move(tracks);
    return j;
}

} // namespace Engine
