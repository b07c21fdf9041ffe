#pragma once
// Rasterizer: draws a draw list's triangles into a buffer of 32-bit RGBA pixels (bytes R, G, B,
// A), blending straight alpha over what is there (see RasterSpans for the arithmetic).
//
// Rules, the same for every path:
//   - A pixel is covered when its centre (x + 0.5, y + 0.5) lies inside the triangle. A centre
//     exactly on an edge belongs to the triangle only when that edge is a top or a left edge, so
//     triangles sharing an edge draw each pixel on it once (no seams, no double blending).
//   - Positions are snapped to 1/256 pixel before any test (fixed point, exact integer edge
//     tests); both windings draw. Triangles reaching far beyond the screen are cut to a guard
//     box first; degenerate ones and those with a position that is not finite draw nothing.
//   - The colour is interpolated per pixel (at the pixel centre) and multiplied by the texture.
//   - Textured triangles sample the nearest texel. An axis-aligned rectangle of one colour
//     (two triangles of a draw call sharing its diagonal) is filled row by row instead, with
//     the same coverage; it samples bilinearly within its texture rectangle, or the nearest
//     texel when drawn at the texture's own size, so text and icons stay sharp. A large
//     stretched rectangle drawn the same way on consecutive calls is filtered once and copied
//     (RasterResampleCache): the same pixels.
//   - Nothing is drawn outside the clip rectangle (SetClip) or the rows of SetRows.
// Keeps scratch buffers between calls: a steady frame does not allocate. Not thread-safe; one
// Rasterizer per thread, each on its own rows, gives the same pixels as one.

#include "platform/render/RasterResampleCache.h"
#include "platform/render/RasterTexture.h"

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

class Rasterizer {
public:
    // Pixels to draw into: `stride` pixels from one row to the next. Resets clip and rows.
    void SetTarget(uint32_t* pixels, int width, int height, int stride);
    // The clip rectangle for what follows; nullptr: the whole target.
    void SetClip(const SDL_Rect* clip);
    // Draws only rows first..last-1 (clamped to the target); the default is every row.
    void SetRows(int first, int last);
    // Fills the target's rows (of SetRows) with `colour`, no blending, ignoring the clip.
    void Clear(SDL_Color colour);

    // Triangles by index into `vertices`; uv 0-1 into `texture` (nullptr: colour only). A
    // triangle with an index outside `vertices` is skipped.
    void DrawIndexed(std::span<const SDL_Vertex> vertices, std::span<const int> indices, const RasterTexture* texture);
    void DrawTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const RasterTexture* texture);
    // The rectangle between corners (x0, y0) and (x1, y1) in one colour, texture coordinates
    // (u0, v0) at the first corner and (u1, v1) at the other: the pixels its two triangles cover.
    void DrawRect(float x0, float y0, float x1, float y1, SDL_Color colour, const RasterTexture* texture, float u0 = 0,
                  float v0 = 0, float u1 = 1, float v1 = 1);

    // Snapping of positions: 2^kSubpixelBits steps per pixel.
    static constexpr int kSubpixelBits = 8;

    // Pixels x0..x1-1 of rows y0..y1-1.
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

        bool Empty() const { return x0 >= x1 || y0 >= y1; }
        bool Within(const Box& o) const { return Empty() || (x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1); }
        Box Intersect(const Box& o) const;
    };
    // What DrawIndexed draws next from `indices[first]` on: the six indices from there as a
    // rectangle, else three as a triangle. Steps depend only on their own indices, so a call split
    // where a step ends draws what the whole call draws.
    struct Step {
        int count = 3;                     // indices taken: 6 for a rectangle
        bool rect = false;                 // corners[0] and corners[1]: its opposite corners
        const SDL_Vertex* corners[3] = {}; // nullptr: an index outside the vertices (draws nothing)
    };
    static Step StepAt(std::span<const SDL_Vertex> vertices, std::span<const int> indices, size_t first,
                       const RasterTexture* texture);
    // The pixels within `clip` that drawing `step` may write (its corners' bounding box).
    static Box Reach(const Step& step, const Box& clip);
    // The pixels within `clip` that a rectangle step writes whatever is below: every pixel it
    // covers, when it is opaque (alpha 255, no texture or an opaque one); else an empty box.
    static Box Hides(const Step& step, const RasterTexture* texture, const Box& clip);
    // Whether untextured triangles drawn as a fan — triangle k has indices (fan[0], fan[k + 1],
    // fan[k + 2]) — write every pixel of `box` whatever is below: their corners are opaque and
    // they make a convex polygon (rounded panels, the arena's grounds) whose inside holds every
    // pixel centre of `box`. Such a polygon's inside is covered once, with no gap between the
    // triangles, so nothing there is left to what lies below.
    static bool FanHides(std::span<const SDL_Vertex> vertices, std::span<const int> fan, const Box& box);

private:
    struct Corner; // a vertex in double precision, colour as 0-255 floats
    void CutAndFill(const Corner (&corners)[3], bool flat, const RasterTexture* texture);
    void Fill(Corner a, Corner b, Corner c, bool flat, const RasterTexture* texture);
    uint32_t* Row(int y) const { return pixels_ + static_cast<ptrdiff_t>(y) * stride_; }

    void UpdateClip();

    uint32_t* pixels_ = nullptr;
    int width_ = 0, height_ = 0, stride_ = 0;
    Box asked_; // the clip given, within the target
    int rowFirst_ = 0, rowLast_ = 0;
    Box clip_; // asked_ within the rows: what is drawn
    std::vector<int> columnFirst_, columnSecond_, columnWeight_;
    std::vector<uint32_t> filtered_;  // one row of a stretched rectangle
    std::vector<uint32_t> across_[2]; // texel rows filtered across, for the rectangle being drawn
    int acrossRow_[2] = {-1, -1};     // which texel row each holds
    RasterResampleCache resampled_;
};

} // namespace Engine
