#pragma once
// TextCache: rendered strings, one bitmap per (text, weight, pixel size, colour, outline).
// A string is rendered with SDL2_ttf the first time it is asked for and then reused until it
// has not been drawn for `kKeepFrames` frames; changing the text, size, colour or outline of
// a label asks for another entry, so only changes cost a render. Identical labels share one
// bitmap. Looking up an existing entry does not allocate.
// Bounded by a budget of pixel bytes: a label whose size is animated renders a bitmap for each
// size it passes through, and those must not pile up for kKeepFrames. Over the budget, the
// entries unused for longest go first; those drawn in the current frame always stay (the
// frame may go over the budget by what it draws itself).
// Bitmaps stay valid until EndFrame() evicts them, so a frame's draw list can borrow them.

#include "platform/render/Bitmap.h"
#include "platform/render/Color.h"
#include "platform/render/FontLibrary.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

struct TextStyle {
    FontWeight weight = FontWeight::Regular;
    int pixelSize = 32;
    Color color;
    int outlinePixels = 0; // outline thickness around the glyphs, pixels
    Color outlineColor{0, 0, 0, 1};
};

class TextCache {
public:
    static constexpr uint64_t kKeepFrames = 300;
    static constexpr size_t kDefaultBudget = 4u << 20;

    explicit TextCache(FontLibrary& fonts) : fonts_(&fonts) {}

    // The bitmap of `text` in `style`; nullptr for empty text or when the font is missing.
    const Bitmap* Get(std::string_view text, const TextStyle& style);
    // Ends the frame: evicts entries unused for kKeepFrames frames and, over the budget, the
    // entries unused for longest among those not drawn in this frame.
    void EndFrame();
    void Clear();
    void SetBudget(size_t bytes) { budget_ = bytes; }
    size_t budget() const { return budget_; }

    struct Stats {
        uint64_t hits = 0;   // lookups served from the cache
        uint64_t misses = 0; // renders
        size_t entries = 0;
        size_t bytes = 0; // pixels held
    };
    Stats stats() const { return {hits_, misses_, entries_.size(), bytes_}; }

private:
    struct Key {
        std::string text;
        uint8_t weight;
        int32_t size;
        uint32_t color;
        int32_t outline;
        uint32_t outlineColor;
    };
    struct KeyView {
        std::string_view text;
        uint8_t weight;
        int32_t size;
        uint32_t color;
        int32_t outline;
        uint32_t outlineColor;
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(const KeyView& k) const;
        size_t operator()(const Key& k) const { return (*this)(View(k)); }
    };
    struct Equal {
        using is_transparent = void;
        bool operator()(const KeyView& a, const KeyView& b) const;
        bool operator()(const Key& a, const Key& b) const { return (*this)(View(a), View(b)); }
        bool operator()(const Key& a, const KeyView& b) const { return (*this)(View(a), b); }
        bool operator()(const KeyView& a, const Key& b) const { return (*this)(a, View(b)); }
    };
    struct Entry {
        std::unique_ptr<Bitmap> bitmap;
        uint64_t lastUsed = 0;
        size_t bytes = 0;
    };
    using Map = std::unordered_map<Key, Entry, Hash, Equal>;
    static KeyView View(const Key& k) { return {k.text, k.weight, k.size, k.color, k.outline, k.outlineColor}; }
    std::unique_ptr<Bitmap> Render(std::string_view text, const TextStyle& style);
    void EvictOverBudget();

    FontLibrary* fonts_;
    Map entries_;
    std::vector<Map::iterator> oldest_; // scratch of EvictOverBudget, reused
    std::string scratch_;               // NUL-terminated copy for SDL_ttf
    size_t budget_ = kDefaultBudget;
    size_t bytes_ = 0;
    uint64_t frame_ = 0;
    uint64_t hits_ = 0, misses_ = 0;
};

} // namespace Engine
