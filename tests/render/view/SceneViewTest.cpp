/*
 * Builds small worlds by hand and checks what SceneView::collect sorts out of them: one pass per
 * active camera, ordered by depth, with the renderers divided into lists by shader and mesh. A
 * collected view describes the world at the time passed in, so the tests collect again after
 * changing an object or moving time on. Two smaller tests cover the score's pop animation and the
 * clock that tells how long an object has been showing.
 */
#include "render/scene/SceneView.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Image.h"
#include "render/effects/AnimationPose.h"
#include "render/scene/ObjectClock.h"

namespace {

using namespace engine;
using render::SceneView;

class SceneViewTest : public ::testing::Test {
protected:
    // The two masks are complements: the interface camera sees kUiLayer and the game camera sees
    // the other layers, so no mesh lands in both passes. Unless a test changes the depths,
    // passes[0] is the game camera and passes[1] the interface camera.
    void SetUp() override {
        gameCamera = world.createObject("camera")->addComponent<Camera>();
        gameCamera->cullingLayerMask = ~(1 << SceneView::kUiLayer);
        uiCamera = world.createObject("uiCamera")->addComponent<Camera>();
        uiCamera->orthographic = true;
        uiCamera->cullingLayerMask = 1 << SceneView::kUiLayer;
        uiCamera->depth = 1;
        world.finishLoading();
    }
    MeshRenderer* mesh(const std::string& name, const std::string& mesh, const std::string& shader, int layer = 0,
                       GameObject* parent = nullptr) {
        GameObject* o = world.createObject(name, parent);
        o->layer = layer;
        auto* r = o->addComponent<MeshRenderer>();
        r->mesh = mesh;
        r->material.shader = shader;
        return r;
    }

