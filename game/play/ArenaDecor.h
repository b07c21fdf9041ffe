#pragma once
// ArenaDecor: the small things that make a field of an arena ground (grass tufts, pebbles,
// bones, bushes, footprint trails, a few trees at the edges), scattered over the whole of
// `areaMin`–`areaMax` (world x, z) by a jittered grid, so they cover it evenly without
// clumps. One component per environment (`style`: "jungle", "boneyard" or "volcano"), on the
// environment's object: its pieces are children of it, shown with it.
//
// Everything is laid out once, when the object first wakes, by its own seeded generator (the
// game's random stream is left alone, so decoration never changes a game). The pieces are
// plain sprites drawn under every dinosaur (sortingOrder kSortingOrder, between the ground
// and the shadows); tall pieces (trees) stand only outside `playMin`–`playMax`, the part of
// the field a dinosaur can walk, so nothing ever hides one. A steady frame costs only their
// drawing.

#include "platform/engine/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Dino {

class ArenaDecor : public Engine::Behaviour {
public:
    std::string style = "jungle";
    uint32_t seed = 1;
    glm::vec2 areaMin{-7.0f, -16.0f}; // world x, z
    glm::vec2 areaMax{7.0f, 16.0f};
    glm::vec2 playMin{-5.0f, -11.0f};
    glm::vec2 playMax{5.0f, 11.0f};
    float cell = 1.6f; // grid step, world units: about one piece per cell
    int trails = 3;    // footprint trails crossing the field

    template <class B>
    static void Reflect(B& b) {
        b.Field("style", &ArenaDecor::style)
            .Field("seed", &ArenaDecor::seed)
            .Field("areaMin", &ArenaDecor::areaMin)
            .Field("areaMax", &ArenaDecor::areaMax)
            .Field("playMin", &ArenaDecor::playMin)
            .Field("playMax", &ArenaDecor::playMax)
            .Field("cell", &ArenaDecor::cell)
            .Field("trails", &ArenaDecor::trails);
    }

    static constexpr int kSortingOrder = -70;

    // One kind of piece of a style: its sprite, how often it is picked, its size range, whether
    // it lies on the ground (footprints, cracks) and whether it is tall (edges only).
    struct Piece {
        std::string_view sprite;
        float weight;
        float scaleMin, scaleMax;
        bool flat;
        bool tall;
    };
    // The pieces of `style`; an unknown style has the jungle's.
    static std::span<const Piece> PiecesOf(std::string_view style);

    // Lays the pieces out (once; later calls do nothing). Awake calls it.
    void Build();
    int pieceCount() const { return built_; }

    void Awake() override { Build(); }

private:
    void Place(const Piece& piece, glm::vec2 at, float scale, bool flip, float angle);
    int built_ = -1;
};

} // namespace Dino
