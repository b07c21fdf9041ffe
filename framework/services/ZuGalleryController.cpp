/*
 * Copies a texture's pixels into a packed RGBA picture for the device gallery, and turns a URL
 * into a texture through ZuCommon's downloader. Both paths report through a callback: saving
 * accepts an empty one, while downloading without one does nothing.
 */
#include "framework/services/ZuGalleryController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/services/Services.h"

namespace ZuSdk {

void ZuGalleryController::Awake() {
    // The root is what gets kept, so the parents above this object survive the load with it.
    if (RegisterInstance()) Engine::DontDestroyOnLoad(transform()->root()->gameObject());
}

void ZuGalleryController::OnDestroy() { UnregisterInstance(); }

void ZuGalleryController::SaveImageToGallery(const ZuTexture& tex, const std::string& filename, const std::string& ext,
                                             std::function<void(bool)> callback) {
    auto done = [callback](bool saved) {
        if (callback) callback(saved);
    };
    std::shared_ptr<Engine::IPhotoGallery> gallery = Engine::Services::Gallery();
    if (!tex || !tex->valid() || !gallery) {
        done(false);
        return;
    }
    const SDL_Surface* s = tex->surface();
    Engine::GalleryPicture picture{s->w, s->h, {}};
    picture.rgba.reserve(static_cast<size_t>(s->w) * static_cast<size_t>(s->h) * 4);
    // Rows are copied one by one because pitch, the byte step between surface rows, can exceed w *
    // 4. The picture holds no padding: 3 x 2 pixels give 24 bytes.
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const char*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        picture.rgba.append(row, static_cast<size_t>(s->w) * 4);
    }
    gallery->SaveImage(picture, folderName, ext.empty() ? filename : filename + "." + ext, done);
}

void ZuGalleryController::IEWaitToGetImage(const std::string& url, std::function<void(bool, ZuTexture)> callback) {
    if (!callback) return;
    ZuCommon::DownloadImageFromURL(url, [callback](ZuTexture texture) {
        const bool ok = texture != nullptr;
        callback(ok, std::move(texture));
    });
}

} // namespace ZuSdk
