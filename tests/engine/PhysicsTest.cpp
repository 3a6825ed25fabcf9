/*
 * Tests touching, contact reports and falling bodies with one kind of ball and one kind of ring
 * sector. The first test asks Physics::touching directly, with no step needed after a move. The
 * others step the world and read either the ball's ContactLog or the height of a piece.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

// Gets one entry per contact begun, repeats included, so the size of the list is the number of
// touches.
class ContactLog : public Behaviour<ContactLog> {
public:
    std::vector<GameObject*> touched;
    void onCollisionEnter(const Collision& c) override { touched.push_back(c.gameObject); }
};

// A ball that falls at a constant speed, moved after the updates as the game's ball is.
class Faller : public Behaviour<Faller> {
public:
    float speed = 0;
    void lateUpdate() override {
        Vec3 p = transform().localPosition();
        p.y += speed * world().deltaTime();
        transform().setLocalPosition(p);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { world.finishLoading(); }

    // Also points log at the new ball's ContactLog, so a test must make its ball before it reads
    // log.
    GameObject* ball(Vec3 at) {
        GameObject* o = world.createObject("ball");
        o->transform.setLocalPosition(at);
        auto* body = o->addComponent<Rigidbody>();
        body->reportsContacts = true;
        o->addComponent<Collider>()->shape = SphereShape{{}, 0.15f};
        log = o->addComponent<ContactLog>();
        return o;
    }
    // The body sits on the piece and the collider on a child, so the parent of the collider's
    // object is what falls. The slab reaches 0.1 above and below y, and angle turns its whole
    // span: 330 with 0 to 30 covers 330 to 360.
    Collider* sector(float y, float angle, float from = 0, float to = 30) {
        GameObject* o = world.createObject("piece");
        o->transform.setLocalPosition({0, y, 0});
        o->transform.setLocalEulerAngles({0, angle, 0});
        o->addComponent<Rigidbody>();
        auto* c = world.createObject("collider", o)->addComponent<Collider>();
        c->shape = SectorShape{0.3f, 1.25f, 0, 0.1f, from, to};
        return c;
    }
    World world;
    ContactLog* log = nullptr;
};

TEST_F(PhysicsTest, SphereTouchesSectorOnlyWithinItsAngleAndHeight) {
    // At z 0.7 the ball lies between the radii 0.3 and 1.25. Its lowest point is 0.2 - 0.15 =
    // 0.05, below the slab's top at 0.1.
    GameObject* b = ball({0, 0.2f, 0.7f});
    Collider* under = sector(0, 0);       // spans 0..30 degrees, the ball sits at 0
    Collider* far = sector(0, 90);        // 90..120
    Collider* beside = sector(0, 330);    // 330..360: the ball's edge reaches into it
    Collider* low = sector(-1, 0);
    EXPECT_TRUE(Physics::touching(*b->getComponent<Collider>(), *under));
    EXPECT_FALSE(Physics::touching(*b->getComponent<Collider>(), *far));
    EXPECT_TRUE(Physics::touching(*b->getComponent<Collider>(), *beside));
    EXPECT_FALSE(Physics::touching(*b->getComponent<Collider>(), *low));
    // The lowest point is now 0.11, just clear of the top at 0.1.
    b->transform.setLocalPosition({0, 0.26f, 0.7f});
    EXPECT_FALSE(Physics::touching(*b->getComponent<Collider>(), *under)) << "0.15 radius over a 0.1 half slab";
}

TEST_F(PhysicsTest, OneBeginContactPerTouchAndNoneForTriggers) {
    ball({0, 0.2f, 0.7f});
    Collider* piece = sector(0, 0);
    // Placed where the test above finds a touch, so only being a trigger keeps it out of the log.
    Collider* trigger = sector(0, 330);
    trigger->isTrigger = true;
    for (int i = 0; i < 5; ++i) world.step(1 / 60.f);
    ASSERT_EQ(log->touched.size(), 1u);
    EXPECT_EQ(log->touched[0], &piece->gameObject()) << "the collider's own object, a child of the piece";
    // Leaving and touching again is a new touch.
    log->gameObject().transform.setLocalPosition({0, 2, 0.7f});
    world.step(1 / 60.f);
    log->gameObject().transform.setLocalPosition({0, 0.2f, 0.7f});
    world.step(1 / 60.f);
    EXPECT_EQ(log->touched.size(), 2u);
}

TEST_F(PhysicsTest, FastBallInLongFramesNeverPassesThroughASlab) {
    // 7 units/s for a 0.1 s frame would jump 0.7, far more than slab and ball together.
    GameObject* b = ball({0, 1.0f, 0.7f});
    b->addComponent<Faller>()->speed = -7;
    sector(0, 0);
    // At 1/60 s a step moves the ball about 0.12, while ball and slab together are 0.5 high, so
    // some step must find them touching.
    for (int i = 0; i < 4; ++i) world.advance(0.1);
    EXPECT_EQ(log->touched.size(), 1u);
}

TEST_F(PhysicsTest, ReleasedBodyFallsUnderGravityAndRestsOnASolidBelow) {
    // Its underside starts at 0.2, a gap of 0.1 over the solid piece, whose top is at 0.1.
    Collider* falling = sector(0.3f, 0);
    sector(0, 0);  // a solid piece right below
    Collider* free = sector(5, 90);
    for (Collider* c : {falling, free}) {
        auto* body = c->attachedBody();
        body->isKinematic = false;
        body->useGravity = true;
    }
    // One undivided step: the speed changes first and then moves the body, so y drops by 0.0981 to
    // 4.9019. Moving first would leave it at 5.
    world.step(0.1f);
    // v = -0.981 after the first step, moved by v * dt.
    EXPECT_NEAR(free->gameObject().parent()->transform.position().y, 5 - 9.81f * 0.1f * 0.1f, 1e-4f);
    for (int i = 0; i < 30; ++i) world.step(1 / 60.f);
    EXPECT_NEAR(falling->gameObject().parent()->transform.position().y, 0.2f, 1e-3f) << "resting on the top at 0.1";
    falling->isTrigger = true;
    // Ten steps from rest fall about 0.15, enough to get from 0.2 to below 0.1.
    for (int i = 0; i < 10; ++i) world.step(1 / 60.f);
    EXPECT_LT(falling->gameObject().parent()->transform.position().y, 0.1f) << "a trigger passes through";
}

}  // namespace
