#pragma once
// Skeleton materials as template fields:
//   {"grayscale": 1, "tint": [0.8, 0.8, 0.8, 1], "flash": [1, 0, 0, 0.5],
//    "swaps": [{"from": [1, 0, 0], "to": [0, 0, 1]}]}
// Every key is optional (the default material's value); an unknown key fails the load.

#include "platform/anim/SkeletonMaterial.h"
#include "platform/engine/FieldCodec.h"

template <>
struct Engine::FieldCodec<Engine::SkeletonMaterial> {
    static bool Read(const Json& j, SkeletonMaterial& out, FieldReadContext& ctx);
    static Json Write(const SkeletonMaterial& v, FieldWriteContext& ctx);
    static void Copy(const SkeletonMaterial& from, SkeletonMaterial& to, CloneContext&) { to = from; }
};
