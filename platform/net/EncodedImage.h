#pragma once
// An image file as it came over the network: still encoded (PNG, JPEG …). The renderer turns
// it into a texture; the network layer never decodes it.

#include <string>

namespace Engine {

struct EncodedImage {
    std::string bytes;       // the file's bytes, never empty
    std::string contentType; // as the server declared it; may be empty or wrong
};

} // namespace Engine
