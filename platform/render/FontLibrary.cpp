/*
 * Opens font faces on demand and caches them by weight and clamped pixel size. Get serves a cached
 * face first, then starts SDL_ttf if needed, opens the file and evicts an old face when the cache
 * is full. A counter stamped on each request gives the eviction order.
 */
#include "platform/render/FontLibrary.h"

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

#include <algorithm>
#include <string>

namespace Engine {

TTF_Font* FontLibrary::Get(FontWeight weight, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 4, 512);
    const auto key = std::make_pair(weight, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.lastUsed = ++clock_;
        return it->second.font;
    }
    const int w = static_cast<int>(weight);
    // A failure blocks new sizes of this weight until Close, while sizes already open are still
    // served above.
    if (failed_[w]) return nullptr;
    if (!ttfStarted_) {
        if (TTF_Init() != 0) { // reference-counted: matched by TTF_Quit in Close
            Log::Error(std::string("Text: SDL_ttf could not start (") + TTF_GetError() + "); drawing no text");
            failed_[0] = failed_[1] = true;
            return nullptr;
        }
        ttfStarted_ = true;
    }
    const char* name = weight == FontWeight::Bold ? "Fonts/DejaVuSans-Bold" : "Fonts/DejaVuSans";
    auto file = Resources::Locate(name, {".ttf"});
    TTF_Font* font = file ? TTF_OpenFont(file->string().c_str(), pixelSize) : nullptr;
    if (!font) {
        Log::Error(std::string("Text: cannot open the font ") + name + ".ttf under " + Resources::Root().string() +
                   " (" + (file ? TTF_GetError() : "missing") + "); drawing no text in it");
        failed_[w] = true;
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // Evicting before the insert keeps the new face from being a candidate.
    if (fonts_.size() >= kMaxOpen) CloseLeastRecent();
    fonts_[key] = Face{font, ++clock_};
    return font;
}

// Needs a non-empty map. With stamps 3, 9 and 5, the face stamped 3 is closed.
void FontLibrary::CloseLeastRecent() {
    auto oldest = fonts_.begin();
    for (auto it = fonts_.begin(); it != fonts_.end(); ++it)
        if (it->second.lastUsed < oldest->second.lastUsed) oldest = it;
    TTF_CloseFont(oldest->second.font);
    fonts_.erase(oldest);
}

// Faces must be closed before SDL_ttf shuts down. Calling this twice does no harm, and a later Get
// starts afresh and retries failed weights.
void FontLibrary::Close() {
    for (auto& [key, face] : fonts_) TTF_CloseFont(face.font);
    fonts_.clear();
    if (ttfStarted_) TTF_Quit(); // reference-counted by SDL_ttf
    ttfStarted_ = false;
    failed_[0] = failed_[1] = false;
}

} // namespace Engine
