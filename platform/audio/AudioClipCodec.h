#pragma once
// A clip field in templates and scenes is the clip's resource path ("Sounds/sfx_win") or
// null. A path that names no clip loads as none, with the clip loader's log line: a missing
// sound never stops a template from loading.

#include "platform/audio/AudioClip.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Resources.h"

namespace Engine {

template <>
struct FieldCodec<AudioClipRef> {
    static bool Read(const Json& j, AudioClipRef& out, FieldReadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        if (!j.is_string()) return ctx.Fail(std::string("expected a clip path or null, got ") + JsonTypeName(j));
        out = Resources::Load<AudioClip>(j.get<std::string>());
        return true;
    }
    static Json Write(const AudioClipRef& v, FieldWriteContext&) { return v ? Json(v->path()) : Json(); }
    static void Copy(const AudioClipRef& from, AudioClipRef& to, CloneContext&) { to = from; }
};

} // namespace Engine
