#pragma once
// PoolObject: one kind of pooled object as set up in the scene: its id within the group, the
// template object to copy and how many copies PoolManager makes on its first frame.
// Written as {"id": 1, "ob": "Templates/Coin", "amount": 5} ("ob" is an object path).

#include "platform/engine/FieldCodec.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace KelvoCommon {

struct PoolObject {
    int id = 0;
    Engine::Ref<Engine::GameObject> ob;
    int amount = 0;
};

} // namespace KelvoCommon

template <>
struct Engine::FieldCodec<KelvoCommon::PoolObject> {
    static bool Read(const Json& j, KelvoCommon::PoolObject& out, FieldReadContext& ctx);
    static Json Write(const KelvoCommon::PoolObject& v, FieldWriteContext& ctx);
    static void Copy(const KelvoCommon::PoolObject& from, KelvoCommon::PoolObject& to, CloneContext& ctx);
};
