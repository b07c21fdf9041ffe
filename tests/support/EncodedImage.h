#pragma once
// The bytes of a small one-colour image file, PNG or BMP, as a server or a cache would hold it.
// SDL_image writes only to files, so the image goes through a temporary file of this process.

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace TestSupport {

enum class ImageFormat { Png, Bmp };

inline std::string EncodedImageBytes(int w, int h, ImageFormat format = ImageFormat::Png, Uint8 r = 200, Uint8 g = 40,
                                     Uint8 b = 40) {
    static std::atomic<int> serial{0};
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    const auto file = std::filesystem::temp_directory_path() /
                      ("dino-image-" + std::to_string(::getpid()) + "-" + std::to_string(serial++) +
                       (format == ImageFormat::Png ? ".png" : ".bmp"));
    if (format == ImageFormat::Png)
        IMG_SavePNG(s, file.string().c_str());
    else
        SDL_SaveBMP(s, file.string().c_str());
    SDL_FreeSurface(s);
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::filesystem::remove(file);
    return bytes.str();
}

} // namespace TestSupport
