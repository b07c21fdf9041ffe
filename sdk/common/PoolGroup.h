#pragma once
// PoolGroup: a named group of pooled kinds as set up in the scene.
// Written as {"name": "Coins", "id": 1, "listPoolObject": [pool object, ...]}.

#include "sdk/common/PoolObject.h"

#include <string>
#include <vector>

namespace KelvoCommon {

struct PoolGroup {
    std::string name;
    int id = 0;
    std::vector<PoolObject> listPoolObject;
};

} // namespace KelvoCommon

template <>
struct Engine::FieldCodec<KelvoCommon::PoolGroup> {
    static bool Read(const Json& j, KelvoCommon::PoolGroup& out, FieldReadContext& ctx);
    static Json Write(const KelvoCommon::PoolGroup& v, FieldWriteContext& ctx);
    static void Copy(const KelvoCommon::PoolGroup& from, KelvoCommon::PoolGroup& to, CloneContext& ctx);
};
