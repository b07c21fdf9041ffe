/*
 * Reads, writes and copies one zoom step for the field system, passing the transform reference to
 * its own codec each time.
 */
#include "game/play/CamZoomConfig.h"

#include <string>

namespace Engine {

bool FieldCodec<Dino::CamZoomConfig>::Read(const Json& j, Dino::CamZoomConfig& out, FieldReadContext& ctx) {
    if (!j.is_object()) return ctx.Fail(std::string("expected a zoom step object, got ") + JsonTypeName(j));
    // Filled aside and assigned only at the end, so a failed read leaves `out` untouched. Keys
    // absent from the object keep the struct's defaults.
    Dino::CamZoomConfig step;
    const std::string base = ctx.jsonPath;
    for (const auto& [key, value] : j.items()) {
        // Built from the saved base each time, so base "/a" gives "/a/trans" and then
        // "/a/isZoomIn". A failure returns with the path still on the failing key.
        ctx.jsonPath = base + "/" + key;
        bool ok = false;
        if (key == "trans")
            ok = FieldCodec<Ref<Transform>>::Read(value, step.trans, ctx);
        else if (key == "isZoomIn")
            ok = FieldCodec<bool>::Read(value, step.isZoomIn, ctx);
        else if (key == "timeDelay")
            ok = FieldCodec<float>::Read(value, step.timeDelay, ctx);
        else
            ok = ctx.Fail("unknown key in a zoom step (trans, isZoomIn, timeDelay)");
        if (!ok) return false;
    }
    ctx.jsonPath = base;
    out = step;
    return true;
}

Json FieldCodec<Dino::CamZoomConfig>::Write(const Dino::CamZoomConfig& v, FieldWriteContext& ctx) {
    return {{"trans", FieldCodec<Ref<Transform>>::Write(v.trans, ctx)},
            {"isZoomIn", v.isZoomIn},
            {"timeDelay", v.timeDelay}};
}

void FieldCodec<Dino::CamZoomConfig>::Copy(const Dino::CamZoomConfig& from, Dino::CamZoomConfig& to,
                                           CloneContext& ctx) {
    FieldCodec<Ref<Transform>>::Copy(from.trans, to.trans, ctx);
    to.isZoomIn = from.isZoomIn;
    to.timeDelay = from.timeDelay;
}

} // namespace Engine
