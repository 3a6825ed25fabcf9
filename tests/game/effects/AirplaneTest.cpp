/*
 * Pins the path of a single airplane and the launch rhythm of its manager. Both draw from the
 * shared random generator, so the tests seed it, and where they need the drawn values they draw
 * them first and seed again. The fixture keeps an inactive template with a trail child; launch()
 * clones it under the sky, and stepping the world moves the clones until they remove themselves.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/util/Random.h"
#include "game/effects/Airplane.h"
#include "game/effects/AirplaneMgr.h"

namespace {

using engine::Vec3;

// The first float draw after seeding with this is exactly its lower bound.
constexpr uint64_t kSeedOfLowestHeight = 56'816'690;

// For positions reached by stepping, which carry float rounding. Values set at creation are
// compared exactly instead.
void expectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

class AirplaneTest : public ::testing::Test {
protected:
    AirplaneTest() {
        world.finishLoading();
        sky = world.createObject("sky");
        // The parent sits away from the origin, so a plane that confused local with world
        // positions would miss the expected values.
        sky->transform.setLocalPosition({0, 5, 3});
        planeTemplate = world.createObject("airplane");
        world.createObject("trail", planeTemplate);
        planeTemplate->addComponent<Airplane>()->objTrail = planeTemplate->find("trail");
        // Inactive, so the template itself does not fly; launch() has to activate each clone.
        planeTemplate->setActive(false);
    }
    // The generator outlives the test, so a fixed seed must not carry over into the tests that
    // follow.
    ~AirplaneTest() override { engine::Random::shared().seedFromDevice(); }

    Airplane* launch() {
        engine::GameObject* plane = world.instantiate(*planeTemplate, sky);
        plane->setActive(true);
        return plane->getComponent<Airplane>();
    }
    void frames(int n, float each) {
        for (int i = 0; i < n; ++i) world.step(each);
    }

    engine::World world;
    engine::GameObject* sky = nullptr;
    engine::GameObject* planeTemplate = nullptr;
};

TEST_F(AirplaneTest, DrawnAtTheLowestHeightItCrossesToTheMiddleAndRemovesItselfAfterItsFlight) {
    engine::Random::shared().seed(kSeedOfLowestHeight);
    Airplane* plane = launch();
    // The Ref turns false once the object is gone, which a plain pointer could not tell. After the
    // last step, plane must not be used any more.
    engine::Ref<engine::GameObject> object(&plane->gameObject());

    EXPECT_EQ(plane->startPos, Vec3(-0.6f, -0.6f, -0.2f));
    EXPECT_EQ(plane->targetPos, Vec3(0.6f, 0.0f, -0.2f));
    EXPECT_EQ(plane->transform().localPosition(), plane->startPos) << "placed at creation";
    EXPECT_EQ(plane->objTrail.get(), object->find("trail")) << "the clone's own trail";

    // Halfway, x has gone from -0.6 to 0 and y from -0.6 to -0.3. A step of 0.25 is exact in
    // binary, so forty of them make exactly 10 s.
    frames(20, 0.25f);  // 5 of its 10 seconds
    expectNear(plane->transform().localPosition(), {0.0f, -0.3f, -0.2f});
    frames(20, 0.25f);
    ASSERT_TRUE(object) << "still flying at exactly its total time";
    expectNear(plane->transform().localPosition(), {0.6f, 0.0f, -0.2f});
    // At 10 s the plane is still there; it is removed only once its time exceeds the total, here
    // at 10.25 s.
    frames(1, 0.25f);
    EXPECT_FALSE(object);
}

TEST_F(AirplaneTest, EveryAirplaneClimbs06FromARandomHeight) {
    for (uint64_t seed : {1u, 7u, 99u}) {
        engine::Random::shared().seed(seed);
        float height = engine::Random::shared().range(-0.6f, 0.0f);
        // Seeding again rewinds the generator, so the plane draws the very height just read.
        engine::Random::shared().seed(seed);
        Airplane* plane = launch();
        EXPECT_EQ(plane->startPos, Vec3(-0.6f, height, -0.2f));
        EXPECT_EQ(plane->targetPos, Vec3(0.6f, height + 0.6f, -0.2f));
        frames(10, 0.25f);  // a quarter of the way
        expectNear(plane->transform().localPosition(), {-0.3f, height + 0.15f, -0.2f});
    }
}

TEST_F(AirplaneTest, ManagerSendsOneAtOnceThenOneAfterEachDrawnPause) {
    constexpr uint64_t seed = 2024;
    engine::Random& random = engine::Random::shared();
    random.seed(seed);
    // Each round: the airplane's height, then the pause before the next.
    std::vector<float> heights, pauses;
    // The draws must follow the manager's order exactly; swapping height and pause would change
    // every value after the first.
    for (int i = 0; i < 3; ++i) {
        heights.push_back(random.range(-0.6f, 0.0f));
        pauses.push_back(random.range(10.0f, 15.0f));
    }
    random.seed(seed);

    engine::GameObject* mgrObject = world.createObject("airplanes");
    mgrObject->addComponent<AirplaneMgr>()->airplaneTemplate = planeTemplate;
    struct Launch {
        double time;
        float height;
    };
    std::vector<Launch> launches;
    for (int i = 0; i < 60 * 30; ++i) {
        world.step(1 / 60.f);
        for (engine::GameObject* child : mgrObject->children()) {
            auto* plane = child->getComponent<Airplane>();
            ASSERT_NE(plane, nullptr);
            EXPECT_TRUE(child->activeInHierarchy());
            // A time of 0 marks a plane that has been created but not yet moved, so each launch is
            // recorded once, in the frame it happens.
            if (plane->curTime == 0) launches.push_back({world.time(), plane->startPos.y});
        }
    }

    ASSERT_GE(launches.size(), 3u);
    EXPECT_DOUBLE_EQ(launches[0].time, double(1 / 60.f)) << "the first one on the first frame";
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(launches[i].height, heights[i]) << i;
    // The pauses keep real time: each launch falls on the first frame past the sum of the pauses.
    double due = launches[0].time;
    for (size_t i = 1; i < 3; ++i) {
        // Summed from the drawn pauses and not from the launches seen, so a manager that lost part
        // of a frame in each round would drift out of the one-frame window.
        due += pauses[i - 1];
        EXPECT_GE(launches[i].time, due - 1e-6) << i;
        EXPECT_LE(launches[i].time, due + 1 / 60.0 + 1e-6) << i;
    }
    // A flight takes 10 s and a pause at least 10 s, so two planes can overlap only around a
    // launch.
    EXPECT_LE(mgrObject->children().size(), 2u) << "each airplane removes itself after its flight";
}

}  // namespace
