// Cameras: projections both ways, and rays from screen points that land on the ground point
// they show (what the touch pad and the arena measurement rely on).

#include "RenderTestSupport.h"

#include "platform/render/Screen.h"

using namespace Engine;

namespace {

class CameraTest : public RenderTest::RenderFixture {};

} // namespace

TEST_F(CameraTest, ScreenPointsRoundTripAndRaysHitTheGroundTheyShow) {
    struct Case {
        const char* name;
        bool orthographic;
        float tilt;
    };
    const Case cases[] = {
        {"orthographic, three-quarter view", true, 55},
        {"orthographic, straight down", true, 90},
        {"perspective, three-quarter view", false, 55},
        {"perspective, shallow", false, 30},
    };
    const glm::vec3 groundPoints[] = {{0, 0, 0}, {3, 0, 4}, {-4.5f, 0, -2}, {1, 0, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera* cam = NewArenaCamera(c.tilt);
        cam->orthographic = c.orthographic;
        for (const glm::vec3& p : groundPoints) {
            const glm::vec3 s = cam->WorldToScreenPoint(p);
            const glm::vec3 back = cam->ScreenToWorldPoint(s);
            EXPECT_NEAR(glm::distance(back, p), 0, 1e-3f);
            const Ray ray = cam->ScreenPointToRay({s.x, s.y});
            const auto t = ray.IntersectHorizontalPlane(0);
            ASSERT_TRUE(t.has_value());
            EXPECT_NEAR(glm::distance(ray.GetPoint(*t), p), 0, 1e-3f);
        }
        Destroy(cam->gameObject());
        Frames(1);
    }
}

// A pass places everything through a view taken once: it must put every point on exactly the
// pixel the camera does, and follow the camera once taken again after it moved.
TEST_F(CameraTest, AViewPlacesPointsExactlyAsItsCamera) {
    Screen::SetSize(1080, 1920);
    const glm::vec3 points[] = {{0, 0, 0}, {3.3f, 0.7f, 4.1f}, {-4.5f, 2, -2}, {1, 0, 7.9f}};
    for (const bool orthographic : {true, false}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        Camera* cam = NewArenaCamera(55, 7);
        cam->orthographic = orthographic;
        for (int moved = 0; moved < 2; ++moved) {
            const CameraView view = cam->View();
            for (const glm::vec3& p : points) {
                const glm::vec3 a = cam->WorldToScreenPoint(p), b = view.WorldToScreenPoint(p);
                EXPECT_EQ(a.x, b.x);
                EXPECT_EQ(a.y, b.y);
                EXPECT_EQ(a.z, b.z);
                EXPECT_EQ(cam->PixelsPerUnit(a.z), view.PixelsPerUnit(a.z));
            }
            cam->transform()->SetPosition(cam->transform()->position() + glm::vec3(1.25f, 0.5f, -2));
        }
        Destroy(cam->gameObject());
        Frames(1);
    }
}

TEST_F(CameraTest, TheOrthographicSizeIsHalfTheVisibleHeightAndFarGroundIsHigherOnScreen) {
    Screen::SetSize(1080, 1920);
    Camera* cam = NewArenaCamera(90, 10); // straight down: screen up is world +z
    const glm::vec3 top = cam->WorldToScreenPoint({0, 0, 10});
    const glm::vec3 centre = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 540, 1e-3f);
    EXPECT_NEAR(centre.y, 960, 1e-3f);
    EXPECT_NEAR(top.y, 0, 1e-3f);
    EXPECT_NEAR(cam->WorldToScreenPoint({1, 0, 0}).x - centre.x, 96, 1e-3f); // 960 px per 10 units

    Camera* tilted = NewArenaCamera(55, 10);
    tilted->depth = -1;
    EXPECT_LT(tilted->WorldToScreenPoint({0, 0, 5}).y, tilted->WorldToScreenPoint({0, 0, -5}).y);
    EXPECT_GT(tilted->WorldToScreenPoint({0, 0, 5}).z, tilted->WorldToScreenPoint({0, 0, -5}).z); // farther
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirstByDepth) {
    auto* a = GameObject::Create("A")->AddComponent<Camera>();
    auto* b = GameObject::Create("B")->AddComponent<Camera>();
    a->depth = 2;
    b->depth = 1;
    EXPECT_EQ(Camera::main(), b);
    a->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), a);
    a->SetEnabled(false);
    EXPECT_EQ(Camera::main(), b);
}
