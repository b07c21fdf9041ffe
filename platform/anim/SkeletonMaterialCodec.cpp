/*
 * Converts a material to and from JSON, with a read that either succeeds as a whole or changes
 * nothing in the caller's material. Values other than the plain grayscale number are written by
 * the codec of their own type, and the read hands each key to such a codec. While a key is read,
 * the context's path points at it.
 */
#include "platform/anim/SkeletonMaterialCodec.h"

#include <string>

namespace Engine {

namespace {

// An absent key counts as success and leaves out as it came, which is how defaults survive. On
// failure the path is not restored, so it still points at the failing key.
template <class V>
bool ReadKey(const Json& j, const char* key, V& out, FieldReadContext& ctx) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    const std::string base = ctx.jsonPath;
    ctx.jsonPath = base + "/" + key;
    const bool ok = FieldCodec<V>::Read(*it, out, ctx);
    if (ok) ctx.jsonPath = base;
    return ok;
}

bool ReadSwap(const Json& j, ColorSwap& out, FieldReadContext& ctx) {
    if (!j.is_object()) return ctx.Fail(std::string("expected a colour swap object, got ") + JsonTypeName(j));
    for (const auto& [key, value] : j.items())
        if (key != "from" && key != "to") return ctx.Fail("unknown key '" + key + "' in a colour swap");
    return ReadKey(j, "from", out.from, ctx) && ReadKey(j, "to", out.to, ctx);
}

} // namespace

bool FieldCodec<SkeletonMaterial>::Read(const Json& j, SkeletonMaterial& out, FieldReadContext& ctx) {
    if (!j.is_object()) return ctx.Fail(std::string("expected a material object, got ") + JsonTypeName(j));
    for (const auto& [key, value] : j.items())
        if (key != "grayscale" && key != "tint" && key != "flash" && key != "swaps")
            return ctx.Fail("unknown key '" + key + "' in a material (grayscale, tint, flash, swaps)");
    SkeletonMaterial m;
    if (!ReadKey(j, "grayscale", m.grayscale, ctx) || !ReadKey(j, "tint", m.tint, ctx) ||
        !ReadKey(j, "flash", m.flash, ctx))
        return false;
    if (auto it = j.find("swaps"); it != j.end()) {
        if (!it->is_array())
            return ctx.Fail(std::string("expected an array of colour swaps, got ") + JsonTypeName(*it));
        const std::string base = ctx.jsonPath;
        for (size_t i = 0; i < it->size(); ++i) {
            // Elements carry their index in the path: under /hero, the second swap is read at
            // /hero/swaps/1.
            ctx.jsonPath = base + "/swaps/" + std::to_string(i);
            ColorSwap swap;
            if (!ReadSwap((*it)[i], swap, ctx)) return false;
            m.swaps.push_back(swap);
        }
        ctx.jsonPath = base;
    }
    // Assigned last, so a read that failed above has not touched out.
    out = std::move(m);
    return true;
}

Json FieldCodec<SkeletonMaterial>::Write(const SkeletonMaterial& v, FieldWriteContext& ctx) {
    Json j = Json::object();
    j["grayscale"] = v.grayscale;
    j["tint"] = FieldCodec<glm::vec4>::Write(v.tint, ctx);
    j["flash"] = FieldCodec<glm::vec4>::Write(v.flash, ctx);
    // Starting from an explicit array writes an empty list as [], which Read accepts, rather than
    // null, which it rejects.
    Json swaps = Json::array();
    for (const ColorSwap& s : v.swaps)
        swaps.push_back(
            {{"from", FieldCodec<glm::vec3>::Write(s.from, ctx)}, {"to", FieldCodec<glm::vec3>::Write(s.to, ctx)}});
    j["swaps"] = std::move(swaps);
    return j;
}

} // namespace Engine
