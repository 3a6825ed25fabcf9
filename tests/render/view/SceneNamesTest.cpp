#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>

#include "content/ContentLoader.h"
#include "content/TowerGeometry.h"
#include "engine/render/MeshRenderer.h"
#include "render/effects/ParticleLook.h"
#include "render/scene/MeshCatalog.h"
#include "session/GameSession.h"

namespace {

using render::MeshCatalog;
using render::ParticleLook;

// Every mesh the real scene asks for is one the renderer can draw: a catalogue mesh, an effect
// look, or the countdown.
TEST(SceneNamesTest, EveryRendererOfTheGameSceneHasSomethingToDraw) {
    ContentData content = ContentLoader::loadFile(ContentLoader::defaultPath());
    GameSession session(content, {});
    std::set<std::string> names;
    for (const auto& object : session.world().objects())
        if (const auto* r = object->getComponent<engine::MeshRenderer>()) names.insert(r->mesh);
    ASSERT_GT(names.size(), 10u);
    for (const std::string& name : names) {
        bool drawable = MeshCatalog::has(name) || ParticleLook::forMesh(name) || name == "321";
        EXPECT_TRUE(drawable) << "nothing draws mesh \"" << name << "\"";
    }
    for (const auto& ball : content.balls) EXPECT_TRUE(MeshCatalog::has(ball.shape)) << ball.shape;
    for (const auto& effect : content.effects)
        EXPECT_TRUE(ParticleLook::forMesh("effect_" + effect.kind)) << effect.kind;
}

TEST(SceneNamesTest, UnknownNamesMakeNothing) {
    EXPECT_FALSE(MeshCatalog::make("no_such_mesh"));
    EXPECT_EQ(ParticleLook::forMesh("effect_no_such_kind"), nullptr);
    EXPECT_FALSE(ParticleLook::forMesh("effect_none")->emitsAnything());
}

// The drawn pieces overlap their neighbours by a hair so no pixel shows through the seam, and
// by no more than that: they still fill their 30-degree slot and nothing else.
TEST(SceneNamesTest, SectorPiecesFillTheirSlotExactlyEnoughToCloseTheSeams) {
    for (const char* name : {"sector", "sector_dead"}) {
        auto mesh = MeshCatalog::make(name);
        ASSERT_TRUE(mesh);
        float lowest = 90, highest = -90;
        for (const auto& v : mesh->vertices) {
            float degrees = std::atan2(v.position.x, v.position.z) * 180 / std::numbers::pi_v<float>;
            lowest = std::min(lowest, degrees);
            highest = std::max(highest, degrees);
        }
        EXPECT_LT(lowest, 0.0f) << name;
        EXPECT_GT(lowest, -0.1f) << name;
        EXPECT_GT(highest, geometry::kSlotDegrees) << name;
        EXPECT_LT(highest, geometry::kSlotDegrees + 0.1f) << name;
    }
}

}  // namespace
