/*
 * Draws a frame's DrawList into a memory surface, split into horizontal bands that run at once.
 * Submit resolves each batch's texture, plans what is hidden, then lets the bands call DrawBand
 * with the list, textures and plan as shared state they only read. Each band writes its own rows
 * through its own Rasterizer, so the drawing takes no locks. The order in Submit matters: the plan
 * needs the resolved textures, and the bands need both.
 */
#include "platform/render/SoftwareRenderer.h"

#include "platform/engine/Log.h"
#include "platform/engine/UsableCores.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace Engine {

namespace {
// Textures unused this many frames are dropped, looked for every kSweepEvery frames.
constexpr uint64_t kKeepFrames = 240;
constexpr uint64_t kSweepEvery = 120;
constexpr int kMaxThreads = 64;
} // namespace

// An override must be a whole number from 1 to 64: "8" is taken, while "8x", "0" and "65" fall
// through to the core count. By default a 1080x1920 surface has 2073600 pixels, which is 31 times
// kMinBandPixels, so the core limit decides; a 300x400 one gives 120000 / 65536 = 1 band.
int SoftwareRenderer::DefaultThreads(glm::ivec2 size) {
    if (const char* text = std::getenv("DINO_RASTER_THREADS")) {
        int n = 0;
        const char* end = text + std::strlen(text);
        const auto [stop, error] = std::from_chars(text, end, n);
        if (error == std::errc() && stop == end && n >= 1 && n <= kMaxThreads) return n;
    }
    // Up to 4: of a phone's 4 to 8 cores the rest of the game keeps some.
    const int cores = std::min(UsableCores(), kMaxDefaultThreads);
    const int64_t pixels = int64_t(std::max(size.x, 1)) * std::max(size.y, 1);
    return static_cast<int>(std::clamp<int64_t>(pixels / kMinBandPixels, 1, cores));
}

// The band count never exceeds the surface's height, so each band has at least one row: 8 threads
// on a surface 3 rows high become 3. A zero or negative size is raised to 1 pixel.
SoftwareRenderer::SoftwareRenderer(glm::ivec2 size, int threads)
    : bands_(std::clamp(threads == kDefaultThreads ? DefaultThreads(size) : threads, 1,
                        std::min(kMaxThreads, std::max(size.y, 1)))) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(size.x, 1), std::max(size.y, 1), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_)
        Log::Error(std::string("Renderer: no surface to draw into (") + SDL_GetError() + "); drawing nothing");
    rasters_.resize(static_cast<size_t>(bands_.count()));
}

SoftwareRenderer::~SoftwareRenderer() {
    if (surface_) SDL_FreeSurface(surface_);
}

glm::ivec2 SoftwareRenderer::OutputSize() const {
    return surface_ ? glm::ivec2(surface_->w, surface_->h) : glm::ivec2(1, 1);
}

bool SoftwareRenderer::Submit(const DrawList& list, const Color& clear, const std::filesystem::path* capture,
                              std::string& error) {
    ++frame_;
    if (!surface_) {
        error = "no renderer";
        return false;
    }
    // Textures are resolved here, on the caller's thread; the bands only read them.
    const auto batches = list.batches();
    batchTextures_.resize(batches.size());
    for (size_t i = 0; i < batches.size(); ++i)
        batchTextures_[i] = batches[i].texture ? textures_.Get(*batches[i].texture, frame_) : nullptr;
    // Plan reads batchTextures_ by batch index, so it comes after the loop above has filled an
    // entry for each batch, null for untextured ones.
    occlusion_.Plan(list, batchTextures_, surface_->w, surface_->h);
    list_ = &list;
    clear_ = clear.ToSdl();
    bands_.Run([](void* self, int band) { static_cast<SoftwareRenderer*>(self)->DrawBand(band); }, this);
    // The pointer is borrowed from the caller and valid only during Submit; clearing it relies on
    // Run returning after the last band has finished.
    list_ = nullptr;
    // A failed capture makes Submit return false with `error` set, though the frame itself is
    // drawn and stays in the surface.
    const bool ok = !capture || SavePng(surface_, *capture, error);
    if (frame_ % kSweepEvery == 0) textures_.Sweep(frame_, kKeepFrames);
    return ok;
}

void SoftwareRenderer::DrawBand(int band) {
    const int h = surface_->h, count = bands_.count();
    Rasterizer& raster = rasters_[static_cast<size_t>(band)];
    raster.SetTarget(static_cast<uint32_t*>(surface_->pixels), surface_->w, h, surface_->pitch / 4);
    // Multiplying before dividing makes neighbouring bands meet without gap or overlap: 10 rows in
    // 3 bands give 0-3, 3-6 and 6-10, end excluded.
    raster.SetRows(h * band / count, h * (band + 1) / count);
    // Clearing is skipped where the plan reports these rows as covered, since later drawing
    // overwrites each pixel there.
    if (!occlusion_.Covers(h * band / count, h * (band + 1) / count)) raster.Clear(clear_);
    const auto vertices = list_->vertices();
    const auto indices = list_->indices();
    const auto batches = list_->batches();
    for (const RasterOcclusion::Piece& piece : occlusion_.pieces()) {
        const DrawBatch& b = batches[piece.batch];
        // The clip is set for each piece, null included, because the rasteriser would otherwise
        // keep the previous piece's rectangle.
        raster.SetClip(b.clip.on ? &b.clip.rect : nullptr);
        raster.DrawIndexed(vertices, indices.subspan(piece.firstIndex, piece.indexCount), batchTextures_[piece.batch]);
    }
}

} // namespace Engine
