#pragma once
// ZuScreenShotController: pictures of what a camera sees, and resampled copies of pictures.
//
//   ZuTexture shot = ZuScreenShotController::Instance()->TakePicture(cam);
//   ZuTexture face = controller->TakePicture(cam, {100, 40}, {64, 64}); // a 64×64 cut
//   ZuTexture small = ZuScreenShotController::ScaleTexture(shot, 270, 480);
//
// A picture has the screen's pixel size and is opaque; its rows run top-down as on screen, so
// pixel (x, y) is screen pixel (x, y) and a cut's vStart counts from the top-left corner.
// Cuts are clipped to the picture. Only the camera's own renderers are drawn (not the UI).
//
// Single instance, belonging to its scene: a second one destroys its own object when it wakes.

#include "framework/services/ZuCommon.h"
#include "platform/engine/Component.h"
#include "platform/engine/ServiceInstance.h"

#include <glm/glm.hpp>

namespace Engine {
class Camera;
}

namespace ZuSdk {

class ZuScreenShotController : public Engine::Behaviour, public Engine::ServiceInstance<ZuScreenShotController> {
public:
    template <class B>
    static void Reflect(B&) {}

    // nullptr without a render system or camera.
    ZuTexture TakePicture(const Engine::Camera* cam);
    // The block at the integer parts of vStart (top-left) sized by the integer parts of vSize,
    // clipped to the picture; nullptr when nothing of it is inside.
    ZuTexture TakePicture(const Engine::Camera* cam, glm::vec2 vStart, glm::vec2 vSize);
    // A targetWidth × targetHeight copy whose pixel (x, y) samples the source bilinearly at
    // (x / targetWidth, y / targetHeight) of its size (edges clamped). nullptr for a null or
    // empty source or a size below 1.
    static ZuTexture ScaleTexture(const ZuTexture& source, int targetWidth, int targetHeight);

    void Awake() override;
    void OnDestroy() override;
};

} // namespace ZuSdk
