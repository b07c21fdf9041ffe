// The text cache: a label is rendered once and then reused until its text, size, colour or
// outline changes; identical labels share one bitmap.

#include "platform/render/FontLibrary.h"
#include "platform/render/TextCache.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class TextCacheTest : public EngineTest::EngineFixture {};

} // namespace

TEST_F(TextCacheTest, RendersOnlyWhatChanged) {
    FontLibrary fonts;
    TextCache cache(fonts);
    TextStyle base;
    base.weight = FontWeight::Bold;
    base.pixelSize = 48;
    base.color = Color(1, 1, 1);
    base.outlinePixels = 4;

    const Bitmap* first = cache.Get("Lv.5", base);
    ASSERT_NE(first, nullptr) << "the DejaVu fonts belong in the built assets";
    EXPECT_GT(first->width(), 0);

    struct Case {
        const char* name;
        std::string text;
        TextStyle style;
        bool rendered; // a miss
    };
    TextStyle bigger = base, red = base, thinner = base, darkOutline = base, regular = base;
    bigger.pixelSize = 64;
    red.color = Color(1, 0, 0);
    thinner.outlinePixels = 2;
    darkOutline.outlineColor = Color(0.2f, 0, 0);
    regular.weight = FontWeight::Regular;
    const Case cases[] = {
        {"the same label again", "Lv.5", base, false},    {"another text", "Lv.6", base, true},
        {"another size", "Lv.5", bigger, true},           {"another colour", "Lv.5", red, true},
        {"another outline width", "Lv.5", thinner, true}, {"another outline colour", "Lv.5", darkOutline, true},
        {"another weight", "Lv.5", regular, true},        {"each of those again", "Lv.6", base, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = cache.stats();
        const Bitmap* b = cache.Get(c.text, c.style);
        ASSERT_NE(b, nullptr);
        const auto after = cache.stats();
        EXPECT_EQ(after.misses - before.misses, c.rendered ? 1u : 0u);
        EXPECT_EQ(after.hits - before.hits, c.rendered ? 0u : 1u);
    }
    EXPECT_EQ(cache.Get("Lv.5", base), first); // shared, the very same bitmap
    const Bitmap* outlined = cache.Get("Lv.5", base);
    const Bitmap* plain = cache.Get("Lv.5", [&] {
        TextStyle s = base;
        s.outlinePixels = 0;
        return s;
    }());
    EXPECT_EQ(outlined->width(), plain->width() + 2 * base.outlinePixels); // the outline surrounds the glyphs
}

TEST_F(TextCacheTest, UnusedEntriesAreDroppedAfterAWhile) {
    FontLibrary fonts;
    TextCache cache(fonts);
    TextStyle style;
    ASSERT_NE(cache.Get("old", style), nullptr);
    for (uint64_t i = 0; i < TextCache::kKeepFrames + 120; ++i) {
        cache.Get("kept", style);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.stats().entries, 1u);
    const auto before = cache.stats().misses;
    cache.Get("kept", style);
    EXPECT_EQ(cache.stats().misses, before);
}

TEST_F(TextCacheTest, EmptyTextDrawsNothingAndCostsNothing) {
    FontLibrary fonts;
    TextCache cache(fonts);
    EXPECT_EQ(cache.Get("", TextStyle{}), nullptr);
    EXPECT_EQ(cache.stats().misses, 0u);
}
