/*
 * Checks how local angles, positions and scale combine with a parent's into world values, and how
 * a camera maps world points to screen pixels and back. Each test builds its own World, so no
 * object or camera setting carries over from one to the next. Expected values are worked out by
 * hand or come from a round trip through the opposite call.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, EulerYReadsBackNormalised) {
    World world;
    Transform& t = world.createObject("o")->transform;
    struct Case {
        // Angles read back in the range from 0 up to 360: 370 - 360 = 10, -30 + 360 = 330. The
        // comparison is a plain difference, so 359.9999 read for the 360 case would fail against
        // 0.
        float set, read;
    } cases[] = {{370, 10}, {-30, 330}, {360, 0}, {719.5f, 359.5f}};
    for (const auto& c : cases) {
        t.setLocalEulerAngles({0, c.set, 0});
        EXPECT_NEAR(t.localEulerAngles().y, c.read, 1e-3f) << "set " << c.set;
    }
    // The sum has to wrap as well: 350 + 20 = 370 reads as 10.
    t.setLocalEulerAngles({0, 350, 0});
    t.rotate({0, 20, 0});
    EXPECT_NEAR(t.localEulerAngles().y, 10, 1e-4f);
}

TEST(TransformTest, ChildFollowsParentTurnAboutTheVerticalAxis) {
    World world;
    GameObject* tower = world.createObject("tower");
    GameObject* piece = world.createObject("piece", tower);
    piece->transform.setLocalPosition({0, -2, 1});
    // A positive turn about y takes +z towards +x.
    tower->transform.setLocalEulerAngles({0, 90, 0});
    expectNear(piece->transform.position(), {1, -2, 0});
    // Moving the parent keeps its turn, so only the height changes: -2 + 5 = 3.
    tower->transform.setLocalPosition({0, 5, 0});
    expectNear(piece->transform.position(), {1, 3, 0});
}

TEST(TransformTest, WorldRotationAndPositionSettersUndoTheParent) {
    World world;
    GameObject* tower = world.createObject("tower");
    GameObject* target = world.createObject("target", tower);
    target->transform.setLocalEulerAngles({0, 15, 0});
    tower->transform.setLocalEulerAngles({0, 100, 0});
    // The setter takes a world angle and replaces the local 15. To face 0 under a parent turned by
    // 100 the local angle must be -100, which reads back as 260.
    target->transform.setEulerAngles({0, 0, 0});
    expectNear(target->transform.rotation().toEuler(), {0, 0, 0});
    EXPECT_NEAR(target->transform.localEulerAngles().y, 260, 1e-3f);

    // With the parent both turned and scaled, setPosition has to undo the two of them for the
    // world position to read back as given.
    tower->transform.setLocalScale({2, 2, 2});
    target->transform.setPosition({1, 1, 1});
    expectNear(target->transform.position(), {1, 1, 1});
}

TEST(TransformTest, ReparentingRefreshesTheWorldPosition) {
    World world;
    GameObject* a = world.createObject("a");
    GameObject* b = world.createObject("b");
    b->transform.setLocalPosition({0, 10, 0});
    GameObject* child = world.createObject("c", a);
    child->transform.setLocalPosition({1, 0, 0});
    // This read comes before the move on purpose: a world position remembered from here would
    // still say 0 after setParent. The local offset is kept, so under b the height becomes 0 + 10.
    EXPECT_NEAR(child->transform.position().y, 0, 1e-6f);
    child->setParent(b);
    EXPECT_NEAR(child->transform.position().y, 10, 1e-6f);
}

TEST(CameraTest, ScreenPointsRoundTripForBothProjections) {
    World world;
    auto* cam = world.createObject("cam")->addComponent<Camera>();
    cam->transform().setLocalPosition({0, 2, 6});
    for (bool ortho : {false, true}) {
        cam->orthographic = ortho;
        Vec3 world3{0.3f, 1.2f, 0.7f};
        Vec3 screen = cam->worldToScreenPoint(world3, 540, 960);
        expectNear(cam->screenToWorldPoint(screen, 540, 960), world3, 1e-3f);
    }
    // The camera sits at y = 2, so the top edge is at 7. It lands on pixel row 960, which means
    // screen y grows upwards, and x stays at the middle, 540 / 2 = 270.
    cam->orthographic = true;
    cam->orthographicSize = 5;
    // The top of an orthographic view is orthographicSize above its centre.
    Vec3 top = cam->worldToScreenPoint({0, 2 + 5, 0}, 540, 960);
    EXPECT_NEAR(top.x, 270, 1e-2f);
    EXPECT_NEAR(top.y, 960, 1e-2f);
}

// A phone taller than 9:16 shows the 9:16 picture's width and more above and below; a wider
// screen (only ever a letterboxed 9:16 one here) keeps the vertical field of view.
TEST(CameraTest, AScreenTallerThanNineBySixteenKeepsThePicturesWidth) {
    World world;
    auto* cam = world.createObject("cam")->addComponent<Camera>();
    cam->transform().setLocalPosition({0, 0, 6});
    for (bool ortho : {false, true}) {
        cam->orthographic = ortho;
        // The right edge of the 9:16 picture at the tower's depth.
        const Vec3 edge = cam->screenToWorldPoint({540, 480, 6}, 540, 960);
        struct Case {
            int width, height;
        } cases[] = {{540, 960}, {780, 1688}, {1080, 2400}};
        for (const Case& c : cases) {
            // The same world point must land on the right edge of each screen, at x = 780 on the
            // 780x1688 one, and halfway up because it was taken at 480 of 960.
            Vec3 onScreen = cam->worldToScreenPoint(edge, c.width, c.height);
            EXPECT_NEAR(onScreen.x, float(c.width), 0.05f) << c.width << "x" << c.height << (ortho ? " ortho" : "");
            EXPECT_NEAR(onScreen.y, c.height / 2.0f, 0.05f);
            expectNear(cam->screenToWorldPoint(onScreen, c.width, c.height), edge, 1e-3f);
        }
        // 780 / 1688 is about 0.462 against 0.5625 for 9:16, so keeping the width shows about 1.22
        // times the height.
        EXPECT_GT(cam->viewHeight(6, 780.0f / 1688), cam->viewHeight(6, 540.0f / 960)) << "more shows above and below";
        EXPECT_EQ(cam->viewHeight(6, 16.0f / 9), cam->viewHeight(6, 9.0f / 16)) << "a wide screen sees no more height";
    }
}

}  // namespace
