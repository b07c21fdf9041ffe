// MultiKeyDictionary: lookups that must not create entries, and reads that do.

#include "sdk/common/MultiKeyDictionary.h"

#include <gtest/gtest.h>

#include <string>

using KelvoCommon::MultiKeyDictionary;

// Pins down which accesses add an outer key: ContainsKey leaves the map as it was, while indexing
// with an absent key inserts an empty inner map. That outer key alone doesn't make ContainsKey
// true.
TEST(MultiKeyDictionary, ContainsKeyCreatesNothingAndIndexingMakesAnEmptyInnerMap) {
    MultiKeyDictionary<int, std::string, int> dic;
    EXPECT_FALSE(dic.ContainsKey(1, "a"));
    EXPECT_TRUE(dic.empty());

    EXPECT_TRUE(dic[1].empty());
    EXPECT_EQ(dic.size(), 1u);
    EXPECT_FALSE(dic.ContainsKey(1, "a"));

    dic[1]["a"] = 5;
    EXPECT_TRUE(dic.ContainsKey(1, "a"));
    EXPECT_FALSE(dic.ContainsKey(2, "a"));
    EXPECT_EQ(dic.size(), 1u);
}
