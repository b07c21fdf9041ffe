/*
 * Counts every submitted frame, captured or not, and reports failure through `error` only when a
 * capture is requested.
 */
#include "platform/render/NullRenderer.h"

namespace Engine {

bool NullRenderer::Submit(const DrawList&, const Color&, const std::filesystem::path* capture, std::string& error) {
    ++frames_;
    if (!capture) return true;
    error = "the null renderer draws nothing to capture (run with a software or window renderer)";
    return false;
}

} // namespace Engine
