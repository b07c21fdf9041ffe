/*
 * Turns JSON text into skeleton data: Parse runs any given text through the JSON parser and the
 * skeleton reader, and ArmSkeleton does so with the built-in text.
 */
#pragma once
// A small hand-written skeleton for the animation tests: a root, an arm that rotates, a slot
// with two attachments and a fill colour to check materials against.

#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonJson.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace AnimTest {

// Tests rely on the order here: arm is bone 1, "open" is attachment 0 and "fist" is 1, and the
// animation names are logged in this sequence. Grab lasts 0.5 s, past its last key at 0.25.
inline const char* kArmSkeleton = R"({
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 1, "y": 0, "length": 1}
  ],
  "slots": [
    {"name": "hand", "bone": "arm", "attachment": "open", "attachments": {
      "open": {"vertices": [0, 0, 1, 0, 1, 1, 0, 1], "fill": "#FF8000", "outline": "#202020", "outlineWidth": 0.1},
      "fist": {"vertices": [0, 0, 0.5, 0, 0.5, 0.5], "fill": "#00FF00"}
    }}
  ],
  "animations": {
    "Turn": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
    "Step": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0, "curve": "stepped"}, {"time": 1, "angle": 90}]}}},
    "Ease": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0, "curve": "easeIn"}, {"time": 1, "angle": 90}]}}},
    "Grab": {"duration": 0.5, "slots": {"hand": {"attachment": [{"time": 0, "name": "open"}, {"time": 0.25, "name": "fist"}]}}},
    "Fade": {"color": [{"time": 0, "color": "#FFFFFFFF"}, {"time": 1, "color": "#FFFFFF00"}]}
  }
})";

// The error is written on success too, which clears an old message. Malformed JSON throws before
// the skeleton reader runs.
inline std::shared_ptr<Engine::SkeletonData> Parse(const std::string& text, std::string* error = nullptr) {
    std::string e;
    auto data = Engine::ParseSkeletonJson(nlohmann::ordered_json::parse(text), "Test/Arm", "Test/Arm.json", e);
    if (error) *error = e;
    return data;
}

// EXPECT records a failure but still returns the null pointer to the caller.
inline std::shared_ptr<Engine::SkeletonData> ArmSkeleton() {
    std::string error;
    auto data = Parse(kArmSkeleton, &error);
    EXPECT_TRUE(data) << error;
    return data;
}

} // namespace AnimTest
