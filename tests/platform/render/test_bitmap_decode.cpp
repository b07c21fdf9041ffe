/*
 * Checks how encoded image bytes become a Bitmap or a Sprite. Generated pictures go through
 * decoding and must keep their size and colour, while bytes that are no complete picture, or one
 * too long on a side, must give null instead of an object.
 */
#include "tests/support/EncodedImage.h"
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

TEST(BitmapDecode, EncodedFilesDecodeAndAnythingElseIsNull) {
    const std::string png = TestSupport::EncodedImageBytes(3, 2, TestSupport::ImageFormat::Png, 10, 200, 30);
    auto bitmap = Bitmap::Decode(png);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->width(), 3);
    EXPECT_EQ(bitmap->height(), 2);
    // Byte 1 is the green of the first pixel, the 200 passed to the encoder.
    const auto* px = static_cast<const Uint8*>(bitmap->surface()->pixels);
    EXPECT_EQ(px[1], 200); // RGBA32 after conversion
    EXPECT_NE(Bitmap::Decode(TestSupport::EncodedImageBytes(2, 2, TestSupport::ImageFormat::Bmp, 10, 200, 30)),
              nullptr);

    // Twenty bytes of a PNG hold its signature and the start of its header, but no pixels.
    const std::string cases[] = {"", "<html>404</html>", png.substr(0, 20), std::string(64, '\0')};
    for (const std::string& bytes : cases) EXPECT_EQ(Bitmap::Decode(bytes), nullptr) << bytes.size();

    auto sprite = Sprite::FromEncoded("img", png);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->size(), glm::vec2(3, 2));
    EXPECT_EQ(Sprite::FromEncoded("img", "garbage"), nullptr);
}

TEST(BitmapDecode, PicturesBeyondTheSideCapAreRefused) {
    EXPECT_EQ(Bitmap::Decode(TestSupport::EncodedImageBytes(Bitmap::kMaxDecodedSide + 1, 1,
                                                            TestSupport::ImageFormat::Png, 10, 200, 30)),
              nullptr);
    // The cap itself is still accepted.
    EXPECT_NE(Bitmap::Decode(TestSupport::EncodedImageBytes(Bitmap::kMaxDecodedSide, 1, TestSupport::ImageFormat::Png,
                                                            10, 200, 30)),
              nullptr);
}

} // namespace
} // namespace Engine
