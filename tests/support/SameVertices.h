/*
 * Walks both lists in step and stops at the first difference, so a failure names a single vertex
 * index. Order matters, and texture coordinates are not compared.
 */
#pragma once
// Compares two drawn vertex lists: the same count, positions within 0.01 px, identical colours.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace TestSupport {

inline ::testing::AssertionResult SameVertices(const std::vector<SDL_Vertex>& a, const std::vector<SDL_Vertex>& b) {
    // Must come first: the loop indexes b by the size of a.
    if (a.size() != b.size()) return ::testing::AssertionFailure() << a.size() << " vs " << b.size() << " vertices";
    for (size_t i = 0; i < a.size(); ++i) {
        // Each axis has its own tolerance: x of 10 against 10.005 passes, against 10.02 fails.
        if (std::abs(a[i].position.x - b[i].position.x) > 1e-2f || std::abs(a[i].position.y - b[i].position.y) > 1e-2f)
            return ::testing::AssertionFailure() << "vertex " << i << " is elsewhere";
        if (a[i].color.r != b[i].color.r || a[i].color.g != b[i].color.g || a[i].color.b != b[i].color.b ||
            a[i].color.a != b[i].color.a)
            return ::testing::AssertionFailure() << "vertex " << i << " has another colour";
    }
    return ::testing::AssertionSuccess();
}

} // namespace TestSupport
