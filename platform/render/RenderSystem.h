#pragma once
// RenderSystem: builds each frame's draw list and hands it to the backend, in the runtime's
// Render phase. The list is made of:
//   1. one camera pass per enabled camera (by depth): every active, enabled Renderer and
//      SkeletonMeshBehaviour on a layer the camera sees (from the lists they keep while
//      enabled), back to front;
//   2. the passes added by higher layers (the UI adds its canvases), in the order added.
// The first camera that clears gives the background colour. Passes borrow the frame only
// while they build. One render system per runtime; Current() is the live one.

#include "platform/engine/Runtime.h"
#include "platform/render/DrawList.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/ShapeBuilder.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextureLibrary.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Camera;

class RenderPass {
public:
    virtual ~RenderPass() = default;
    virtual void Build(RenderFrame& frame) = 0;
};

class RenderSystem {
public:
    // With `hookFrames` the system renders in every frame's Render phase of `runtime`.
    RenderSystem(Runtime& runtime, std::unique_ptr<RenderBackend> backend, bool hookFrames = true);
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;
    ~RenderSystem();

    static RenderSystem* Current();

    // The pass must outlive its registration.
    void AddPass(RenderPass& pass);
    void RemovePass(RenderPass& pass);

    // Sets the Screen size from the backend and builds the frame's draw list (sorted, batched).
    void BuildDrawList();
    // BuildDrawList, then submits it; a requested capture is written with this frame.
    void Render();
    // The next Render writes its frame to `file` and then calls `done(ok, error)`.
    void RequestCapture(std::filesystem::path file, std::function<void(bool, const std::string&)> done);
    // Builds and submits a frame of the current state now, written to `file`.
    bool CaptureNow(const std::filesystem::path& file, std::string& error);

    // What `camera` alone sees, drawn now at the Screen's size into a new opaque bitmap (rows
    // top-down, as on screen; its background colour behind, black when it does not clear). The
    // frame shown and the backend are left alone. nullptr when no software target can be made.
    std::unique_ptr<Bitmap> RenderCamera(const Camera& camera);

    // Replaces the backend (a null one by a software one when a screenshot is first asked for).
    void SetBackend(std::unique_ptr<RenderBackend> backend);

    const DrawList& drawList() const { return list_; }
    RenderBackend& backend() { return *backend_; }
    FontLibrary& fonts() { return fonts_; }
    TextCache& text() { return text_; }
    TextureLibrary& textures() { return textures_; }
    ShapeBuilder& shapes() { return shapes_; }
    Color backgroundColor() const { return background_; }

private:
    void DrawCameraPass(RenderFrame& frame, const Camera& camera, int32_t group);
    bool SubmitFrame(const std::filesystem::path* capture, std::string& error);

    Runtime* runtime_;
    std::unique_ptr<RenderBackend> backend_;
    int hook_ = 0;
    RenderSystem* previous_ = nullptr;
    FontLibrary fonts_;
    TextCache text_{fonts_};
    TextureLibrary textures_;
    ShapeBuilder shapes_;
    DrawList list_;
    std::vector<RenderPass*> passes_;
    Color background_{0.1f, 0.12f, 0.16f, 1};
    std::filesystem::path captureFile_;
    std::function<void(bool, const std::string&)> captureDone_;
};

} // namespace Engine
