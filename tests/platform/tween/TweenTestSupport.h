#pragma once
// Shared by the tween tests: a fresh runtime per test with fixed 0.1 s frames, a component
// implementing IAlphaTarget, and vector comparisons.

#include "platform/engine/GameObject.h"
#include "platform/tween/AlphaTarget.h"
#include "platform/tween/Tween.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

namespace TweenTest {

// Stands in for a UI image; counts writes so tests can tell a silent end from a last write.
class FakeImage : public Engine::Component, public Engine::IAlphaTarget {
public:
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override {
        alpha = a;
        ++writes;
    }
    float alpha = 1.0f;
    int writes = 0;
};

class TweenFixture : public EngineTest::EngineFixture {
protected:
    static Engine::Transform* NewTransform(const char* name = "T", Engine::Transform* parent = nullptr) {
        return Engine::GameObject::Create(name, parent)->transform();
    }
};

// The local x position, the coordinate most cases move along.
inline float X(Engine::Transform* t) { return t->localPosition().x; }

inline ::testing::AssertionResult VecNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), glm::vec3(tolerance))))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

} // namespace TweenTest
