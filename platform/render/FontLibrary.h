#pragma once
// FontLibrary: the game's TrueType faces, "Fonts/DejaVuSans" and "Fonts/DejaVuSans-Bold"
// under the resource root, opened with SDL2_ttf once per pixel size. At most kMaxOpen faces
// stay open (each holds its glyph cache, and a label whose size is animated asks for a size
// per frame): opening one more closes the one asked for least recently. A face returned by
// Get is valid until the next Get.
// A face that cannot be opened is logged once; Get then returns nullptr and text draws nothing.
// Main thread only. Close() (or process exit) releases every face.

#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>

namespace Engine {

enum class FontWeight { Regular = 0, Bold = 1 };

class FontLibrary {
public:
    FontLibrary() = default;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary() { Close(); }

    static constexpr size_t kMaxOpen = 8;

    // `pixelSize` is the em size in pixels, clamped to 4-512.
    TTF_Font* Get(FontWeight weight, int pixelSize);
    void Close();
    size_t openCount() const { return fonts_.size(); }

private:
    struct Face {
        TTF_Font* font = nullptr;
        uint64_t lastUsed = 0;
    };
    void CloseLeastRecent();

    std::map<std::pair<FontWeight, int>, Face> fonts_;
    uint64_t clock_ = 0;
    bool failed_[2] = {false, false};
    bool ttfStarted_ = false;
};

} // namespace Engine
