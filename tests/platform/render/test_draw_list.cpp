// The draw list's ordering of indices: commands emitted in any order, with triangles of their
// own and index lists lent by reference, come out of Finish in sort order, each command and
// batch a range of the finished indices with every index shifted as it was appended.

#include "platform/render/DrawList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

// What a command appends: its own triangle (AddTriangle), a copied list (AppendIndices) or
// a borrowed one (AppendBorrowedIndices), each shifted by `offset`.
enum class Append { Own, Copied, Borrowed };
struct Step {
    int order;
    Append how;
    std::vector<uint32_t> indices;
    int offset;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<int> expected;           // the finished indices
    std::vector<uint32_t> commandCounts; // index count per sorted command
    size_t batches;
};

class DrawListOrder : public ::testing::TestWithParam<Case> {};

TEST_P(DrawListOrder, FinishWritesEveryRunShiftedInSortedOrder) {
    const Case& c = GetParam();
    DrawList list;
    for (int v = 0; v < 40; ++v) list.AddVertex(float(v), 0, SDL_Color{255, 255, 255, 255});
    // Borrowed lists stay with the caller until Finish, as a model's mesh does.
    std::vector<std::vector<uint32_t>> lent;
    lent.reserve(c.steps.size());
    for (const Step& s : c.steps) {
        list.Use(SortKey{0, s.order, 0, 0}, nullptr);
        switch (s.how) {
            case Append::Own:
                list.AddTriangle(s.indices[0] + s.offset, s.indices[1] + s.offset, s.indices[2] + s.offset);
                break;
            case Append::Copied: list.AppendIndices(s.indices, s.offset); break;
            case Append::Borrowed:
                lent.push_back(s.indices);
                list.AppendBorrowedIndices(lent.back(), s.offset);
                break;
        }
    }
    list.Finish();

    EXPECT_EQ(std::vector<int>(list.indices().begin(), list.indices().end()), c.expected);
    EXPECT_EQ(list.triangleCount(), c.expected.size() / 3);
    std::vector<uint32_t> counts;
    uint32_t next = 0;
    for (const DrawCommand& command : list.commands()) {
        EXPECT_EQ(command.firstIndex, next) << "commands cover the finished indices in order";
        next += command.indexCount;
        counts.push_back(command.indexCount);
    }
    EXPECT_EQ(counts, c.commandCounts);
    ASSERT_EQ(list.batches().size(), c.batches);
    EXPECT_EQ(list.batches().front().firstIndex, 0u);
    EXPECT_EQ(list.batches().back().firstIndex + list.batches().back().indexCount, c.expected.size());
}

INSTANTIATE_TEST_SUITE_P(
    Runs, DrawListOrder,
    ::testing::Values(
        Case{"OwnThenBorrowedInOneCommand",
             {{0, Append::Own, {0, 1, 2}, 0},
              {0, Append::Borrowed, {0, 1, 2, 2, 1, 3}, 10},
              {0, Append::Own, {0, 1, 2}, 3}},
             {0, 1, 2, 10, 11, 12, 12, 11, 13, 3, 4, 5},
             {12},
             1},
        Case{"BorrowedCommandsSortedBeforeOwn",
             {{5, Append::Copied, {0, 1, 2}, 20},
              {-1, Append::Borrowed, {2, 1, 0}, 4},
              {2, Append::Borrowed, {0, 2, 1}, 30}},
             {6, 5, 4, 30, 32, 31, 20, 21, 22},
             {3, 3, 3},
             1},
        Case{"NegativeOffsetsAndAReusedEmptySlot",
             {{3, Append::Borrowed, {}, 0}, {1, Append::Borrowed, {12, 13, 14}, -10}, {0, Append::Own, {7, 8, 9}, 0}},
             {7, 8, 9, 2, 3, 4},
             {3, 3},
             1},
        // Emitted in order: Finish keeps it without sorting.
        Case{"CommandsAlreadyInOrder",
             {{-2, Append::Borrowed, {0, 1, 2}, 5}, {1, Append::Own, {3, 4, 5}, 0}, {4, Append::Copied, {2, 1, 0}, 1}},
             {5, 6, 7, 3, 4, 5, 3, 2, 1},
             {3, 3, 3},
             1},
        // In order but for the last: it still goes first.
        Case{"OnlyTheLastOutOfOrder",
             {{1, Append::Borrowed, {0, 1, 2}, 5}, {2, Append::Own, {3, 4, 5}, 0}, {0, Append::Copied, {2, 1, 0}, 1}},
             {3, 2, 1, 5, 6, 7, 3, 4, 5},
             {3, 3, 3},
             1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawListBatches, ACommandWithAnotherTextureStartsABatch) {
    DrawList list;
    for (int v = 0; v < 9; ++v) list.AddVertex(float(v), 0, SDL_Color{255, 255, 255, 255});
    const std::vector<uint32_t> triangle{0, 1, 2};
    const Bitmap* texture = reinterpret_cast<const Bitmap*>(&triangle); // compared, never read
    list.Use(SortKey{0, 2, 0, 0}, nullptr);
    list.AppendBorrowedIndices(triangle, 6);
    list.Use(SortKey{0, 1, 0, 0}, texture);
    list.AppendBorrowedIndices(triangle, 3);
    list.Use(SortKey{0, 0, 0, 0}, nullptr);
    list.AppendBorrowedIndices(triangle, 0);
    list.Finish();
    ASSERT_EQ(list.batches().size(), 3u);
    EXPECT_EQ(list.batches()[1].texture, texture);
    EXPECT_EQ(list.batches()[1].firstIndex, 3u);
    EXPECT_EQ(std::vector<int>(list.indices().begin(), list.indices().end()),
              (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

// A frame with a few more triangles than any before it (an enemy walking into view) finds room
// left by the last high-water mark instead of allocating the index list anew.
TEST(DrawListBatches, ALittleMoreThanEverBeforeKeepsTheIndexList) {
    DrawList list;
    const std::vector<uint32_t> triangle{0, 1, 2};
    auto frame = [&](int triangles) {
        list.Clear();
        for (int v = 0; v < 3; ++v) list.AddVertex(float(v), 0, SDL_Color{255, 255, 255, 255});
        list.Use(SortKey{0, 0, 0, 0}, nullptr);
        for (int t = 0; t < triangles; ++t) list.AppendBorrowedIndices(triangle, 0);
        list.Finish();
        EXPECT_EQ(list.indices().size(), size_t(3 * triangles));
        return list.indices().data();
    };
    const int* first = frame(1000);
    EXPECT_EQ(frame(1010), first);
    EXPECT_EQ(frame(1100), first);
}

} // namespace
