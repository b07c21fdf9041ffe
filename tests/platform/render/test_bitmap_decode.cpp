#include "platform/render/Bitmap.h"
#include "platform/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Engine {
namespace {

std::string Encode(int w, int h, bool png) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 30, 255));
    const auto file = std::filesystem::temp_directory_path() /
                      ("dino-decode-" + std::to_string(w) + "x" + std::to_string(h) + (png ? ".png" : ".bmp"));
    if (png) {
        IMG_SavePNG(s, file.string().c_str());
    } else {
        SDL_SaveBMP(s, file.string().c_str());
    }
    SDL_FreeSurface(s);
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::filesystem::remove(file);
    return bytes.str();
}

TEST(BitmapDecode, EncodedFilesDecodeAndAnythingElseIsNull) {
    const std::string png = Encode(3, 2, true);
    auto bitmap = Bitmap::Decode(png);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->width(), 3);
    EXPECT_EQ(bitmap->height(), 2);
    const auto* px = static_cast<const Uint8*>(bitmap->surface()->pixels);
    EXPECT_EQ(px[1], 200); // RGBA32 after conversion
    EXPECT_NE(Bitmap::Decode(Encode(2, 2, false)), nullptr);

    const std::string cases[] = {"", "<html>404</html>", png.substr(0, 20), std::string(64, '\0')};
    for (const std::string& bytes : cases) EXPECT_EQ(Bitmap::Decode(bytes), nullptr) << bytes.size();

    auto sprite = Sprite::FromEncoded("img", png);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->size(), glm::vec2(3, 2));
    EXPECT_EQ(Sprite::FromEncoded("img", "garbage"), nullptr);
}

TEST(BitmapDecode, PicturesBeyondTheSideCapAreRefused) {
    EXPECT_EQ(Bitmap::Decode(Encode(Bitmap::kMaxDecodedSide + 1, 1, true)), nullptr);
    EXPECT_NE(Bitmap::Decode(Encode(Bitmap::kMaxDecodedSide, 1, true)), nullptr);
}

} // namespace
} // namespace Engine
