// The text cache: a label is rendered once and then reused until its text, size, colour or
// outline changes; identical labels share one bitmap; the bitmaps and open fonts are bounded.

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

// A label whose size is animated asks for a new size every frame: the bitmaps it leaves behind
// must not pile up past the budget, while what the frame draws stays valid.
TEST_F(TextCacheTest, AnimatedSizesStayWithinTheBudget) {
    FontLibrary fonts;
    TextCache cache(fonts);
    TextStyle style;
    style.outlinePixels = 2;
    style.pixelSize = 40;
    const Bitmap* steady = cache.Get("SCORE", style);
    ASSERT_NE(steady, nullptr);
    cache.SetBudget(4 * cache.stats().bytes);
    for (int size = 41; size < 120; ++size) {
        TextStyle grown = style;
        grown.pixelSize = size;
        EXPECT_EQ(cache.Get("SCORE", style), steady); // drawn every frame: never evicted
        const Bitmap* b = cache.Get("BONUS!", grown);
        ASSERT_NE(b, nullptr);
        EXPECT_GT(b->width(), 0); // still readable: EndFrame has not run yet
        cache.EndFrame();
        // Over the budget only by what this frame drew.
        EXPECT_TRUE(cache.stats().bytes <= cache.budget() || cache.stats().entries == 2) << "at size " << size;
    }
    EXPECT_LE(fonts.openCount(), FontLibrary::kMaxOpen);
    // An evicted size renders again, at the size asked for.
    TextStyle first = style;
    first.pixelSize = 41;
    const auto misses = cache.stats().misses;
    const Bitmap* again = cache.Get("BONUS!", first);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(cache.stats().misses, misses + 1);
    TextStyle other = style;
    other.pixelSize = 100;
    EXPECT_LT(again->height(), cache.Get("BONUS!", other)->height());
}

TEST_F(TextCacheTest, AFontClosedForRoomOpensAgainTheSame) {
    FontLibrary fonts;
    TTF_Font* font = fonts.Get(FontWeight::Bold, 30);
    ASSERT_NE(font, nullptr);
    int before = 0, after = 0, h = 0;
    ASSERT_EQ(TTF_SizeUTF8(font, "Lv.12", &before, &h), 0);
    for (int size = 31; size < 31 + static_cast<int>(FontLibrary::kMaxOpen) + 4; ++size) {
        ASSERT_NE(fonts.Get(FontWeight::Bold, size), nullptr);
        EXPECT_LE(fonts.openCount(), FontLibrary::kMaxOpen);
    }
    font = fonts.Get(FontWeight::Bold, 30);
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(TTF_SizeUTF8(font, "Lv.12", &after, &h), 0);
    EXPECT_EQ(after, before);
}

TEST_F(TextCacheTest, EmptyTextDrawsNothingAndCostsNothing) {
    FontLibrary fonts;
    TextCache cache(fonts);
    EXPECT_EQ(cache.Get("", TextStyle{}), nullptr);
    EXPECT_EQ(cache.stats().misses, 0u);
}
