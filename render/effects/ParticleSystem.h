#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "render/effects/Particle.h"
#include "render/effects/ParticleLook.h"

namespace render {

// The particles of one effect object, in world space: a burst when the effect appears, a
// stream while it stays shown, and what is in the air fading out after it is gone. Its own
// random source, so drawing never moves the game's.
class ParticleSystem {
public:
    ParticleSystem(const ParticleLook& look, std::uint32_t seed);

    // Shown again after being hidden: the burst plays again.
    void restart() { burstDone_ = false; }
    // `emitting` false once the effect's object is hidden or gone: nothing new is made.
    void update(float dt, const engine::Vec3& emitterPosition, float emitterScale, bool emitting);
    void appendInstances(std::vector<ParticleInstance>& out, const engine::Color& tint) const;

    const std::vector<Particle>& particles() const { return particles_; }
    const ParticleLook& look() const { return *look_; }
    // Nothing alive, and nothing more to come unless restarted.
    bool idle() const { return particles_.empty() && (burstDone_ || look_->burstCount == 0); }

private:
    void emit(const engine::Vec3& at, float scale);
    float uniform(float a, float b);
    engine::Vec3 randomDirection();

    const ParticleLook* look_;
    std::minstd_rand rng_;
    std::vector<Particle> particles_;
    bool burstDone_ = false;
    float pending_ = 0;   // fractional particles owed by the stream
    float emitClock_ = 0;  // seconds of emission, for the rainbow's hue
};

}  // namespace render
