#include <benchmark/benchmark.h>

#include <memory>

#include "content/ContentLoader.h"
#include "engine/core/World.h"
#include "render/layout/FontSet.h"
#include "render/layout/UiDrawList.h"
#include "render/scene/SceneView.h"
#include "session/AutoPlayer.h"
#include "session/GameSession.h"

namespace {

// What the window's main thread walks every frame before it hands anything to GL: the scene's
// draws and the interface's primitives, from every object of the world. On two cores that time
// comes out of the rasterizer's threads.
void BM_FrameDrawListsInPlay(benchmark::State& state) {
    static const ContentData content = ContentLoader::loadFile(ContentLoader::defaultPath());
    GameSession::Options options;
    options.seed = 1;
    GameSession session(content, options);
    AutoPlayer player(session);
    for (int i = 0; i < 300; ++i) {  // into the first level, the tower built and the ball falling
        player.beforeFrame();
        session.world().step(engine::World::kFixedStep);
    }
    const engine::World& world = session.world();
    render::FontSet fonts;
    const render::UiMetrics metrics(540, 960);
    std::size_t draws = 0, primitives = 0;
    for (auto _ : state) {
        render::SceneView view = render::SceneView::collect(world, world.time());
        std::vector<render::UiPrimitive> widgets = render::UiDrawList::build(world, metrics, fonts, world.time());
        draws = 0;
        for (const auto& pass : view.passes) draws += pass.opaque.size();
        primitives = widgets.size();
        benchmark::DoNotOptimize(widgets.data());
    }
    state.counters["objects"] = double(world.objects().size());
    state.counters["draws"] = double(draws);
    state.counters["primitives"] = double(primitives);
}
BENCHMARK(BM_FrameDrawListsInPlay)->Unit(benchmark::kMicrosecond);

}  // namespace
