#include <benchmark/benchmark.h>

#include "content/ContentLoader.h"
#include "content/TowerReport.h"

static void BM_TowerReportLevel60(benchmark::State& state) {
    ContentData content = ContentLoader::loadFile(ContentLoader::defaultPath());
    TowerReport::Request request;
    request.level = 60;
    request.seed = 1;
    for (auto _ : state) benchmark::DoNotOptimize(TowerReport::build(content, request));
}
BENCHMARK(BM_TowerReportLevel60)->Unit(benchmark::kMicrosecond);
