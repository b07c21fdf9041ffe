#pragma once
// `--scene-field Type.field=VALUE`: sets an authored field of every component of type Type
// (registered name) in each scene as it is built, before any of its objects wakes, as if the
// scene file had said so. VALUE is read as JSON when it parses (true, 3, "text", [1, 2]),
// else as text.

#include <string>
#include <utility>
#include <vector>

namespace Dino {

class SceneFields {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    // Checks every pair against the registered types (call after registering them); false with
    // `error` naming the first unknown type or field.
    static bool Check(const Pairs& fields, std::string& error);
    // Applies the pairs to each scene built from now on in the current runtime.
    static void Install(Pairs fields);
};

} // namespace Dino
