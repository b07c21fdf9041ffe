#pragma once
// One pending step of the camera's zoom sequence: look at `trans`, zoomed in or out, for
// `timeDelay` seconds once the camera has arrived.

#include "platform/engine/FieldCodec.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace Dino {

struct CamZoomConfig {
    Engine::Ref<Engine::Transform> trans;
    bool isZoomIn = true;
    float timeDelay = 0;
};

} // namespace Dino

// Written as {"trans": path, "isZoomIn": bool, "timeDelay": seconds}.
template <>
struct Engine::FieldCodec<Dino::CamZoomConfig> {
    static bool Read(const Json& j, Dino::CamZoomConfig& out, FieldReadContext& ctx);
    static Json Write(const Dino::CamZoomConfig& v, FieldWriteContext& ctx);
    static void Copy(const Dino::CamZoomConfig& from, Dino::CamZoomConfig& to, CloneContext& ctx);
};
