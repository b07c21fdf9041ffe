// The decorated field: the same seed lays out the same field, tall pieces keep out of where
// dinosaurs walk, pieces lie under every dinosaur, and the three environments differ.

#include "game/play/ArenaDecor.h"
#include "game/play/GamePlayTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Dino {
namespace {

// Builds real fields and inspects the sprite renderers they create, without running any frames.
class ArenaDecorTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        Engine::RegisterRenderTypes();
        RegisterGamePlayTypes();
        EngineFixture::SetUp();
    }
    ArenaDecor* Field(const std::string& style, uint32_t seed) {
        auto* go = Engine::GameObject::Create("Env");
        // Waking lays the field out at once, so the object sleeps until style and seed are set;
        // otherwise the field would be built from the defaults.
        go->SetActive(false);
        auto* decor = go->AddComponent<ArenaDecor>();
        decor->style = style;
        decor->seed = seed;
        go->SetActive(true); // wakes: lays the field out
        return decor;
    }
    static std::vector<Engine::SpriteRenderer*> Pieces(ArenaDecor& d) {
        return d.gameObject()->GetComponentsInChildren<Engine::SpriteRenderer>(true);
    }
};

TEST_F(ArenaDecorTest, TheSameSeedLaysOutTheSameFieldOnce) {
    ArenaDecor* a = Field("jungle", 11);
    ArenaDecor* b = Field("jungle", 11);
    // A minimum count keeps the comparison below from passing on two empty fields.
    ASSERT_GT(a->pieceCount(), 40) << "the whole field is covered";
    EXPECT_EQ(a->pieceCount(), b->pieceCount());
    const auto pa = Pieces(*a), pb = Pieces(*b);
    // Must stop the test on a mismatch, because the loop indexes both lists by the size of the
    // first.
    ASSERT_EQ(pa.size(), pb.size());
    for (size_t i = 0; i < pa.size(); ++i) {
        // Compared without tolerance: the same seed has to repeat the same computation exactly.
        EXPECT_EQ(pa[i]->transform()->position(), pb[i]->transform()->position());
        EXPECT_EQ(pa[i]->sprite.path, pb[i]->sprite.path);
    }
    // Waking has already built this field, so a second call must add no pieces.
    a->Build();
    EXPECT_EQ(Pieces(*a).size(), pa.size()) << "built once";
    EXPECT_NE(Field("jungle", 12)->pieceCount(), 0);
}

TEST_F(ArenaDecorTest, TallPiecesStayOutOfThePlayAreaAndEverythingLiesUnderTheDinosaurs) {
    for (const char* style : {"jungle", "boneyard", "volcano"}) {
        ArenaDecor* d = Field(style, 5);
        // A renderer knows its sprite path but not whether the piece is tall, so tall pieces are
        // recognised by path.
        std::set<std::string> tall;
        for (const ArenaDecor::Piece& p : ArenaDecor::PiecesOf(style))
            if (p.tall) tall.insert(std::string(p.sprite));
        for (Engine::SpriteRenderer* piece : Pieces(*d)) {
            EXPECT_LT(piece->sortingOrder, -50) << "under the shadows and every dinosaur";
            const glm::vec3 p = piece->transform()->position();
            // The bounds are two-dimensional, so their y is world z. The 0.01 leaves room for
            // rounding.
            EXPECT_GE(p.x, d->areaMin.x - 0.01f);
            EXPECT_LE(p.z, d->areaMax.y + 0.01f);
            // Low pieces may lie where dinosaurs walk, so the play area check is skipped for them.
            if (!tall.count(piece->sprite.path)) continue;
            // The edges count as inside: a tall piece exactly on playMin.x fails.
            const bool inPlay =
                p.x >= d->playMin.x && p.x <= d->playMax.x && p.z >= d->playMin.y && p.z <= d->playMax.y;
            EXPECT_FALSE(inPlay) << style << " tree at " << p.x << ", " << p.z;
        }
    }
}

TEST_F(ArenaDecorTest, EnvironmentsHaveTheirOwnPiecesAndAnUnknownOneTheJungles) {
    // Sets drop order and repeats, so two styles differ only if the sprites they use differ.
    auto sprites = [](std::string_view style) {
        std::set<std::string> out;
        for (const ArenaDecor::Piece& p : ArenaDecor::PiecesOf(style)) out.insert(std::string(p.sprite));
        return out;
    };
    EXPECT_NE(sprites("jungle"), sprites("boneyard"));
    EXPECT_NE(sprites("boneyard"), sprites("volcano"));
    // An unknown style falls back to the jungle pieces instead of giving an empty field.
    EXPECT_EQ(sprites("moon"), sprites("jungle"));
}

} // namespace
} // namespace Dino
