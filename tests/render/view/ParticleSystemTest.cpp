/*
 * Drives particle systems frame by frame and reads back their live particles. An effect may give a
 * burst when it is shown, a steady stream while it stays shown, or both, and update() advances
 * time, emission and ageing together. Each system gets its own seed, which makes its draws
 * repeatable and keeps them apart from the game's random source.
 */
#include "render/effects/ParticleSystem.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "engine/util/Random.h"

namespace {

using render::ParticleLook;
using render::ParticleSystem;

constexpr float kFrame = 1.0f / 60;

TEST(ParticleSystemTest, ABurstPlaysOnceEachTimeTheEffectIsShown) {
    const ParticleLook& hit = *ParticleLook::forMesh("effect_hit");
    ParticleSystem system(hit, 1);
    system.update(kFrame, {0, 0, 0}, 1, true);
    EXPECT_EQ(int(system.particles().size()), hit.burstCount);
    system.update(kFrame, {0, 0, 0}, 1, true);
    EXPECT_EQ(int(system.particles().size()), hit.burstCount);  // no second burst while shown
    // One more second, longer than any particle of this effect lives.
    for (int i = 0; i < 60; ++i) system.update(kFrame, {0, 0, 0}, 1, true);
    EXPECT_TRUE(system.idle());  // all landed: nothing lives past its life
    // The burst has been spent, so without this call the next update would emit nothing.
    system.restart();
    system.update(kFrame, {0, 0, 0}, 1, true);
    EXPECT_EQ(int(system.particles().size()), hit.burstCount);
}

TEST(ParticleSystemTest, AStreamEmitsAtItsRateAndStopsWhenHidden) {
    const ParticleLook& flame = *ParticleLook::forMesh("effect_flame");
    ParticleSystem system(flame, 2);
    int made = 0;
    for (int i = 0; i < 6; ++i) {  // 0.1 s, shorter than any flame's life
        system.update(kFrame, {0, 5, 0.7f}, 1, true);
        // The live count equals the number made only because none has died yet.
        made = int(system.particles().size());
    }
    // Frames rarely add up to whole particles, so the count may be off by about one.
    EXPECT_NEAR(made, flame.ratePerSecond * 0.1f, 1.5);
    for (const auto& p : system.particles()) EXPECT_NEAR(p.position.y, 5, 0.5);  // made where the ball is
    system.update(kFrame, {0, 5, 0.7f}, 1, false);
    EXPECT_LE(int(system.particles().size()), made);  // hidden: nothing new
    for (int i = 0; i < 60; ++i) system.update(kFrame, {}, 1, false);
    EXPECT_TRUE(system.particles().empty());
}

TEST(ParticleSystemTest, ALongStallDoesNotDumpAWallOfParticles) {
    const ParticleLook& sparks = *ParticleLook::forMesh("effect_sparks");
    ParticleSystem system(sparks, 3);
    // A step of five seconds may emit no more than a tenth of a second's worth, plus one particle
    // carried over.
    system.update(5.0f, {}, 1, true);
    EXPECT_LE(float(system.particles().size()), sparks.ratePerSecond * 0.1f + 1);
}

// Drawing must not move the game's random source, or a seeded run would differ with a window.
TEST(ParticleSystemTest, LeavesTheGamesRandomSourceAlone) {
    // Notes the first draw after seeding, then seeds again, so any draw taken by the particles
    // would shift the one at the end.
    engine::Random::shared().seed(42);
    int expected = engine::Random::shared().range(0, 1000000);
    engine::Random::shared().seed(42);
    ParticleSystem system(*ParticleLook::forMesh("effect_finish"), 4);
    for (int i = 0; i < 30; ++i) system.update(kFrame, {}, 1, true);
    EXPECT_EQ(engine::Random::shared().range(0, 1000000), expected);
}

TEST(ParticleSystemTest, EffectScaleGrowsSizesAndSpeeds) {
    const ParticleLook& burst = *ParticleLook::forMesh("effect_burst");
    // Equal seeds make particle 0 of both systems the same draw, so the two differ only by the
    // scale.
    ParticleSystem small(burst, 5), large(burst, 5);  // same seed, same draws
    small.update(kFrame, {}, 1, true);
    large.update(kFrame, {}, 40, true);
    ASSERT_EQ(small.particles().size(), large.particles().size());
    EXPECT_NEAR(large.particles()[0].sizeStart, 40 * small.particles()[0].sizeStart, 1e-3);
    EXPECT_NEAR(large.particles()[0].velocity.length(), 40 * small.particles()[0].velocity.length(), 1e-2);
}

TEST(ParticleSystemTest, EveryEffectLooksItsOwn) {
    std::set<std::tuple<int, int, float, bool, bool>> looks;
    int kinds = 0;
    for (auto name : ParticleLook::meshNames()) {
        const ParticleLook& l = *ParticleLook::forMesh(name);
        if (!l.emitsAnything()) continue;
        ++kinds;
        float firstRed = l.palette.front().r;
        // Red and upward speed are summed into one number, so looks that differ only in these
        // could still collide.
        looks.insert({int(l.shape), l.burstCount, firstRed + l.baseVelocity.y, l.additive, l.rainbow});
    }
    // Without a minimum, an empty list of names would pass the comparison below.
    EXPECT_GE(kinds, 10);
    EXPECT_EQ(int(looks.size()), kinds);
}

TEST(ParticleSystemTest, AdditiveLooksAddLightAndPaintLooksCover) {
    std::vector<render::ParticleInstance> out;
    ParticleSystem sparks(*ParticleLook::forMesh("effect_sparks"), 6), confetti(*ParticleLook::forMesh("effect_target"), 6);
    sparks.update(0.1f, {}, 1, true);
    confetti.update(kFrame, {}, 1, true);
    sparks.appendInstances(out, {1, 1, 1, 1});
    ASSERT_FALSE(out.empty());
    // In premultiplied blending, alpha 0 adds colour without dimming what lies behind.
    EXPECT_EQ(out.back().color.a, 0.0f);
    // Instances are appended, so the sparks must go before the next check.
    out.clear();
    confetti.appendInstances(out, {1, 1, 1, 1});
    ASSERT_FALSE(out.empty());
    EXPECT_GT(out.back().color.a, 0.5f);
}

}  // namespace
