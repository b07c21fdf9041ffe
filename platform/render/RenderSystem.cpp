/*
 * Turns the current scene into a draw list and hands it to the backend. BuildDrawList fills list_
 * and background_, then SubmitFrame sends both out and tells the text and texture caches that the
 * frame is over; Render and CaptureNow both run that pair in that order. RenderCamera borrows the
 * same shape, text and texture helpers but draws into a list and target of its own, so list_ keeps
 * the last frame built.
 */
#include "platform/render/RenderSystem.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/SkeletonDrawing.h"
#include "platform/render/SoftwareRenderer.h"

#include <algorithm>

namespace Engine {
namespace {

RenderSystem* g_current = nullptr;

} // namespace

RenderSystem::RenderSystem(Runtime& runtime, std::unique_ptr<RenderBackend> backend, bool hookFrames)
    : runtime_(&runtime), backend_(std::move(backend)), previous_(g_current) {
    // previous_ was read in the initialiser list, before this line, so it holds the system that
    // was live until now.
    g_current = this;
    if (hookFrames) hook_ = runtime.AddPhaseHook(FramePhase::Render, [this] { Render(); });
    // Gives Screen the backend's size at once, so code that reads it before the first frame does
    // not get the 1080×1920 default.
    const glm::ivec2 size = backend_->OutputSize();
    Screen::SetSize(size.x, size.y);
}

RenderSystem::~RenderSystem() {
    // The hook's lambda holds `this`, so it must go before the object does; hook_ is still 0 when
    // hookFrames was false.
    if (hook_) runtime_->RemovePhaseHook(hook_);
    text_.Clear(); // before the fonts close
    if (g_current == this) g_current = previous_;
}

RenderSystem* RenderSystem::Current() { return g_current; }

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
    // A null backend is ignored because the other methods dereference backend_ without checking
    // it.
    if (!backend) return;
    backend_ = std::move(backend);
    const glm::ivec2 size = backend_->OutputSize();
    Screen::SetSize(size.x, size.y);
}

void RenderSystem::AddPass(RenderPass& pass) { passes_.push_back(&pass); }
void RenderSystem::RemovePass(RenderPass& pass) { std::erase(passes_, &pass); }

void RenderSystem::DrawCameraPass(RenderFrame& frame, const Camera& camera, int32_t group) {
    const CameraView view = camera.View();
    WorldDrawContext ctx{frame, camera, view, SortKey{group, 0, 0, 0}};
    // Indexed loops: drawing never enables or disables anything, but stay safe if it did.
    const std::span<Renderer* const> renderers = Renderer::Enabled();
    for (size_t i = 0; i < renderers.size(); ++i) {
        Renderer* r = renderers[i];
        if (camera.SeesLayer(r->gameObject()->layer())) r->Draw(ctx);
    }
    // Draw gets ctx by non-const reference and may have left its own order in ctx.key, so the
    // models start again from order 0.
    SortKey key = ctx.key;
    key.order = 0;
    const std::span<SkeletonMeshBehaviour* const> models = SkeletonMeshBehaviour::Enabled();
    for (size_t i = 0; i < models.size(); ++i) {
        SkeletonMeshBehaviour* m = models[i];
        if (camera.SeesLayer(m->gameObject()->layer())) DrawSkeletonMesh(ctx, *m, *m->transform(), key);
    }
}

void RenderSystem::BuildDrawList() {
    const glm::ivec2 size = backend_->OutputSize();
    Screen::SetSize(size.x, size.y);
    list_.Clear();
    RenderFrame frame{list_, shapes_, text_, textures_, Screen::size()};
    background_ = Color{0.1f, 0.12f, 0.16f, 1};
    bool cleared = false;
    int32_t group = kCameraGroupBase;
    // Each camera gets its own group: three cameras take 0, 1 and 2, far below kCanvasGroup. If
    // the first does not clear and the second does, the second gives the background and the
    // third's colour is ignored.
    for (Camera* camera : Camera::allCameras()) {
        if (!cleared && camera->clearFlags == CameraClear::SolidColor) {
            background_ = camera->backgroundColor;
            cleared = true;
        }
        DrawCameraPass(frame, *camera, group++);
    }
    for (RenderPass* pass : passes_) pass->Build(frame);
    list_.Finish();
}

bool RenderSystem::SubmitFrame(const std::filesystem::path* capture, std::string& error) {
    const bool ok = backend_->Submit(list_, background_, capture, error);
    // The batches point at bitmaps while Submit runs, so the caches' frame ends only after it, and
    // also when it failed.
    text_.EndFrame();
    textures_.EndFrame();
    return ok;
}

void RenderSystem::Render() {
    BuildDrawList();
    std::string error;
    if (captureDone_) {
        // Both members are emptied before `done` runs, so the callback can call RequestCapture
        // again and have that request kept for the next Render.
        const std::filesystem::path file = std::move(captureFile_);
        auto done = std::move(captureDone_);
        captureDone_ = nullptr;
        const bool ok = SubmitFrame(&file, error);
        if (!ok) Log::Warning("Screenshot " + file.string() + " failed: " + error);
        done(ok, error);
        return;
    }
    SubmitFrame(nullptr, error);
}

void RenderSystem::RequestCapture(std::filesystem::path file, std::function<void(bool, const std::string&)> done) {
    if (captureDone_) captureDone_(false, "replaced by a later screenshot request");
    captureFile_ = std::move(file);
    // captureDone_ doubles as the flag for a pending capture, so an empty `done` becomes a
    // function that does nothing; otherwise Render would skip the capture.
    captureDone_ = done ? std::move(done) : [](bool, const std::string&) {};
}

std::unique_ptr<Bitmap> RenderSystem::RenderCamera(const Camera& camera) {
    const glm::vec2 size = Screen::size();
    SoftwareRenderer target{glm::ivec2(size)};
    if (!target.surface()) return nullptr;
    DrawList list;
    RenderFrame frame{list, shapes_, text_, textures_, size};
    DrawCameraPass(frame, camera, kCameraGroupBase);
    list.Finish();
    Color clear = camera.clearFlags == CameraClear::SolidColor ? camera.backgroundColor : Color{0, 0, 0, 1};
    clear.a = 1;
    std::string error;
    target.Submit(list, clear, nullptr, error);
    auto picture = std::make_unique<Bitmap>(SDL_DuplicateSurface(target.surface()));
    if (!picture->valid()) return nullptr;
    // Opaque like the camera's own target: what was drawn half-transparent over the clear
    // colour has already been blended.
    SDL_Surface* s = picture->surface();
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by pitch, which may exceed w * 4 bytes; alpha is the fourth byte of
        // each pixel, so for x = 2 it is byte 11.
        auto* row = static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) row[x * 4 + 3] = 255;
    }
    SDL_UnlockSurface(s);
    return picture;
}

// Leaves a pending RequestCapture alone; the next Render still serves it.
bool RenderSystem::CaptureNow(const std::filesystem::path& file, std::string& error) {
    BuildDrawList();
    return SubmitFrame(&file, error);
}

} // namespace Engine
