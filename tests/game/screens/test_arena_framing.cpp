// The arena camera's framing: at every portrait screen shape a new player's hatchling stands
// tall enough to read on a phone, and the largest species still leaves the arena room.

#include "ScreensFixture.h"

#include "game/play/DinoMe.h"
#include "game/play/SubCharactor.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace DinoTest {
namespace {

class ArenaFramingTest : public ScreensFixture {
protected:
    void TearDown() override {
        Engine::Screen::SetSize(1080, 1920);
        ScreensFixture::TearDown();
    }
    // The player's model's height on screen as a share of the screen's height.
    float PlayerShare() const {
        const Dino::DinoMe* me = controller->_dinoMe.Get();
        const Engine::Camera* camera = Engine::Camera::main();
        const Engine::SkeletonMesh& mesh = me->subCharactor->_skeAnim->CurrentMesh();
        const glm::vec3 feet = me->transform()->position();
        const float pixelsPerUnit = std::abs(camera->WorldToScreenPoint(feet).y -
                                             camera->WorldToScreenPoint(feet + camera->transform()->up()).y);
        const float height = (mesh.boundsMax.y - mesh.boundsMin.y) *
                             std::abs(me->subCharactor->transform()->lossyScale().y) * pixelsPerUnit;
        return height / Engine::Screen::size().y;
    }
};

TEST_F(ArenaFramingTest, TheHatchlingReadsAndTheApexLeavesRoomAtEveryScreenShape) {
    struct Case {
        int level;
        float minShare, maxShare;
    };
    const Case cases[] = {{1, 0.075f, 0.11f}, {11, 0.10f, 0.2f}};
    for (const glm::ivec2 screen : {glm::ivec2(1080, 1920), glm::ivec2(1080, 2340), glm::ivec2(1536, 2048)}) {
        Engine::Screen::SetSize(screen.x, screen.y);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y) + " level " +
                         std::to_string(c.level));
            controller->PrepareGame(false);
            controller->StartGame(c.level);
            Frames(3);
            const float share = PlayerShare();
            EXPECT_GE(share, c.minShare);
            EXPECT_LE(share, c.maxShare);
            controller->EndGame();
            Frames(2);
        }
    }
}

} // namespace
} // namespace DinoTest
