/*
 * Scatters ground sprites over an area in two passes that share one seeded generator. The first
 * walks a grid and puts at most one weighted random piece in a cell; the second lays short
 * footprint trails. Both hand their result to Place, which creates a child object and counts it.
 * As the draws form one sequence, adding, removing or moving one changes the layout a seed gives.
 */
#include "game/play/ArenaDecor.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <random>

namespace Dino {

namespace {

// Weights are relative and need no fixed total. These add up to 15.5, or 14.5 without the tree, so
// inside the play area a tuft is picked 9 times in 14.5, about 62%.
constexpr ArenaDecor::Piece kJungle[] = {
    {"Arena/Decor/Tuft", 9, 0.4f, 0.65f, false, false},    {"Arena/Decor/Pebbles", 3, 0.4f, 0.6f, false, false},
    {"Arena/Decor/Bush", 0.9f, 0.4f, 0.55f, false, false}, {"Arena/Decor/Bone", 0.6f, 0.45f, 0.6f, false, false},
    {"Arena/Decor/Fern2", 1, 0.25f, 0.35f, false, false},  {"Arena/Decor/Tree", 1, 0.9f, 1.2f, false, true},
};
constexpr ArenaDecor::Piece kBoneyard[] = {
    {"Arena/Decor/TuftDry", 7, 0.45f, 0.7f, false, false}, {"Arena/Decor/Pebbles", 4, 0.4f, 0.6f, false, false},
    {"Arena/Decor/Bone", 3, 0.45f, 0.65f, false, false},   {"Arena/Decor/BushDry", 1.5f, 0.45f, 0.6f, false, false},
    {"Arena/Decor/Ribs", 0.5f, 0.3f, 0.4f, false, false},  {"Arena/Decor/TreeDead", 1, 0.9f, 1.2f, false, true},
};
constexpr ArenaDecor::Piece kVolcano[] = {
    {"Arena/Decor/PebblesDark", 6, 0.4f, 0.65f, false, false}, {"Arena/Decor/TuftDry", 4, 0.4f, 0.6f, false, false},
    {"Arena/Decor/Crack", 1.5f, 0.5f, 0.8f, true, false},      {"Arena/Decor/Bone", 1, 0.45f, 0.6f, false, false},
    {"Arena/Decor/Rock2", 0.6f, 0.3f, 0.4f, false, false},     {"Arena/Decor/TreeDead", 1, 0.85f, 1.1f, false, true},
};
// Weight 0 because the trail pass places it directly, without a weighted pick.
constexpr ArenaDecor::Piece kFootprint = {"Arena/Decor/Footprint", 0, 0.5f, 0.5f, true, false};

bool Inside(glm::vec2 p, glm::vec2 lo, glm::vec2 hi) {
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

} // namespace

std::span<const ArenaDecor::Piece> ArenaDecor::PiecesOf(std::string_view style) {
    if (style == "boneyard") return kBoneyard;
    if (style == "volcano") return kVolcano;
    return kJungle;
}

void ArenaDecor::Build() {
    if (built_ >= 0) return;
    // Leaves -1 before the cell check, so a rejected cell size also counts as built and a later
    // call does not retry.
    built_ = 0;
    // Written as a negation so that NaN is rejected too; a zero cell would divide by zero below.
    if (!(cell > 0.05f)) return;
    std::mt19937 rnd(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const std::span<const Piece> pieces = PiecesOf(style);
    float total = 0, totalLow = 0;
    for (const Piece& p : pieces) {
        total += p.weight;
        if (!p.tall) totalLow += p.weight;
    }
    // Rounded up to cover a leftover strip: 14 wide at cell 1.6 is 8.75, so 9 columns. An empty or
    // reversed area gives no cells.
    const int cols = int(std::ceil((areaMax.x - areaMin.x) / cell));
    const int rows = int(std::ceil((areaMax.y - areaMin.y) / cell));
    for (int r = 0; r < rows && cols > 0; ++r)
        for (int c = 0; c < cols; ++c) {
            // Keeps the point in the middle 70% of its cell, so pieces in neighbouring cells stand
            // at least 0.3 of a cell apart.
            const glm::vec2 at = areaMin + glm::vec2((float(c) + 0.15f + 0.7f * unit(rnd)) * cell,
                                                     (float(r) + 0.15f + 0.7f * unit(rnd)) * cell);
            const bool inPlay = Inside(at, playMin, playMax);
            if (unit(rnd) > 0.62f) continue; // some bare ground between the pieces
            // Tall pieces only outside the walkable part, and only now and then.
            const float sum = inPlay ? totalLow : total;
            // The sum must cover the same pieces the loop visits. In the jungle's play area a draw
            // of 0.7 gives 10.15; the tuft leaves 1.15, the pebbles go below zero and are chosen.
            float pick = unit(rnd) * sum;
            const Piece* chosen = &pieces.front();
            for (const Piece& p : pieces) {
                if (inPlay && p.tall) continue;
                // Set before the test, so if rounding keeps pick from going below zero, the last
                // allowed piece stands.
                chosen = &p;
                if ((pick -= p.weight) < 0) break;
            }
            if (chosen->tall && unit(rnd) > 0.35f) continue;
            const float scale = chosen->scaleMin + (chosen->scaleMax - chosen->scaleMin) * unit(rnd);
            Place(*chosen, at, scale, unit(rnd) < 0.5f, chosen->flat ? unit(rnd) * 360.0f : 0.0f);
        }
    // Footprint trails: something big walked by.
    for (int t = 0; t < trails; ++t) {
        glm::vec2 at(playMin.x + (playMax.x - playMin.x) * unit(rnd), areaMin.y + (areaMax.y - areaMin.y) * unit(rnd));
        const float heading = unit(rnd) * 6.2831853f;
        const glm::vec2 dir(std::cos(heading), std::sin(heading));
        const glm::vec2 side(-dir.y, dir.x);
        for (int step = 0; step < 8; ++step) {
            const glm::vec2 foot = at + side * ((step % 2 == 0) ? 0.22f : -0.22f);
            // Ends the whole trail at the border, so it may have fewer than eight prints.
            if (!Inside(foot, areaMin, areaMax)) break;
            // Swapped arguments measure the angle from +z towards +x, as a turn about the y axis
            // does: dir (1, 0) gives 90.
            const float deg = std::atan2(dir.x, dir.y) * 57.29578f;
            Place(kFootprint, foot, kFootprint.scaleMin, false, deg);
            at += dir * 0.6f;
        }
    }
}

void ArenaDecor::Place(const Piece& piece, glm::vec2 at, float scale, bool flip, float angle) {
    Engine::GameObject* go =
        Engine::GameObject::Create(std::string(piece.sprite.substr(piece.sprite.rfind('/') + 1)), transform());
    Engine::Transform* t = go->transform();
    t->SetPosition(glm::vec3(at.x, 0.0f, at.y));
    t->SetLocalScale(glm::vec3(scale));
    if (piece.flat) t->SetLocalRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0)));
    auto* sprite = go->AddComponent<Engine::SpriteRenderer>();
    sprite->sprite = Engine::SpriteRef(std::string(piece.sprite));
    sprite->facing = piece.flat ? Engine::Facing::Ground : Engine::Facing::Upright;
    // Flat pieces go one step lower (-71), so a footprint or crack is drawn under the upright
    // ones.
    sprite->sortingOrder = kSortingOrder + (piece.flat ? -1 : 0);
    sprite->flipX = flip;
    built_ += 1;
}

} // namespace Dino
