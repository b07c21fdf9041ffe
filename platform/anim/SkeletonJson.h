#pragma once
// Reads skeleton data from its JSON form (format in docs/art.md). Every key is checked: an
// unknown key, a bone whose parent is missing or comes later, an unknown bone or slot in an
// animation, a malformed colour or curve fails with "file: /json/path: what".

#include "platform/anim/SkeletonData.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace Engine {

// nullptr with `error` set on failure. `file` names the source in messages; the data's name
// becomes `name`.
std::shared_ptr<SkeletonData> ParseSkeletonJson(const nlohmann::ordered_json& json, const std::string& name,
                                                const std::string& file, std::string& error);

} // namespace Engine
