// Nothing of the real HUD hides the player, at every portrait screen shape of the layer
// controller's table and the tallest phones: with the player walked to the top border of the
// pad (the camera and the borders stay as they are), every HUD piece over its model, label or
// heart bar fades and the others stay opaque; the giant form's label and bar, and the labels
// of enemies at the top edge, stay on screen; crowded enemy labels keep off the player's.

#include "ScreensFixture.h"

#include "framework/ui/ZuLayerController.h"
#include "game/play/DinoEnemy.h"
#include "game/play/DinoMe.h"
#include "game/play/UIHPBar.h"
#include "game/play/HudClearance.h"
#include "game/play/LabelSpacing.h"
#include "game/play/ThreatMarker.h"
#include "platform/engine/Ray.h"
#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace DinoTest {
namespace {

class HudClearanceTest : public ScreensFixture {
protected:
    // The canvases are laid out every frame, as drawing does in the game.
    void SetUp() override {
        ScreensFixture::SetUp();
        layoutHook_ = runtime().AddPhaseHook(Engine::FramePhase::Pointer,
                                             [] { Engine::UiLayout::Prepare(Engine::Screen::size()); });
    }
    void TearDown() override {
        runtime().RemovePhaseHook(layoutHook_);
        Engine::Screen::SetSize(1080, 1920);
        ScreensFixture::TearDown();
    }

    // The screen becomes w × h, the UI scales to it and the arena is measured again, as at a
    // start on that phone.
    void UseScreen(int w, int h) {
        Engine::Screen::SetSize(w, h);
        auto* layers = ZuSdk::ZuLayerController::Instance();
        layers->CalculatorScale();
        layers->ReloadCanvasScaler();
        Frames(2);
        controller->LoadSpwamPosition();
    }

    int layoutHook_ = 0;

    Dino::HudClearance* Clearance() const { return Engine::FindObjectOfType<Dino::HudClearance>(); }

    // A game at `level` with nobody else in the arena: enemy labels fade the HUD too.
    void StartAlone(int level) {
        controller->PrepareGame(false);
        controller->StartGame(level);
        controller->StopSpwan();
        controller->game.timeFreenzy.Start(0);
        controller->game.bonusTimeNext.Start(0);
        while (!controller->enemies.empty())
            if (Dino::DinoEnemy* e = controller->enemies.back().Get())
                e->EndGame(true);
            else
                controller->enemies.pop_back();
    }

    // The screen rectangle of a UI rectangle, shown or not; empty for another transform.
    static Dino::ScreenBox BoxOf(const Engine::Transform* t) {
        auto* rect = dynamic_cast<const Engine::RectTransform*>(t);
        return rect ? Dino::ScreenBoxOf(*rect) : Dino::ScreenBox{};
    }

    // The label and heart bar over the player, on screen.
    Dino::ScreenBox Overhead() const {
        const Dino::DinoMe* me = controller->_dinoMe.Get();
        return BoxOf(me->goLevel->transform()).Union(BoxOf(me->uiHPBar->transform()));
    }

