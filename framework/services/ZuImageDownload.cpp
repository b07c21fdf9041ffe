// ZuCommon's image downloads (declared in ZuCommon.h).
#include "framework/services/ZuCommon.h"
#include "framework/services/ZuDebug.h"
#include "platform/engine/Log.h"
#include "platform/net/Http.h"

namespace ZuSdk {

// Hands on the bytes still encoded; decoding is left to the caller, as DownloadImageFromURL does.
void ZuCommon::DownloadImageBytes(const std::string& url, std::function<void(std::optional<std::string>)> done) {
    if (!done) return;
    const Engine::HttpHandle handle =
        Engine::Http::GetTexture(url, kImageTimeoutSeconds, [done](std::shared_ptr<const Engine::EncodedImage> image) {
            if (image)
                done(image->bytes);
            else
                done(std::nullopt);
        });
    // No engine, no transfer and no later frame to answer in: answer now.
    if (!handle) done(std::nullopt);
}

void ZuCommon::DownloadImageFromURL(const std::string& url, std::function<void(ZuTexture)> action) {
    if (!action) return;
    // Both captures are copies because the answer may come after this call has returned and its
    // reference parameters are gone.
    DownloadImageBytes(url, [action, url](std::optional<std::string> bytes) {
        ZuTexture texture;
        if (bytes) texture = Engine::Bitmap::Decode(*bytes);
        ZuDebug::Log(std::string("texture != null ") + (texture ? "True" : "False"));
        // A null texture has two causes, no bytes or bytes that do not decode. This warning is for
        // the second; the action gets the same null for both.
        if (bytes && !texture) Engine::Log::Warning("Image download: " + url + " is not an image");
        action(std::move(texture));
    });
}

} // namespace ZuSdk
