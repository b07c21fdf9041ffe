// Skeleton materials as template fields: defaults for missing keys, a round trip through the
// dump form, and clear errors naming the path for bad input.

#include "platform/anim/SkeletonMaterialCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

// Reads a material through its field codec under a fixed file name and JSON path, so tests can
// expect exact error locations. The helper replaces the caller's error text on success as well as
// on failure. One test covers defaults and a write followed by a read; the other walks through
// faulty inputs.
bool Read(const Json& j, SkeletonMaterial& out, std::string& error) {
    FieldReadContext ctx;
    ctx.file = "stage.json";
    ctx.jsonPath = "/components/0/shaderGrayScale";
    const bool ok = FieldCodec<SkeletonMaterial>::Read(j, out, ctx);
    error = ctx.error;
    return ok;
}

} // namespace

TEST(SkeletonMaterialCodec, MissingKeysKeepTheDefaultsAndTheDumpFormReadsBack) {
    SkeletonMaterial m;
    std::string error;
    ASSERT_TRUE(Read(Json::parse(R"({"grayscale": 1})"), m, error)) << error;
    EXPECT_EQ(m.grayscale, 1);
    EXPECT_EQ(m.tint, glm::vec4(1.0f));
    EXPECT_TRUE(m.swaps.empty());

    // Starts from grey and adds a flash and a swap, so a field lost on the way would make the two
    // materials unequal.
    SkeletonMaterial full = SkeletonMaterial::Grey();
    full.flash = {1, 0, 0, 0.5f};
    full.swaps.push_back({{1, 0, 0}, {0, 0, 1}});
    FieldWriteContext w;
    SkeletonMaterial back;
    ASSERT_TRUE(Read(FieldCodec<SkeletonMaterial>::Write(full, w), back, error)) << error;
    EXPECT_EQ(back, full);
}

TEST(SkeletonMaterialCodec, BadInputFailsNamingFileAndPathAndLeavesTheValue) {
    struct Case {
        const char* json;
        const char* where; // expected in the message
    };
    const std::vector<Case> cases = {
        {R"("grey")", "/components/0/shaderGrayScale: expected a material object"},
        {R"({"greyscale": 1})", "unknown key 'greyscale'"},
        {R"({"tint": [1, 1]})", "/shaderGrayScale/tint: expected an array of 4"},
        {R"({"grayscale": "full"})", "/shaderGrayScale/grayscale: expected a number"},
        {R"({"swaps": {}})", "expected an array of colour swaps"},
        {R"({"swaps": [{"from": [1, 0, 0], "too": [0, 0, 1]}]})", "/swaps/0: unknown key 'too'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Grey is not the default, so a failed read that reset the value would be noticed.
        SkeletonMaterial m = SkeletonMaterial::Grey();
        std::string error;
        EXPECT_FALSE(Read(Json::parse(c.json), m, error));
        // Searching backwards from position 0 can match only at the start, so the message must
        // begin with the file name.
        EXPECT_EQ(error.rfind("stage.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
        EXPECT_EQ(m, SkeletonMaterial::Grey());
    }
}
