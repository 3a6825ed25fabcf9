/*
 * Simulates one effect's particles on the CPU. update() ages and moves the live ones, drops the
 * expired, then emits new ones, so a new particle stays at age 0 where it was emitted until the
 * next update. appendInstances() turns the live particles into GPU squares without changing them.
 * The look is held by pointer and must outlive the system.
 */
#include "render/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace render {
namespace {

// Wraps the hue into one turn: 0.25 gives h = 1.5 and x = 0.5, so {0.5, 1, 0}.
engine::Color hueColor(float hue) {
    float h = (hue - std::floor(hue)) * 6;
    float x = 1 - std::fabs(std::fmod(h, 2.0f) - 1);
    switch (int(h)) {
        case 0: return {1, x, 0, 1};
        case 1: return {x, 1, 0, 1};
        case 2: return {0, 1, x, 1};
        case 3: return {0, x, 1, 1};
        case 4: return {x, 0, 1, 1};
        default: return {1, 0, x, 1};
    }
}

}  // namespace

// The low bit is forced on, so seeds 2 and 3 give the same sequence.
ParticleSystem::ParticleSystem(const ParticleLook& look, std::uint32_t seed) : look_(&look), rng_(seed | 1u) {}

float ParticleSystem::uniform(float a, float b) {
    return a + (b - a) * std::uniform_real_distribution<float>(0, 1)(rng_);
}

engine::Vec3 ParticleSystem::randomDirection() {
    // An even height plus an even angle spreads directions evenly over the sphere, without
    // bunching at the poles.
    float y = uniform(-1, 1);
    float angle = uniform(0, 2 * std::numbers::pi_v<float>);
    float r = std::sqrt(std::max(0.0f, 1 - y * y));
    return {r * std::cos(angle), y, r * std::sin(angle)};
}

void ParticleSystem::emit(const engine::Vec3& at, float scale) {
    const ParticleLook& l = *look_;
    Particle p;
    engine::Vec3 offset = randomDirection() * (l.emitRadius * uniform(0.3f, 1.0f));
    p.position = at + offset * scale;
    p.velocity = (engine::Vec3::scale(randomDirection(), l.spread) * uniform(l.speedMin, l.speedMax) + l.baseVelocity) * scale;
    p.life = uniform(l.lifeMin, l.lifeMax);
    p.sizeStart = uniform(l.sizeStartMin, l.sizeStartMax) * scale;
    p.sizeEnd = p.sizeStart * l.sizeEnd;
    if (l.rainbow) {
        p.color = hueColor(emitClock_ * 0.8f);
    } else {
        // The palette must not be empty. With 3 colours a draw of 2.7 picks index 2; min covers a
        // draw rounded up to 3.
        auto pick = std::min(l.palette.size() - 1, std::size_t(uniform(0, float(l.palette.size()))));
        p.color = l.palette[pick];
    }
    p.angle = uniform(0, 2 * std::numbers::pi_v<float>);
    p.spin = uniform(-l.spinMax, l.spinMax);
    particles_.push_back(p);
}

void ParticleSystem::update(float dt, const engine::Vec3& at, float scale, bool emitting) {
    const ParticleLook& l = *look_;
    dt = std::max(dt, 0.0f);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += l.gravity * (dt * scale);
        // Floored at 0 so a long step stops a particle instead of reversing it: drag 4 with dt 0.5
        // would give -1.
        p.velocity = p.velocity * std::max(0.0f, 1 - l.drag * dt);
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!emitting) {
        pending_ = 0;
        return;
    }
    if (!burstDone_) {
        burstDone_ = true;
        for (int i = 0; i < l.burstCount; ++i) emit(at, scale);
    }
    if (l.ratePerSecond > 0) {
        emitClock_ += dt;
        pending_ += l.ratePerSecond * dt;
        // A long stall must not dump a wall of particles at once.
        pending_ = std::min(pending_, l.ratePerSecond * 0.1f);
        // 90 per second at dt 1/60 owes 1.5: one is emitted and 0.5 carries over to the next
        // update.
        for (; pending_ >= 1; pending_ -= 1) emit(at, scale);
    }
}

void ParticleSystem::appendInstances(std::vector<ParticleInstance>& out, const engine::Color& tint) const {
    const ParticleLook& l = *look_;
    for (const Particle& p : particles_) {
        float t = p.t();
        float alpha = (l.alphaStart + (l.alphaEnd - l.alphaStart) * t) * p.color.a;
        engine::Color c = p.color;
        if (l.tintedByMaterial) c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a};
        alpha = std::clamp(alpha, 0.0f, 1.0f);
        // Premultiplied: additive looks leave alpha 0 so they brighten without covering.
        // Streaks point along their flight (the cameras look down -z, so x and y are the screen's).
        float angle = l.shape == ParticleLook::Shape::Streak ? std::atan2(p.velocity.y, p.velocity.x) : p.angle;
        out.push_back({p.position, p.size(), {c.r * alpha, c.g * alpha, c.b * alpha, l.additive ? 0.0f : alpha},
                       angle, float(int(l.shape))});
    }
}

}  // namespace render
