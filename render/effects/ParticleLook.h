#pragma once
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace render {

// How one kind of effect looks and moves. Each effect mesh name of the scene ("effect_hit",
// "effect_sparks", ...) has its own, so every effect reads differently at a glance.
struct ParticleLook {
    enum class Shape { Dot = 0, Ring = 1, Star = 2, Square = 3, Streak = 4, Diamond = 5 };

    Shape shape = Shape::Dot;
    int burstCount = 0;       // emitted at once when the effect appears
    float ratePerSecond = 0;  // emitted while the effect stays shown
    float lifeMin = 0.5f, lifeMax = 1.0f;
    float speedMin = 0, speedMax = 1;
    engine::Vec3 spread{1, 1, 1};     // scales the random direction of the initial velocity
    engine::Vec3 baseVelocity;        // added to it
    float emitRadius = 0;             // particles start this far around the emitter
    engine::Vec3 gravity;
    float drag = 0;                   // share of the speed lost per second
    float sizeStartMin = 0.05f, sizeStartMax = 0.1f;
    float sizeEnd = 0;                // as a share of the start size
    float alphaStart = 1, alphaEnd = 0;
    std::vector<engine::Color> palette{{1, 1, 1, 1}};
    bool rainbow = false;             // colour runs through the hues over the emission time
    bool additive = true;             // light added, or paint covering what is behind
    float spinMax = 0;                // radians per second, either way
    bool tintedByMaterial = false;    // the palette is multiplied by the material colour

    // The look of an effect mesh; nullptr for a name that is no effect. "effect_none" is a look
    // that emits nothing.
    static const ParticleLook* forMesh(std::string_view meshName);
    static const std::vector<std::string_view>& meshNames();
    bool emitsAnything() const { return burstCount > 0 || ratePerSecond > 0; }
};

}  // namespace render
