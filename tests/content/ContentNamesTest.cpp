/*
 * Checks that the names listed in ContentNames are covered by what the renderer and the
 * synthesiser offer. The check runs one way: a mesh, clip or loop missing from the lists fails
 * nothing here.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/ClipSynth.h"
#include "content/ContentNames.h"
#include "render/effects/ParticleLook.h"
#include "render/scene/MeshCatalog.h"

namespace {

// The loader accepts these names only because the renderer and the synthesiser make each one.
TEST(ContentNamesTest, EveryNameAContentFileMayUseIsMadeByTheCode) {
    for (std::string_view shape : ContentNames::ballShapes) EXPECT_TRUE(render::MeshCatalog::has(shape)) << shape;
    // Each kind is looked up with "effect_" in front, so a kind "x" needs a look for the mesh
    // "effect_x".
    for (std::string_view kind : ContentNames::effectKinds)
        EXPECT_NE(render::ParticleLook::forMesh("effect_" + std::string(kind)), nullptr) << kind;
    const auto& clips = audio::ClipSynth::names();
    for (std::string_view clip : ContentNames::soundClips)
        EXPECT_NE(std::find(clips.begin(), clips.end(), clip), clips.end()) << clip;
    const auto& loops = audio::ClipSynth::loopNames();
    for (std::string_view loop : ContentNames::musicLoops)
        EXPECT_NE(std::find(loops.begin(), loops.end(), loop), loops.end()) << loop;
}

}  // namespace