    World world;
    Camera* gameCamera = nullptr;
    Camera* uiCamera = nullptr;
};

TEST_F(SceneViewTest, EachCameraDrawsItsLayersInDepthOrder) {
    // Reverses the usual order: the interface camera was created second but must now come first,
    // which shows that depth decides and not creation.
    uiCamera->depth = -1;
    gameCamera->depth = 3;
    mesh("piece", "sector", "piece");
    mesh("preview", "ball_cube", "ball", SceneView::kUiLayer);
    SceneView view = SceneView::collect(world, 0);
    ASSERT_EQ(view.passes.size(), 2u);
    EXPECT_EQ(view.passes[0].camera, uiCamera);
    ASSERT_EQ(view.passes[0].opaque.size(), 1u);
    EXPECT_EQ(view.passes[0].opaque[0].renderer->mesh, "ball_cube");
    ASSERT_EQ(view.passes[1].opaque.size(), 1u);
    EXPECT_EQ(view.passes[1].opaque[0].renderer->mesh, "sector");
    // The interface camera takes the widgets; the game camera does not.
    EXPECT_TRUE(view.passes[0].drawsCanvas);
    EXPECT_FALSE(view.passes[1].drawsCanvas);
    EXPECT_TRUE(view.canvasDrawn);
}

TEST_F(SceneViewTest, WithoutAnInterfaceCameraTheWidgetsComeLast) {
    uiCamera->gameObject().setActive(false);
    SceneView view = SceneView::collect(world, 0);
    ASSERT_EQ(view.passes.size(), 1u);
    EXPECT_FALSE(view.canvasDrawn);
}

TEST_F(SceneViewTest, RenderersGoToThePassTheirShaderNeeds) {
    mesh("bg", "background", "background");
    mesh("piece", "sector", "piece");
    mesh("glow", "glow", "glow");
    mesh("hit", "effect_hit", "particles");
    // Same shader as the hit effect above, so the mesh name "321" is what sends this one to the
    // countdowns.
    mesh("countdown", "321", "particles");
    world.createObject("trail")->addComponent<TrailRenderer>();
    // This piece and the next would both land in the opaque list. The count of 1 below shows that
    // an invisible renderer and an inactive object are each left out.
    auto* hidden = mesh("hidden", "sector", "piece");
    hidden->visible = false;
    mesh("off", "sector", "piece")->gameObject().setActive(false);
    SceneView view = SceneView::collect(world, 0);
    const auto& pass = view.passes[0];
    EXPECT_EQ(pass.background.size(), 1u);
    EXPECT_EQ(pass.opaque.size(), 1u);
    EXPECT_EQ(pass.glows.size(), 1u);
    EXPECT_EQ(pass.effects.size(), 1u);
    EXPECT_EQ(pass.countdowns.size(), 1u);
    EXPECT_EQ(pass.trails.size(), 1u);
}

TEST_F(SceneViewTest, TheBallsHitSquashesEverythingUnderItsAnimator) {
    GameObject* ball = world.createObject("ball");
    ball->transform.setLocalPosition({0, 3, 0.7f});
    auto* animator = ball->addComponent<Animator>();
    mesh("shape", "ball_sphere", "ball", 0, ball);
    // Measures the vertical scale as the length of the model's y axis, so 1 means not squashed.
    // The mesh is a child of the animated object, so a change here must have come down from the
    // parent.
    auto height = [&](double now) {
        SceneView view = SceneView::collect(world, now);
        const auto& m = view.passes[0].opaque[0].model;
        return Vec3{m.m[4], m.m[5], m.m[6]}.length();
    };
    EXPECT_FLOAT_EQ(height(0), 1);
    // The time is set before the trigger so that the hit counts from 10. The squash is then
    // sampled halfway through and at its end, where the height must be exactly 1 again.
    animator->pendingTime = 10;
    animator->setTrigger("ballhit");
    float squashed = height(10 + render::AnimationPose::kSquashSeconds / 2);
    EXPECT_LT(squashed, 0.8f);
    EXPECT_FLOAT_EQ(height(10 + render::AnimationPose::kSquashSeconds), 1);
    // Squashed about the ball itself: it stays where it is.
    SceneView later = SceneView::collect(world, 10.1);
    const auto& m = later.passes[0].opaque[0].model;
    EXPECT_NEAR(m.translation().y, 3, 1e-5);
}

TEST(AnimationPoseTest, AFloatingScorePopsInThenFadesOut) {
    EXPECT_GT(render::AnimationPose::scorePop(0).scale.x, 1.4f);
    EXPECT_TRUE(render::AnimationPose::scorePop(0.5f).still());
    // Half gone at 0.85 and fully gone at 1.0: a fade at a steady rate would start at 0.7, after
    // the still moment at 0.5.
    EXPECT_NEAR(render::AnimationPose::scorePop(0.85f).alpha, 0.5f, 1e-4);
    EXPECT_EQ(render::AnimationPose::scorePop(1.0f).alpha, 0);
}

TEST(ObjectClockTest, AShowingStartsWhenAnObjectIsFirstDrawnOrDrawnAgain) {
    World world;
    GameObject* countdown = world.createObject("obj321");
    render::ObjectClock clock;
    clock.beginFrame(5);
    EXPECT_EQ(clock.age(*countdown), 0);
    EXPECT_TRUE(clock.justAppeared());
    clock.beginFrame(6.5);
    EXPECT_FLOAT_EQ(clock.age(*countdown), 1.5f);
    EXPECT_FALSE(clock.justAppeared());
    clock.beginFrame(7);  // a frame without it: hidden
    // Nobody asked for the age during the frame at 7, and that is how the clock learns the object
    // was hidden. The age therefore restarts at 0 instead of reading 3.
    clock.beginFrame(8);
    EXPECT_EQ(clock.age(*countdown), 0);
}

TEST_F(SceneViewTest, AMeshUnderAWidgetStandsOnTheCanvasWhereTheWidgetIs) {
    uiCamera->orthographicSize = 5;
    GameObject* cell = world.createObject("cell");
    cell->transform.setLocalPosition({200, -300, 0});
    cell->addComponent<Image>();
    MeshRenderer* preview = mesh("preview", "effect_sparks", "particles", SceneView::kUiLayer, cell);
    preview->gameObject().transform.setLocalScale({40, 40, 40});
    MeshRenderer* loose = mesh("loose", "effect_sparks", "particles", SceneView::kUiLayer);
    SceneView view = SceneView::collect(world, 0);
    const SceneView::CameraPass& pass = view.passes[1];
    ASSERT_EQ(pass.camera, uiCamera);
    // The order within the list is not relied on: the two effects are told apart by their object
    // below.
    ASSERT_EQ(pass.effects.size(), 2u);
    // 1280 UI units fill the camera's height of 10: 200 units are 1.5625 across, 40 are 0.3125.
    const Mat4& m = pass.effects[0].object == &preview->gameObject() ? pass.effects[0].model : pass.effects[1].model;
    EXPECT_NEAR(m.translation().x, 200 * 10.0f / 1280, 1e-4);
    EXPECT_NEAR(m.translation().y, -300 * 10.0f / 1280, 1e-4);
    EXPECT_NEAR(m.m[0], 40 * 10.0f / 1280, 1e-4);
    const Mat4& free = pass.effects[0].object == &loose->gameObject() ? pass.effects[0].model : pass.effects[1].model;
    EXPECT_NEAR(free.m[0], 1, 1e-6) << "a mesh outside the interface keeps its world place";
}

}  // namespace
