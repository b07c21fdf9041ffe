#pragma once
// FontLibrary: the game's TrueType faces, "Fonts/DejaVuSans" and "Fonts/DejaVuSans-Bold"
// under the resource root, opened with SDL2_ttf once per pixel size and kept open.
// A face that cannot be opened is logged once; Get then returns nullptr and text draws nothing.
// Main thread only. Close() (or process exit) releases every face.

#include <SDL_ttf.h>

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

    // `pixelSize` is the em size in pixels, clamped to 4-512.
    TTF_Font* Get(FontWeight weight, int pixelSize);
    void Close();

private:
    std::map<std::pair<FontWeight, int>, TTF_Font*> fonts_;
    bool failed_[2] = {false, false};
    bool ttfStarted_ = false;
};

} // namespace Engine
