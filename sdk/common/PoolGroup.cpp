/*
 * Converts a pool group to and from JSON and copies it between objects, leaving the list of pool
 * objects to the codec for its vector type.
 */
#include "sdk/common/PoolGroup.h"

namespace Engine {

using Items = std::vector<KelvoCommon::PoolObject>;

bool FieldCodec<KelvoCommon::PoolGroup>::Read(const Json& j, KelvoCommon::PoolGroup& out, FieldReadContext& ctx) {
    if (!j.is_object()) return ctx.Fail(std::string("expected a pool group, got ") + JsonTypeName(j));
    // Filled locally and moved to out at the very end, so a failed read leaves out as it was.
    KelvoCommon::PoolGroup group;
    const std::string base = ctx.jsonPath;
    for (const auto& [key, value] : j.items()) {
        // With base "/groups/0" and key "id" the path is "/groups/0/id"; a failure returns with it
        // still set.
        ctx.jsonPath = base + "/" + key;
        bool ok = false;
        if (key == "name")
            ok = FieldCodec<std::string>::Read(value, group.name, ctx);
        else if (key == "id")
            ok = FieldCodec<int>::Read(value, group.id, ctx);
        else if (key == "listPoolObject")
            ok = FieldCodec<Items>::Read(value, group.listPoolObject, ctx);
        else
            ok = ctx.Fail("unknown key in a pool group (name, id, listPoolObject)");
        if (!ok) return false;
    }
    ctx.jsonPath = base;
    out = std::move(group);
    return true;
}

Json FieldCodec<KelvoCommon::PoolGroup>::Write(const KelvoCommon::PoolGroup& v, FieldWriteContext& ctx) {
    return {{"name", v.name}, {"id", v.id}, {"listPoolObject", FieldCodec<Items>::Write(v.listPoolObject, ctx)}};
}

void FieldCodec<KelvoCommon::PoolGroup>::Copy(const KelvoCommon::PoolGroup& from, KelvoCommon::PoolGroup& to,
                                              CloneContext& ctx) {
    to.name = from.name;
    to.id = from.id;
    // The list holds object handles, so it goes through its codec, which receives the clone
    // context; plain assignment would bypass that.
    FieldCodec<Items>::Copy(from.listPoolObject, to.listPoolObject, ctx);
}

} // namespace Engine
