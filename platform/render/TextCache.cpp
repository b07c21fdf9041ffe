/*
 * Turns strings into bitmaps once and hands out borrowed pointers to them. Get builds a key view,
 * looks it up and calls Render on a miss, stamping the entry with the current frame. EndFrame uses
 * those stamps to evict, first by budget and then by age, so it must run after the frame's draw
 * list has been used. bytes_ is the sum of the entries' sizes, and each way of removing entries
 * has to keep it so.
 */
#include "platform/render/TextCache.h"

#include "platform/engine/Log.h"

#include <algorithm>
#include <functional>

namespace Engine {

size_t TextCache::Hash::operator()(const KeyView& k) const {
    size_t h = std::hash<std::string_view>()(k.text);
    auto mix = [&h](uint64_t v) { h ^= std::hash<uint64_t>()(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    // The cast to uint32_t keeps a negative size from spreading its sign bits over the weight in
    // the upper half.
    mix((uint64_t(k.weight) << 32) | uint32_t(k.size));
    mix((uint64_t(k.color) << 32) | k.outlineColor);
    mix(uint32_t(k.outline));
    return h;
}

// The numbers are compared first, so the text is read only when all of them match.
bool TextCache::Equal::operator()(const KeyView& a, const KeyView& b) const {
    return a.weight == b.weight && a.size == b.size && a.color == b.color && a.outline == b.outline &&
           a.outlineColor == b.outlineColor && a.text == b.text;
}

const Bitmap* TextCache::Get(std::string_view text, const TextStyle& style) {
    if (text.empty()) return nullptr;
    // A negative outline becomes 0 here, and Render treats both as no outline, so such styles
    // share one entry.
    const KeyView view{text,
                       static_cast<uint8_t>(style.weight),
                       std::clamp(style.pixelSize, 4, 512),
                       style.color.Packed(),
                       std::max(style.outlinePixels, 0),
                       style.outlineColor.Packed()};
    if (auto it = entries_.find(view); it != entries_.end()) {
        ++hits_;
        it->second.lastUsed = frame_;
        return it->second.bitmap.get();
    }
    ++misses_;
    std::unique_ptr<Bitmap> bitmap = Render(text, style);
    // The text is copied into an owning key only here, on a miss; a hit gets by with the view.
    Entry& e = entries_[Key{std::string(text), view.weight, view.size, view.color, view.outline, view.outlineColor}];
    e.bitmap = std::move(bitmap);
    e.lastUsed = frame_;
    // The size counts whole rows with their padding: a pitch of 800 bytes and 50 rows make 40000.
    // A failed render counts 0.
    e.bytes = e.bitmap ? static_cast<size_t>(e.bitmap->surface()->pitch) * static_cast<size_t>(e.bitmap->height()) : 0;
    bytes_ += e.bytes;
    return e.bitmap.get(); // a failed render is cached as null too, so it is not retried every frame
}

std::unique_ptr<Bitmap> TextCache::Render(std::string_view text, const TextStyle& style) {
    TTF_Font* font = fonts_->Get(style.weight, style.pixelSize);
    if (!font) return nullptr;
    scratch_.assign(text);
    const bool multiline = scratch_.find('\n') != std::string::npos;
    // The plain call does not break lines, so text with a newline takes the wrapped one; its width
    // of 0 means breaking at newlines only.
    auto draw = [&](const Color& c) {
        const SDL_Color sc = c.ToSdl();
        return multiline ? TTF_RenderUTF8_Blended_Wrapped(font, scratch_.c_str(), sc, 0)
                         : TTF_RenderUTF8_Blended(font, scratch_.c_str(), sc);
    };
    SDL_Surface* fill = draw(style.color);
    if (!fill) {
        Log::Warning(std::string("Text: cannot render \"") + scratch_ + "\" (" + TTF_GetError() + "); drawing nothing");
        return nullptr;
    }
    if (style.outlinePixels <= 0) return std::make_unique<Bitmap>(fill);

    // The outline is a setting of the font object, not of the call. It must go back to 0 before
    // anything else uses this font, or that text would come out as an outline too.
    TTF_SetFontOutline(font, style.outlinePixels);
    SDL_Surface* outline = draw(style.outlineColor);
    TTF_SetFontOutline(font, 0);
    // Without an outline surface the text is still shown, just plain.
    if (!outline) return std::make_unique<Bitmap>(fill);
    // The outline surface is larger by the outline on every side; the glyphs go in its middle.
    auto result = std::make_unique<Bitmap>(outline);
    auto glyphs = std::make_unique<Bitmap>(fill);
    if (result->valid() && glyphs->valid()) {
        // With an outline of 2 the glyphs start at (2, 2), leaving 2 pixels on each side.
        SDL_Rect at{style.outlinePixels, style.outlinePixels, glyphs->width(), glyphs->height()};
        SDL_BlitSurface(glyphs->surface(), nullptr, result->surface(), &at);
    }
    return result;
}

// Frees the bitmaps, so pointers obtained from Get must no longer be in use. The frame number and
// the hit counts go on.
void TextCache::Clear() {
    entries_.clear();
    bytes_ = 0;
}

void TextCache::EndFrame() {
    // Comes before the frame number advances, because EvictOverBudget knows this frame's entries
    // by lastUsed == frame_.
    if (bytes_ > budget_) EvictOverBudget();
    ++frame_;
    // Ages are checked every 60 frames, so an unused entry goes 301 to 360 frames after its last
    // use.
    if (frame_ % 60 != 0) return;
    std::erase_if(entries_, [this](const auto& kv) {
        if (frame_ - kv.second.lastUsed <= kKeepFrames) return false;
        bytes_ -= kv.second.bytes;
        return true;
    });
}

void TextCache::EvictOverBudget() {
    oldest_.clear();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->second.lastUsed != frame_) oldest_.push_back(it);
    std::sort(oldest_.begin(), oldest_.end(),
              [](const Map::iterator& a, const Map::iterator& b) { return a->second.lastUsed < b->second.lastUsed; });
    // Erasing from an unordered_map invalidates only the erased iterator, so the remaining ones in
    // oldest_ stay usable. The loop stops as soon as the total fits the budget.
    for (const Map::iterator& it : oldest_) {
        if (bytes_ <= budget_) break;
        bytes_ -= it->second.bytes;
        entries_.erase(it);
    }
}

} // namespace Engine
