/*
 * Gets a camera's picture from the render system, can cut a block out of it, and resizes pictures
 * on the CPU. The cutting overload first takes the full picture through the plain one and then
 * copies rows out of it. Pixels are handled as four bytes each, and rows are stepped by pitch
 * because they can be padded. Failures come back as a null texture.
 */
#include "framework/services/ZuScreenShotController.h"

#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

namespace ZuSdk {
namespace {

// Does no bounds check, so x and y must already lie inside the surface.
const uint8_t* PixelAt(const SDL_Surface* s, int x, int y) {
    return static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch + x * 4;
}

} // namespace

void ZuScreenShotController::Awake() { RegisterInstance(); }

void ZuScreenShotController::OnDestroy() { UnregisterInstance(); }

ZuTexture ZuScreenShotController::TakePicture(const Engine::Camera* cam) {
    Engine::RenderSystem* render = Engine::RenderSystem::Current();
    if (!cam || !render) {
        Engine::Log::Warning("TakePicture: no camera or no render system; no picture");
        return nullptr;
    }
    return render->RenderCamera(*cam);
}

ZuTexture ZuScreenShotController::TakePicture(const Engine::Camera* cam, glm::vec2 vStart, glm::vec2 vSize) {
    const ZuTexture full = TakePicture(cam);
    if (!full) return nullptr;
    // The far edges below are computed from the unclipped start, so a negative start shrinks the
    // cut instead of moving it: start -10 with size 64 gives x0 = 0 and x1 = 54.
    const int x0 = std::max(0, static_cast<int>(vStart.x));
    const int y0 = std::max(0, static_cast<int>(vStart.y));
    const int x1 = std::min(full->width(), static_cast<int>(vStart.x) + static_cast<int>(vSize.x));
    const int y1 = std::min(full->height(), static_cast<int>(vStart.y) + static_cast<int>(vSize.y));
    // Zero and negative sizes end here too, before a bitmap of such a size could be created.
    if (x1 <= x0 || y1 <= y0) {
        Engine::Log::Warning("TakePicture: the cut lies outside the picture; no picture");
        return nullptr;
    }
    auto cut = std::make_shared<Engine::Bitmap>(x1 - x0, y1 - y0);
    SDL_Surface* dst = cut->surface();
    const SDL_Surface* src = full->surface();
    for (int y = y0; y < y1; ++y)
        std::copy_n(PixelAt(src, x0, y), (x1 - x0) * 4,
                    static_cast<uint8_t*>(dst->pixels) + static_cast<ptrdiff_t>(y - y0) * dst->pitch);
    return cut;
}

ZuTexture ZuScreenShotController::ScaleTexture(const ZuTexture& source, int targetWidth, int targetHeight) {
    if (!source || !source->valid() || source->width() < 1 || source->height() < 1 || targetWidth < 1 ||
        targetHeight < 1)
        return nullptr;
    const SDL_Surface* src = source->surface();
    const int sw = src->w;
    const int sh = src->h;
    auto scaled = std::make_shared<Engine::Bitmap>(targetWidth, targetHeight);
    SDL_Surface* dst = scaled->surface();
    // Texel centres sit at half pixels: u maps to u × size − 0.5, clamped to the edge texels.
    auto axis = [](float u, int size, int& i0, int& i1, float& t) {
        // Scaling a width of 4 down to 2, x = 1 has u = 0.5 and p = 1.5, so texels 1 and 2 are
        // mixed half and half. For x = 0, p would be -0.5 and is clamped to 0.
        const float p = std::clamp(u * static_cast<float>(size) - 0.5f, 0.0f, static_cast<float>(size - 1));
        i0 = static_cast<int>(std::floor(p));
        // On the last texel both indices are the same, which keeps the reads inside the surface.
        i1 = std::min(i0 + 1, size - 1);
        t = p - static_cast<float>(i0);
    };
    for (int y = 0; y < targetHeight; ++y) {
        int y0, y1;
        float ty;
        axis(static_cast<float>(y) / static_cast<float>(targetHeight), sh, y0, y1, ty);
        auto* out = static_cast<uint8_t*>(dst->pixels) + static_cast<ptrdiff_t>(y) * dst->pitch;
        for (int x = 0; x < targetWidth; ++x) {
            int x0, x1;
            float tx;
            axis(static_cast<float>(x) / static_cast<float>(targetWidth), sw, x0, x1, tx);
            // The pixels a and b are the upper pair, c and d the lower. Each pair is blended
            // across by tx, then the two results are blended down by ty.
            const uint8_t* a = PixelAt(src, x0, y0);
            const uint8_t* b = PixelAt(src, x1, y0);
            const uint8_t* c = PixelAt(src, x0, y1);
            const uint8_t* d = PixelAt(src, x1, y1);
            for (int k = 0; k < 4; ++k) {
                const float top = a[k] + (b[k] - a[k]) * tx;
                const float bottom = c[k] + (d[k] - c[k]) * tx;
                // Both weights stay between 0 and 1, so the blend stays within 0 to 255 and the
                // cast needs no clamp. Rounding avoids the darkening that plain truncation would
                // bring.
                out[x * 4 + k] = static_cast<uint8_t>(std::lround(top + (bottom - top) * ty));
            }
        }
    }
    return scaled;
}

} // namespace ZuSdk