    // An enemy at `level` standing at `at` (its path leads off along x), scaled as it would be
    // next to a player at `playerLevel`; nullptr when the arena spawned none.
    Dino::DinoEnemy* StandEnemy(glm::vec3 at, int level, int playerLevel) {
        const glm::vec3 away = at + glm::vec3(50, 0, 0);
        controller->SpwamEnemy(at, away, 0);
        if (controller->enemies.empty()) return nullptr;
        Dino::DinoEnemy* enemy = controller->enemies.back().Get();
        if (!enemy) return nullptr;
        enemy->Init(level, 0, at, away, 0);
        enemy->ChangeScale(playerLevel, 0);
        return enemy;
    }
};

struct ScreenShape {
    int w, h;
};

TEST_F(HudClearanceTest, HudPiecesOverThePlayerFadeAtEveryScreenShape) {
    const ScreenShape shapes[] = {{1080, 1920}, {1080, 2340}, {1536, 2048}, {1080, 2520}};
    for (const ScreenShape& s : shapes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        UseScreen(s.w, s.h);
        StartAlone(5);
        Dino::HudClearance* clearance = Clearance();
        ASSERT_NE(clearance, nullptr);
        int faded = 0;
        for (float x : {controller->xSafeBorder.x, 0.0f, controller->xSafeBorder.y}) {
            controller->_dinoMe->SetPosition({x, 0, controller->ySafeBorder.y});
            Frames(20); // every fade has run its course
            const Dino::ScreenBox me = clearance->PlayerBox();
            ASSERT_FALSE(me.Empty());
            EXPECT_GE(Overhead().min.y, 0) << "the player's label and bar stay on screen at x " << x;
            ASSERT_GT(clearance->pieceCount(), 5u) << "the HUD's pieces are watched";
            for (size_t i = 0; i < clearance->pieceCount(); ++i) {
                const Engine::RectTransform* piece = clearance->Piece(i);
                if (!piece || !piece->gameObject()->activeInHierarchy() || !clearance->PieceShows(i)) continue;
                const bool over = Dino::ScreenBoxOf(*piece).Overlaps(me.Grown(clearance->margin));
                faded += over ? 1 : 0;
                EXPECT_FLOAT_EQ(clearance->PieceAlpha(i), over ? clearance->fadedAlpha : 1.0f)
                    << piece->gameObject()->name() << " at x " << x;
            }
        }
        EXPECT_GT(faded, 0) << "on the top border the player is under some of the HUD";
        // Back in the middle, everything is opaque again.
        controller->_dinoMe->SetPosition({0, 0, 0});
        Frames(20);
        for (size_t i = 0; i < clearance->pieceCount(); ++i) EXPECT_FLOAT_EQ(clearance->PieceAlpha(i), 1.0f);
        controller->EndGame();
        Frames(2);
    }
}

TEST_F(HudClearanceTest, TheGiantsLabelAndBarStayOnScreenAtTheTopBorder) {
    for (const ScreenShape& s : {ScreenShape{1080, 1920}, ScreenShape{1080, 2520}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        UseScreen(s.w, s.h);
        StartAlone(10); // the long-necked giant's species: the tallest model
        controller->_dinoMe->SetLevelMax();
        controller->_dinoMe->SetPosition({0, 0, controller->ySafeBorder.y});
        Frames(3);
        EXPECT_LT(Clearance()->PlayerBox().min.y, 0) << "the giant's head is above the screen";
        EXPECT_GE(Overhead().min.y, Clearance()->margin - 1) << "Lv.MAX and the bar are lowered onto the screen";
        EXPECT_GT(controller->_dinoMe->overheadDrop(), 0.0f);
        controller->_dinoMe->EndLevelMax();
        controller->_dinoMe->SetPosition({0, 0, 0});
        Frames(3);
        EXPECT_FLOAT_EQ(controller->_dinoMe->overheadDrop(), 0.0f) << "back in place away from the edge";
        controller->EndGame();
        Frames(2);
    }
}

TEST_F(HudClearanceTest, EnemyLabelsStayOnScreenAtTheTopEdge) {
    for (const ScreenShape& s : {ScreenShape{1080, 1920}, ScreenShape{1080, 2520}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        UseScreen(s.w, s.h);
        StartAlone(1);
        // The long-necked giant, far above the player and so drawn large, standing still at
        // the top border.
        Dino::DinoEnemy* enemy = StandEnemy({0, 0, controller->ySafeBorder.y}, 10, 1);
        ASSERT_NE(enemy, nullptr);
        Frames(3);
        EXPECT_GT(enemy->labelDrop(), 0.0f) << "over the giant's head the label would leave the screen";
        EXPECT_GE(BoxOf(enemy->goLevel->transform()).min.y, Clearance()->margin - 1)
            << "the label is lowered onto the screen";
        enemy->transform()->SetPosition({0, 0, 0});
        Frames(3);
        EXPECT_FLOAT_EQ(enemy->labelDrop(), 0.0f) << "back over the head away from the edge";
        controller->EndGame();
        Frames(2);
    }
}

// The label's tier badge is looked up once per label holder: a respawned dinosaur, at
// another level and grown again, still keeps its badge on screen from the next frames on.
TEST_F(HudClearanceTest, TheTierBadgeStaysOnScreenWithItsLabelAcrossARespawn) {
    UseScreen(1080, 1920);
    StartAlone(1);
    const glm::vec3 top(0, 0, controller->ySafeBorder.y), away = top + glm::vec3(50, 0, 0);
    Dino::DinoEnemy* enemy = StandEnemy(top, 10, 1);
    ASSERT_NE(enemy, nullptr);
    auto badgeTop = [&] {
        Engine::Transform* badge = enemy->goLevel->transform()->Find("Tier");
        auto* rect = dynamic_cast<Engine::RectTransform*>(badge);
        return rect && badge->gameObject()->activeInHierarchy() ? Dino::ScreenBoxOf(*rect).min.y : -1.0f;
    };
    // Tier 1 shows no badge; a respawn at a higher tier shows it, then one back at tier 1 hides it.
    struct Respawn {
        int level;
        bool badge;
    };
    for (const Respawn r : {Respawn{10, false}, Respawn{30, true}, Respawn{10, false}}) {
        SCOPED_TRACE("level " + std::to_string(r.level));
        enemy->Init(r.level, 0, top, away, 0);
        enemy->ChangeScale(1, 0);
        Frames(3);
        EXPECT_EQ(enemy->LabelBadge(), enemy->goLevel->transform()->Find("Tier"));
        EXPECT_GT(enemy->labelDrop(), 0.0f);
        if (r.badge)
            EXPECT_GE(badgeTop(), Clearance()->margin - 1) << "the badge is lowered onto the screen with its label";
        else
            EXPECT_LT(badgeTop(), 0.0f) << "no badge at tier 1";
        enemy->transform()->SetPosition({0, 0, 0});
        Frames(3);
        EXPECT_FLOAT_EQ(enemy->labelDrop(), 0.0f);
    }
}

TEST_F(HudClearanceTest, CrowdedEnemyLabelsKeepOffThePlayersAndReturnWhenTheCrowdParts) {
    UseScreen(1080, 1920);
    StartAlone(5);
    controller->PlayerImmortal(100); // the crowd stands on the player
    Dino::DinoMe* me = controller->_dinoMe.Get();
    me->SetPosition({0, 0, 0});
    // Three enemies, one level apart, standing on the player: their labels would sit on its
    // label and bar and on one another.
    std::vector<Dino::DinoEnemy*> crowd;
    for (const float x : {0.1f, -0.2f, 0.3f}) {
        Dino::DinoEnemy* enemy = StandEnemy({x, 0, 0.2f}, 6 + int(crowd.size()), 5);
        ASSERT_NE(enemy, nullptr);
        crowd.push_back(enemy);
    }
    Frames(40);
    const auto* spacing = Engine::FindObjectOfType<Dino::LabelSpacing>();
    ASSERT_NE(spacing, nullptr);
    ASSERT_EQ(spacing->slots().size(), crowd.size()) << "every label on screen takes part";
    ASSERT_FALSE(spacing->fixedBoxes().empty());
    const Dino::ScreenBox player = spacing->fixedBoxes().front();
    const Dino::ScreenBox bar = Dino::ScreenBoxOf(*dynamic_cast<Engine::RectTransform*>(me->uiHPBar->transform()));
    EXPECT_LE(player.min.y, bar.min.y + 0.5f) << "the player's heart bar is kept clear";
    EXPECT_GE(player.max.y, bar.max.y - 0.5f);
    EXPECT_FLOAT_EQ(me->overheadDrop(), 0.0f) << "the player's own label stays where it is";

    int moved = 0;
    for (size_t i = 0; i < spacing->slots().size(); ++i) {
        const Dino::LabelSlot& a = spacing->slots()[i];
        const Dino::ScreenBox shown = Dino::LabelLayout::Shifted(a.box, a.offset);
        if (a.placed) {
            EXPECT_FALSE(shown.Grown(-1).Overlaps(player)) << "label " << i << " over the player's";
        } else {
            EXPECT_LT(a.alpha, 1.0f);
        }
        for (size_t j = 0; j < spacing->slots().size(); ++j) {
            const Dino::LabelSlot& b = spacing->slots()[j];
            if (j != i && shown.Grown(-1).Overlaps(Dino::LabelLayout::Shifted(b.box, b.offset))) {
                EXPECT_FALSE((a.priority < b.priority ? a : b).placed) << "labels " << i << " and " << j;
            }
        }
        moved += a.offset != 0 ? 1 : 0;
    }
    EXPECT_GT(moved, 0);
    for (Dino::DinoEnemy* enemy : crowd) moved -= enemy->labelSpread() != 0 ? 1 : 0;
    EXPECT_EQ(moved, 0) << "the moves reach the labels themselves";

    // The crowd parts: every label glides back over its own head, opaque.
    for (size_t i = 0; i < crowd.size(); ++i) crowd[i]->transform()->SetPosition({-3.0f + 3.0f * float(i), 0, 4});
    Frames(40);
    for (Dino::DinoEnemy* enemy : crowd) {
        EXPECT_FLOAT_EQ(enemy->labelSpread(), 0.0f);
        EXPECT_FLOAT_EQ(enemy->GetComponent<Dino::ThreatMarker>()->labelFade(), 1.0f);
    }
    controller->EndGame();
    Frames(2);
}

// Where a dinosaur stands near an edge of the screen (or of its safe area), its label stays
// wholly inside the safe area: slid in at the sides, lowered at the top, raised at the bottom,
// both at a corner; away from the edges it goes back over the head.
TEST_F(HudClearanceTest, WorldLabelsStayInsideTheSafeAreaAtEveryEdge) {
    UseScreen(1080, 1920);
    StartAlone(1);
    const float margin = Clearance()->margin;
    auto ground = [](glm::vec2 pixel) {
        const Engine::Ray ray = Engine::Camera::main()->ScreenPointToRay(pixel);
        return ray.GetPoint(ray.IntersectHorizontalPlane(0).value_or(0.0f));
    };
    const glm::vec3 middle = ground({540, 960});
    Dino::DinoEnemy* enemy = StandEnemy(middle, 10, 1); // the long-necked giant
    ASSERT_NE(enemy, nullptr);
    Frames(3);
    // Over the head in the middle of the screen: where the cases put it near an edge.
    const Dino::ScreenBox rest = BoxOf(enemy->goLevel->transform());
    ASSERT_FALSE(rest.Empty());
    const glm::vec2 feet(540, 960), half = 0.5f * (rest.max - rest.min), above = 0.5f * (rest.min + rest.max) - feet;

    struct Case {
        const char* where;
        glm::vec2 label;               // the label's centre, were it over the head
        Engine::Screen::Insets insets; // the phone's safe area
        bool lowered, raised, slid;
    };
    const float h = 1920;
    const std::vector<Case> cases = {
        {"the right edge", {1080 - 0.3f * half.x, 900}, {}, false, false, true},
        {"the left edge", {0.2f * half.x, 900}, {}, false, false, true},
        {"the left edge of a safe area", {90, 900}, {0, 0, 80, 0}, false, false, true},
        {"the top edge", {540, 0}, {}, true, false, false},
        {"the top of a safe area", {540, 120}, {110, 0, 0, 0}, true, false, false},
        {"the bottom of a safe area", {540, h - 200 + 0.5f * half.y}, {0, 200, 0, 0}, false, true, false},
        {"the top right corner", {1080, 0}, {}, true, false, true},
        {"the middle", {540, 900}, {}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Engine::Screen::SetSafeInsets(c.insets);
        enemy->transform()->SetPosition(ground(c.label - above));
        Frames(3);
        const Dino::ScreenBox label = BoxOf(enemy->goLevel->transform());
        const Dino::ScreenBox area = Dino::LabelArea(margin);
        EXPECT_GE(label.min.x, area.min.x - 1);
        EXPECT_LE(label.max.x, area.max.x + 1);
        EXPECT_GE(label.min.y, area.min.y - 1);
        EXPECT_LE(label.max.y, area.max.y + 1);
        EXPECT_EQ(enemy->labelDrop() > 0, c.lowered);
        EXPECT_EQ(enemy->labelDrop() < 0, c.raised);
        EXPECT_EQ(enemy->labelShift() != 0, c.slid);
    }
    Engine::Screen::SetSafeInsets({});
    // A dinosaur still wholly off screen keeps its label off it too.
    enemy->transform()->SetPosition(ground({1080 + 2 * (rest.max.x - rest.min.x) + 400, 900 - above.y}));
    Frames(3);
    EXPECT_EQ(enemy->labelShift(), 0.0f);
    EXPECT_GT(BoxOf(enemy->goLevel->transform()).min.x, 1080);

    // The player's label and heart bar slide in together at a side edge, and back.
    Dino::DinoMe* me = controller->_dinoMe.Get();
    me->SetPosition(ground({1075, 1100}));
    Frames(3);
    EXPECT_LT(me->overheadShift(), 0.0f);
    EXPECT_LE(Overhead().max.x, 1080 - margin + 1);
    me->SetPosition(ground({540, 1100}));
    Frames(3);
    EXPECT_FLOAT_EQ(me->overheadShift(), 0.0f);
    controller->EndGame();
    Frames(2);
}

TEST(LabelDrop, ALabelComesDownJustEnoughToKeepItsTopOnScreen) {
    struct Case {
        float top, margin, pixelsPerUnit, drop;
    };
    const Case cases[] = {
        {50, 10, 100, 0},     // fits
        {10, 10, 100, 0},     // exactly at the margin
        {9, 10, 100, 0.01f},  // one pixel over
        {-90, 10, 100, 1.0f}, // a hundred pixels over at 100 pixels per unit
        {-90, 10, 50, 2.0f},  // a smaller model on screen needs more units
        {-90, 0, 100, 0.9f},  // no margin: to the edge only
        {-90, 10, 0, 0},      // no scale: left alone
        {-90, 10, -5, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Dino::LabelDropFor(c.top, c.margin, c.pixelsPerUnit), c.drop, 1e-5f)
            << c.top << " " << c.margin << " " << c.pixelsPerUnit;
}

} // namespace
} // namespace DinoTest
