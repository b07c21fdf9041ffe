/*
 * Ties the canvas pass to this object's lifetime: added on construction, removed before pass_ is
 * destroyed, skipped without a renderer.
 */
#include "platform/ui/UiSystem.h"

#include "platform/render/RenderSystem.h"

namespace Engine {

UiSystem::UiSystem(Runtime& runtime, RenderSystem* render, bool hookFrames)
    : events_(runtime, hookFrames), render_(render) {
    if (render_) render_->AddPass(pass_);
}

UiSystem::~UiSystem() {
    if (render_) render_->RemovePass(pass_);
}

} // namespace Engine
