#pragma once
// DrawList: one frame's geometry, built by the render passes and then submitted to a backend.
// Everything is triangles in screen pixels (origin top-left, y down) with a colour per vertex
// and at most one texture per command. Commands carry a sort key; Finish() orders them and
// merges neighbours that share a texture into batches, so a backend issues one geometry call
// per batch. Clear() keeps every buffer's capacity: a steady-state frame does not allocate.
// Bitmaps are borrowed: they must outlive the submission of the frame that drew them, and so
// are index lists handed over by reference (AppendBorrowedIndices) until Finish.
// A clip rectangle (SetClip) applies to the commands made while it is set: their pixels
// outside it are not drawn (scrolled lists, masked panels).

#include "platform/render/Bitmap.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace Engine {

// Leaves new elements uninitialised on resize: bulk appends write every element anyway.
template <class T>
struct UninitialisedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    using std::allocator<T>::allocator;
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// Lexicographic draw order: lower draws first (below).
//   group  the pass: camera passes by camera depth, then UI canvases (see RenderSystem)
//   order  the sorting order within the pass (canvas or renderer sorting order)
//   depth  distance from the camera; larger draws first (back to front)
//   sequence  emission order, assigned by the draw list; keeps every order total
struct SortKey {
    int32_t group = 0;
    int32_t order = 0;
    float depth = 0;
    uint32_t sequence = 0;

    bool SameSlot(const SortKey& o) const { return group == o.group && order == o.order && depth == o.depth; }
    friend bool operator<(const SortKey& a, const SortKey& b) {
        if (a.group != b.group) return a.group < b.group;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.sequence < b.sequence;
    }
};

// A screen rectangle in whole pixels that drawing keeps to; `on` false: the whole screen.
struct ClipRect {
    bool on = false;
    SDL_Rect rect{0, 0, 0, 0};

    // Float pixel bounds, rounded outwards; an empty or inverted box clips everything.
    static ClipRect FromBounds(float minX, float minY, float maxX, float maxY);
    friend bool operator==(const ClipRect& a, const ClipRect& b) {
        return a.on == b.on && (!a.on || (a.rect.x == b.rect.x && a.rect.y == b.rect.y && a.rect.w == b.rect.w &&
                                          a.rect.h == b.rect.h));
    }
};

struct DrawCommand {
    SortKey key;
    const Bitmap* texture = nullptr; // nullptr: flat colour
    ClipRect clip;
    uint32_t firstIndex = 0; // into indices(), once finished
    uint32_t indexCount = 0;
    uint32_t firstRun = 0; // where the indices come from until Finish (DrawList's own)
    uint32_t runCount = 0;
};

// Consecutive sorted commands with one texture; indices point into indices().
struct DrawBatch {
    const Bitmap* texture = nullptr;
    ClipRect clip;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class DrawList {
public:
    void Clear();

    // Makes the command that following triangles go into: continues the last command when it
    // has the same slot, texture and clip, else starts a new one with the next sequence number.
    void Use(const SortKey& key, const Bitmap* texture);
    // The clip of the commands Use makes from now on; Clear() resets it to none.
    void SetClip(const ClipRect& clip) { clip_ = clip; }
    const ClipRect& clip() const { return clip_; }
    // Adds a vertex and returns its index. Position in pixels; uv 0-1 into the command's texture.
    uint32_t AddVertex(float x, float y, SDL_Color color, float u = 0, float v = 0) {
        vertices_.push_back(SDL_Vertex{{x, y}, color, {u, v}});
        return static_cast<uint32_t>(vertices_.size() - 1);
    }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    // Bulk building: `count` new vertices to fill in (valid until vertices are added again),
    // then triangles over them as indices shifted by `offset` (index + offset must be a vertex).
    SDL_Vertex* AppendVertices(uint32_t count) {
        const size_t first = vertices_.size();
        vertices_.resize(first + count);
        return vertices_.data() + first;
    }
    void AppendIndices(std::span<const uint32_t> indices, int64_t offset);
    // As AppendIndices, but `indices` are only read by Finish, which writes them shifted into
    // their sorted place: one pass over a mesh's indices instead of two. They must stay valid
    // and unchanged until then (a model's shown mesh does for the frame).
    void AppendBorrowedIndices(std::span<const uint32_t> indices, int64_t offset);
    uint32_t vertexCount() const { return static_cast<uint32_t>(vertices_.size()); }
    // The vertices added since vertexCount() was `first`, for effects that rewrite them.
    std::span<SDL_Vertex> VerticesFrom(uint32_t first) {
        return first < vertices_.size() ? std::span<SDL_Vertex>(vertices_).subspan(first) : std::span<SDL_Vertex>();
    }

    // Sorts the commands, writes every command's indices in that order and builds the
    // batches. Call once, after the last Use.
    void Finish();

    std::span<const SDL_Vertex> vertices() const { return vertices_; }
    // Once finished: the triangles in draw order, each command's and batch's a range of them.
    std::span<const int> indices() const { return indices_; }
    std::span<const DrawCommand> commands() const { return commands_; }
    std::span<const DrawBatch> batches() const { return batches_; }
    size_t triangleCount() const { return indexTotal_ / 3; }

private:
    // A stretch of a command's indices: `borrowed` shifted by `offset`, or (borrowed null) the
    // list's own from `first` in ownIndices_, already shifted.
    struct IndexRun {
        const uint32_t* borrowed;
        uint32_t first;
        uint32_t count;
        int32_t offset;
    };
    DrawCommand& Current();
    // The own run at the end of the current command, started when the last run is not one.
    IndexRun& OwnRun();

    std::vector<SDL_Vertex, UninitialisedAllocator<SDL_Vertex>> vertices_;
    std::vector<int, UninitialisedAllocator<int>> ownIndices_;
    std::vector<IndexRun> runs_;
    std::vector<DrawCommand> commands_;
    std::vector<DrawBatch> batches_;
    std::vector<int, UninitialisedAllocator<int>> indices_;
    size_t indexTotal_ = 0;
    uint32_t nextSequence_ = 0;
    ClipRect clip_;
};

} // namespace Engine
