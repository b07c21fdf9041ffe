#pragma once
// UiSystem: the UI's per-runtime services — the EventSystem (pointer dispatch in the Pointer
// phase) and the canvas render pass, added to the render system when there is one. Create it
// after the RenderSystem and destroy it before.

#include "platform/ui/EventSystem.h"
#include "platform/ui/UiRenderPass.h"

namespace Engine {

class RenderSystem;

class UiSystem {
public:
    UiSystem(Runtime& runtime, RenderSystem* render, bool hookFrames = true);
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;
    ~UiSystem();

    EventSystem& events() { return events_; }

private:
    EventSystem events_;
    UiRenderPass pass_;
    RenderSystem* render_;
};

} // namespace Engine
