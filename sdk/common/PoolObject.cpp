/*
 * Reads, writes and copies the settings of one pool object, leaving the template reference to the
 * handle codec, which is given the context of the operation.
 */
#include "sdk/common/PoolObject.h"

namespace Engine {

bool FieldCodec<KelvoCommon::PoolObject>::Read(const Json& j, KelvoCommon::PoolObject& out, FieldReadContext& ctx) {
    if (!j.is_object()) return ctx.Fail(std::string("expected a pool object, got ") + JsonTypeName(j));
    // A key missing from the JSON keeps its default: {"id": 4} reads as id 4 and amount 0.
    KelvoCommon::PoolObject item;
    const std::string base = ctx.jsonPath;
    for (const auto& [key, value] : j.items()) {
        ctx.jsonPath = base + "/" + key;
        bool ok = false;
        if (key == "id")
            ok = FieldCodec<int>::Read(value, item.id, ctx);
        else if (key == "ob")
            ok = FieldCodec<Ref<GameObject>>::Read(value, item.ob, ctx);
        else if (key == "amount")
            ok = FieldCodec<int>::Read(value, item.amount, ctx);
        else
            ok = ctx.Fail("unknown key in a pool object (id, ob, amount)");
        if (!ok) return false;
    }
    // Hands the path back as it came in, so what the caller reads next is not reported under this
    // object's last key.
    ctx.jsonPath = base;
    out = item;
    return true;
}

Json FieldCodec<KelvoCommon::PoolObject>::Write(const KelvoCommon::PoolObject& v, FieldWriteContext& ctx) {
    return {{"id", v.id}, {"ob", FieldCodec<Ref<GameObject>>::Write(v.ob, ctx)}, {"amount", v.amount}};
}

void FieldCodec<KelvoCommon::PoolObject>::Copy(const KelvoCommon::PoolObject& from, KelvoCommon::PoolObject& to,
                                               CloneContext& ctx) {
    to.id = from.id;
    // The handle is copied with the clone context; the two numbers need none.
    FieldCodec<Ref<GameObject>>::Copy(from.ob, to.ob, ctx);
    to.amount = from.amount;
}

} // namespace Engine
