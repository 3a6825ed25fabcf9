/*
 * Builds a table of particle settings once, keyed by effect mesh name, and hands out pointers into
 * it. Each entry starts from the defaults in ParticleLook, so a field it leaves out keeps its
 * default. forMesh and meshNames both go through looks(), whose first call fills the table;
 * nothing changes it afterwards. ParticleSystem reads the chosen entry by pointer whenever it
 * emits, updates or draws.
 */
#include "render/effects/ParticleLook.h"

#include <map>
#include <string>

namespace render {
namespace {

using engine::Color;
using Shape = ParticleLook::Shape;

// Splits 0xRRGGBB into bytes: 0xFF8C1A gives 255, 140, 26. Alpha is scaled to 0..255 and cut to an
// int, so 0.5 becomes 127.
Color hex(unsigned rgb, float alpha = 1) {
    return Color::from8bit(int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF), int(alpha * 255));
}

// Sizes and speeds are world units at scale 1: the ball is 0.3 across.
std::map<std::string, ParticleLook, std::less<>> makeLooks() {
    std::map<std::string, ParticleLook, std::less<>> looks;

    ParticleLook none;
    looks["effect_none"] = none;

    // A bounce: a flat splash of small paint drops.
    ParticleLook hit;
    // With no ratePerSecond the effect is this single burst, and restart() is needed to play it
    // again.
    hit.burstCount = 14;
    hit.lifeMin = 0.25f, hit.lifeMax = 0.45f;
    hit.speedMin = 0.8f, hit.speedMax = 1.6f;
    hit.spread = {1, 0.25f, 1};
    hit.gravity = {0, -2, 0};
    // Each update keeps 1 - drag * dt of the velocity: at 60 updates a second, 0.95 of it.
    hit.drag = 3;
    hit.sizeStartMin = 0.05f, hit.sizeStartMax = 0.09f;
    hit.alphaStart = 0.95f;
    hit.palette = {hex(0xFFFFFF), hex(0xFFF4D6), hex(0xE8F6FF)};
    hit.additive = false;
    // The white palette entry becomes the material colour itself, the other two a slight variation
    // on it.
    hit.tintedByMaterial = true;
    looks["effect_hit"] = hit;

    // Timed power: hot streaks rushing up past the falling ball.
    ParticleLook power;
    // With about 0.33 s of life on average, this keeps roughly 29 particles alive.
    power.ratePerSecond = 90;
    power.lifeMin = 0.25f, power.lifeMax = 0.4f;
    power.speedMin = 0, power.speedMax = 0.5f;
    power.spread = {0.3f, 0.3f, 0.3f};
    // The random part adds at most 0.5 * 0.3 = 0.15 up or down, so each streak starts upward and
    // is drawn pointing that way.
    power.baseVelocity = {0, 2.5f, 0};
    power.emitRadius = 0.18f;
    power.sizeStartMin = 0.06f, power.sizeStartMax = 0.1f;
    power.sizeEnd = 0.3f;
    power.palette = {hex(0xFFD60A), hex(0xFF8C1A), hex(0xFFFFFF)};
    power.shape = Shape::Streak;
    looks["effect_power"] = power;

    // Landing on the target: confetti thrown up, tumbling down.
    ParticleLook target;
    target.burstCount = 60;
    target.lifeMin = 1.2f, target.lifeMax = 1.8f;
    target.speedMin = 1.5f, target.speedMax = 3;
    target.spread = {1, 0.6f, 1};
    target.baseVelocity = {0, 3, 0};
    target.gravity = {0, -6, 0};
    target.drag = 1;
    target.sizeStartMin = 0.06f, target.sizeStartMax = 0.09f;
    // A share of 1 keeps the pieces at full size, so they vanish by alpha alone.
    target.sizeEnd = 1;
    target.palette = {hex(0xFF4D6D), hex(0xFFBE0B), hex(0x3A86FF), hex(0x06D6A0), hex(0x8338EC)};
    target.additive = false;
    target.spinMax = 8;
    target.shape = Shape::Square;
    looks["effect_target"] = target;

    // Level passed: a fountain of stars from below the ball.
    ParticleLook finish;
    finish.burstCount = 120;
    finish.lifeMin = 1.6f, finish.lifeMax = 2.4f;
    finish.speedMin = 1, finish.speedMax = 3;
    finish.spread = {0.6f, 0.25f, 0.3f};
    // Random vertical speed is at most 3 * 0.25 = 0.75, so stars leave at 6.75 to 8.25 upward
    // before gravity slows them.
    finish.baseVelocity = {0, 7.5f, 0};
    finish.gravity = {0, -5, 0};
    finish.drag = 0.3f;
    finish.sizeStartMin = 0.08f, finish.sizeStartMax = 0.14f;
    finish.sizeEnd = 0.4f;
    finish.palette = {hex(0xFFD166), hex(0xFFFFFF), hex(0xFF8FAB), hex(0x8ECAE6)};
    finish.spinMax = 3;
    finish.shape = Shape::Star;
    looks["effect_finish"] = finish;

    // The diamonds' burst where they leave from (drawn by the interface camera, 5 units high).
    ParticleLook diamond;
    diamond.burstCount = 16;
    diamond.lifeMin = 0.35f, diamond.lifeMax = 0.6f;
    diamond.speedMin = 1.5f, diamond.speedMax = 3;
    // Zero in z keeps the random velocity in the x-y plane.
    diamond.spread = {1, 1, 0};
    diamond.drag = 4;
    diamond.sizeStartMin = 0.12f, diamond.sizeStartMax = 0.2f;
    diamond.palette = {hex(0x50E6FF), hex(0xFFFFFF), hex(0xB8F3FF)};
    diamond.spinMax = 4;
    diamond.shape = Shape::Diamond;
    looks["effect_burst"] = diamond;

    // The store's ball effects, shown while the ball plays.
    ParticleLook sparks;
    sparks.ratePerSecond = 40;
    sparks.lifeMin = 0.2f, sparks.lifeMax = 0.4f;
    sparks.speedMin = 0.6f, sparks.speedMax = 1.4f;
    sparks.gravity = {0, -3, 0};
    sparks.sizeStartMin = 0.04f, sparks.sizeStartMax = 0.06f;
    sparks.sizeEnd = 0.2f;
    sparks.palette = {hex(0xFFF3B0), hex(0xFFD60A), hex(0xFFFFFF)};
    sparks.shape = Shape::Streak;
    looks["effect_sparks"] = sparks;

    ParticleLook bubbles;
    bubbles.ratePerSecond = 14;
    bubbles.lifeMin = 0.8f, bubbles.lifeMax = 1.3f;
    bubbles.speedMin = 0, bubbles.speedMax = 0.3f;
    bubbles.spread = {0.3f, 0.3f, 0.3f};
    bubbles.baseVelocity = {0, 0.5f, 0};
    bubbles.emitRadius = 0.12f;
    bubbles.sizeStartMin = 0.05f, bubbles.sizeStartMax = 0.1f;
    // Above 1 the rings grow while they fade: 0.1 ends at 0.14.
    bubbles.sizeEnd = 1.4f;
    bubbles.alphaStart = 0.9f;
    bubbles.palette = {hex(0xBDE0FE), hex(0xFFFFFF), hex(0xA2D2FF)};
    bubbles.additive = false;
    bubbles.shape = Shape::Ring;
    looks["effect_bubbles"] = bubbles;

    ParticleLook flame;
    flame.ratePerSecond = 70;
    flame.lifeMin = 0.3f, flame.lifeMax = 0.5f;
    flame.speedMin = 0, flame.speedMax = 0.4f;
    flame.spread = {0.4f, 0.2f, 0.4f};
    flame.baseVelocity = {0, 1.2f, 0};
    flame.emitRadius = 0.08f;
    flame.sizeStartMin = 0.12f, flame.sizeStartMax = 0.18f;
    flame.sizeEnd = 0.2f;
    flame.palette = {hex(0xFFE066), hex(0xFF9F1C), hex(0xFF5400)};
    looks["effect_flame"] = flame;

    ParticleLook stars;
    stars.ratePerSecond = 10;
    stars.lifeMin = 0.7f, stars.lifeMax = 1.1f;
    stars.speedMin = 0.1f, stars.speedMax = 0.4f;
    stars.emitRadius = 0.2f;
    stars.sizeStartMin = 0.07f, stars.sizeStartMax = 0.11f;
    stars.sizeEnd = 0.2f;
    stars.palette = {hex(0xFFD166), hex(0xFFFFFF), hex(0xFFF1A8)};
    stars.spinMax = 4;
    stars.shape = Shape::Star;
    looks["effect_stars"] = stars;

    ParticleLook rainbow;
    rainbow.ratePerSecond = 60;
    rainbow.lifeMin = 0.5f, rainbow.lifeMax = 0.7f;
    rainbow.speedMin = 0, rainbow.speedMax = 0.1f;
    rainbow.emitRadius = 0.05f;
    rainbow.sizeStartMin = 0.1f, rainbow.sizeStartMax = 0.13f;
    rainbow.sizeEnd = 0.3f;
    rainbow.alphaStart = 0.9f;
    // Replaces the palette in emit(). The hue advances 0.8 turns per second of emission, so the
    // colours repeat every 1.25 s, about 75 particles apart.
    rainbow.rainbow = true;
    rainbow.additive = false;
    looks["effect_rainbow"] = rainbow;
    return looks;
}

// Built on the first call and then constant, so pointers and string views into it stay valid until
// static objects are destroyed at exit.
const std::map<std::string, ParticleLook, std::less<>>& looks() {
    static const auto table = makeLooks();
    return table;
}

}  // namespace

// std::less<> lets find compare the string_view directly, without building a std::string. The
// match is exact and case-sensitive.
const ParticleLook* ParticleLook::forMesh(std::string_view meshName) {
    auto found = looks().find(meshName);
    return found == looks().end() ? nullptr : &found->second;
}

// Names come out in the map's sorted order, "effect_none" included, and are views of its keys, not
// copies.
const std::vector<std::string_view>& ParticleLook::meshNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> list;
        for (const auto& [name, look] : looks()) list.push_back(name);
        return list;
    }();
    return names;
}

}  // namespace render
