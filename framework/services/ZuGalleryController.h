#pragma once
// ZuGalleryController: pictures to and from the outside world: saving a texture to the
// device's photo gallery (Engine::Services::Gallery(), which on desktop saves nothing and
// answers false) and downloading a picture.
//
//   ZuGalleryController::Instance()->IEWaitToGetImage(url, [self](bool ok, ZuTexture tex) { ... });
//
// Every call answers exactly once: IEWaitToGetImage with (true, picture) or (false, nullptr),
// SaveImageToGallery with whether the picture was saved. Single instance surviving scene
// loads: a second one destroys its own object when it wakes.

#include "framework/services/ZuCommon.h"
#include "platform/engine/Component.h"
#include "platform/engine/ServiceInstance.h"

#include <functional>
#include <string>

namespace ZuSdk {

class ZuGalleryController : public Engine::Behaviour, public Engine::ServiceInstance<ZuGalleryController> {
public:
    std::string folderName; // the gallery album pictures are saved to

    template <class B>
    static void Reflect(B& b) {
        b.Field("folderName", &ZuGalleryController::folderName);
    }

    // Saves `tex` as "<filename>.<ext>" in folderName; false for a null texture.
    void SaveImageToGallery(const ZuTexture& tex, const std::string& filename, const std::string& ext,
                            std::function<void(bool saved)> callback);
    void IEWaitToGetImage(const std::string& url, std::function<void(bool ok, ZuTexture texture)> callback);

    void Awake() override;
    void OnDestroy() override;
};

} // namespace ZuSdk
