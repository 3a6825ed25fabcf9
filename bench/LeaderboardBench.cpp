#include <benchmark/benchmark.h>

#include <string>

#include "content/ContentLoader.h"
#include "content/GameScene.h"
#include "game/social/GoogleService.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/overlay/LeaderboardOverlay.h"
#include "render/layout/FontSet.h"
#include "render/layout/UiDrawList.h"
#include "session/GameSession.h"

namespace {

// A frame with the leaderboard open over the main menu, the board holding one rival whose name is
// range(0) letters long (a damaged or hostile board) and the player's own login name as long: the
// game's step and the interface's primitives, as the window makes them every frame.
void BM_LeaderboardFrameWithALongName(benchmark::State& state) {
    static const ContentData content = ContentLoader::loadFile(ContentLoader::defaultPath());
    const std::string name(size_t(state.range(0)), 'n');
    platform::MemoryPreferenceStore store;
    GameSession::Options options;
    options.seed = 1;
    options.store = &store;
    options.playerName = std::string(size_t(state.range(0)), 'p');
    store.setString("leaderboard:" + content.social.leaderboardId,
                    "[{\"player\":\"" + name + "\",\"score\":500,\"ticks\":0}]");
    GameSession session(content, options);
    session.world().step(1 / 60.f);
    session.scene().googleService->OnShowOrder();  // signs in, opens the board in the answer
    for (int i = 0; i < 3; ++i) session.world().step(1 / 60.f);
    if (!session.leaderboardScreen().isOpen()) {
        state.SkipWithError("the leaderboard did not open");
        return;
    }
    render::FontSet fonts;
    const render::UiMetrics metrics(540, 960);
    // The fonts are baked at the first frame that draws them, not in the frames measured.
    size_t primitives = render::UiDrawList::build(session.world(), metrics, fonts, session.world().time()).size();
    for (auto _ : state) {
        session.world().step(1 / 60.f);
        std::vector<render::UiPrimitive> widgets =
            render::UiDrawList::build(session.world(), metrics, fonts, session.world().time());
        primitives = widgets.size();
        benchmark::DoNotOptimize(widgets.data());
    }
    state.counters["primitives"] = double(primitives);
}
BENCHMARK(BM_LeaderboardFrameWithALongName)->Arg(8)->Arg(131000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
