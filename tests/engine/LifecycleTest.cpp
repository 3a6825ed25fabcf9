/*
 * Checks the order in which a World calls its behaviours: each Recorder appends its tag and the
 * call's name to one shared list, and the tests compare the whole list, so a missing or extra call
 * fails as surely as a misplaced one. Where the set-up itself makes calls, the test clears the
 * list before the part it looks at. The World tests at the end use no list; they count steps and
 * time through small probe behaviours or the step callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

std::vector<std::string> calls;

class Recorder : public Behaviour<Recorder> {
public:
    std::string tag;
    Ref<GameObject> target;  // remapped when cloned
    void awake() override { calls.push_back(tag + ".awake"); }
    void start() override { calls.push_back(tag + ".start"); }
    void onEnable() override { calls.push_back(tag + ".enable"); }
    void onDisable() override { calls.push_back(tag + ".disable"); }
    void update() override { calls.push_back(tag + ".update"); }
    void lateUpdate() override { calls.push_back(tag + ".late"); }
    void onCollisionEnter(const Collision&) override { calls.push_back(tag + ".contact"); }
    void onDestroy() override { calls.push_back(tag + ".destroy"); }
    // A copied component would otherwise keep the original's target. The map points it at the
    // copy's own object if the target was cloned along, and leaves it alone if not, as the clone
    // test checks.
    void remapReferences(const CloneMap& map) override { map.remap(target); }
};

// The tag is set only after addComponent returns, so a call made inside it would be logged without
// a tag. Tests that add a Recorder after finishLoading clear the list before they compare it.
Recorder* addRecorder(GameObject* o, const std::string& tag) {
    auto* r = o->addComponent<Recorder>();
    r->tag = tag;
    return r;
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    World world;
};

TEST_F(LifecycleTest, LoadingWakesInCreationOrderThenEnablesThenStartsBeforeUpdates) {
    addRecorder(world.createObject("a"), "a");
    GameObject* hidden = world.createObject("b");
    addRecorder(hidden, "b");
    hidden->setActive(false);
    EXPECT_TRUE(calls.empty()) << "awake waits for the scene to be assembled";
    world.finishLoading();
    world.step(1 / 60.f);
    // b is inactive: it is woken with the rest but gets no enable, start or update.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.awake", "b.awake", "a.enable", "a.start", "a.update", "a.late"}));
}

TEST_F(LifecycleTest, DeactivatingAParentStopsChildrenAndReactivatingEnablesWithoutSecondStart) {
    world.finishLoading();
    GameObject* parent = world.createObject("p");
    GameObject* child = world.createObject("c", parent);
    addRecorder(child, "c");
    world.step(0.01f);
    calls.clear();
    parent->setActive(false);
    // activeSelf is the object's own flag, untouched by its parent; activeInHierarchy also needs
    // the parent to be active.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    world.step(0.01f);
    parent->setActive(true);
    world.step(0.01f);
    // The step taken while the parent was inactive adds nothing, and there is no second c.start.
    EXPECT_EQ(calls, (std::vector<std::string>{"c.disable", "c.enable", "c.update", "c.late"}));
}

TEST_F(LifecycleTest, RemovalIsDeferredAndTheObjectGetsNoMoreCalls) {
    world.finishLoading();
    GameObject* doomed = world.createObject("doomed");
    Ref<GameObject> ref(doomed);
    addRecorder(doomed, "d");
    class Remover : public Behaviour<Remover> {
    public:
        GameObject* victim = nullptr;
        void update() override { world().destroy(victim); }
    };
    world.step(0.01f);
    calls.clear();
    // Made after the victim, so it updates after it in the same frame.
    world.createObject("killer")->addComponent<Remover>()->victim = doomed;
    // One step only: victim is a plain pointer and does not turn null as ref does.
    world.step(0.01f);
    EXPECT_FALSE(ref) << "the handle turns null once the object is gone";
    EXPECT_EQ(world.findRoot("doomed"), nullptr);
    // The victim had its update before the remover ran, so d.update is there; d.late is not, as
    // the object was already marked for removal.
    EXPECT_EQ(calls, (std::vector<std::string>{"d.update", "d.destroy"}));
}

TEST_F(LifecycleTest, CloneCopiesTheTreeRemapsInnerReferencesAndKeepsOuterOnes) {
    GameObject* outside = world.createObject("outside");
    GameObject* tmpl = world.createObject("tmpl");
    tmpl->transform.setLocalPosition({1, 2, 3});
    tmpl->transform.setLocalEulerAngles({0, 45, 0});
    GameObject* inner = world.createObject("inner", tmpl);
    // One target lies inside the cloned tree and one outside it, to tell remapping from plain
    // copying.
    addRecorder(tmpl, "t")->target = inner;
    addRecorder(inner, "i")->target = outside;
    world.finishLoading();
    calls.clear();

    GameObject* parent = world.createObject("parent");
    GameObject* copy = world.instantiate(*tmpl, parent);
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(copy->transform.localPosition(), (Vec3{1, 2, 3}));
    EXPECT_FLOAT_EQ(copy->transform.localEulerAngles().y, 45);
    GameObject* copiedInner = copy->find("inner");
    ASSERT_NE(copiedInner, nullptr);
    EXPECT_NE(copiedInner, inner);
    EXPECT_EQ(copy->getComponent<Recorder>()->target.get(), copiedInner);
    EXPECT_EQ(copiedInner->getComponent<Recorder>()->target.get(), outside);
    EXPECT_EQ(copy->getComponent<Recorder>()->tag, "t");
    // No step has run since the copy was made, so instantiate itself wakes and enables it, with
    // both awakes before the first enable. The start calls wait for a frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"t.awake", "i.awake", "t.enable", "i.enable"}));
}

TEST_F(LifecycleTest, CloneOfInactiveTemplateStaysAsleepUntilActivated) {
    GameObject* templates = world.createObject("templates");
    templates->setActive(false);
    addRecorder(world.createObject("tmpl", templates), "t");
    world.finishLoading();
    calls.clear();
    GameObject* copy = world.instantiate(*templates->find("tmpl"));
    EXPECT_TRUE(copy->activeInHierarchy()) << "a template is active itself, only its root is not";
    world.step(0.01f);
    EXPECT_EQ(calls, (std::vector<std::string>{"t.awake", "t.enable", "t.start", "t.update", "t.late"}));
}

TEST_F(LifecycleTest, AFrameReportsContactsThenUpdatesThenLateUpdatesThenSequencesThenRemovals) {
    world.finishLoading();
    GameObject* ball = world.createObject("ball");
    ball->transform.setLocalPosition({0, 0.2f, 0.7f});
    ball->addComponent<Rigidbody>()->reportsContacts = true;
    ball->addComponent<Collider>()->shape = SphereShape{{}, 0.15f};
    addRecorder(ball, "b");
    // Gets the ball's start call out of the way while there is no floor to touch, so the next
    // frame shows the contact and no start.
    world.step(0.01f);
    // A floor under the ball, and a lateUpdate that starts a sequence which removes the ball.
    GameObject* piece = world.createObject("piece");
    piece->addComponent<Rigidbody>();
    // The collider sits on a child of the object with the Rigidbody, and the contact must still be
    // reported.
    world.createObject("collider", piece)->addComponent<Collider>()->shape = SectorShape{0.3f, 1.25f, 0, 0.1f, 0, 30};
    class Remover : public Behaviour<Remover> {
    public:
        GameObject* victim = nullptr;
        void lateUpdate() override {
            startSequence().then([this] {
                calls.push_back("sequence");
                world().destroy(victim);
            });
        }
    };
    world.createObject("remover")->addComponent<Remover>()->victim = ball;
    calls.clear();
    world.step(0.01f);
    EXPECT_EQ(calls, (std::vector<std::string>{"b.contact", "b.update", "b.late", "sequence", "b.destroy"}));
}

TEST(WorldTest, LongFramesAreCutIntoStepsOfAtMostOneSixtieth) {
    World world;
    world.finishLoading();
    std::vector<float> steps;
    class Probe : public Behaviour<Probe> {
    public:
        std::vector<float>* out = nullptr;
        void update() override { out->push_back(world().deltaTime()); }
    };
    world.createObject("probe")->addComponent<Probe>()->out = &steps;
    // 0.1 s at 60 steps a second makes six steps.
    world.advance(0.1);
    ASSERT_EQ(steps.size(), 6u);
    for (float s : steps) EXPECT_LE(s, World::kFixedStep + 1e-6f);
    EXPECT_NEAR(world.time(), 0.1, 1e-6);
}

// A stall (a dragged window, a hidden page) skips ahead a quarter of a second at most; a step held
// still is not run at all.
TEST(WorldTest, AFrameCountsAtMostTheLongestFrameAndAStepMayBeHeldStill) {
    World world;
    world.finishLoading();
    world.advance(3.0);
    // A quarter of a second at 60 steps a second is the 15 frames expected below.
    EXPECT_NEAR(world.time(), World::kLongestFrame, 1e-6);
    EXPECT_EQ(world.frameCount(), 15u);
    std::vector<float> told;
    world.advance(0.05, [&](float step) {
        told.push_back(step);
        // told already holds the current step, so false is returned for the second of three. That
        // step is offered but not run: 15 + 2 = 17 frames, and time moves on by two steps.
        return told.size() != 2;
    });
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(world.frameCount(), 17u) << "the second step was held still";
    EXPECT_NEAR(world.time(), World::kLongestFrame + 2 * told[0], 1e-6);
}

TEST(WorldTest, PressAndReleaseReachOnlyTheFirstStepOfALongFrame) {
    World world;
    world.finishLoading();
    int presses = 0;
    class Probe : public Behaviour<Probe> {
    public:
        int* presses = nullptr;
        void update() override { *presses += world().pointer().pressedThisFrame; }
    };
    world.createObject("probe")->addComponent<Probe>()->presses = &presses;
    world.pointer().press(10, 10);
    // 0.05 s makes three steps, so a press seen in each of them would count 3.
    world.advance(0.05);
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(world.pointer().held);
}

}  // namespace
