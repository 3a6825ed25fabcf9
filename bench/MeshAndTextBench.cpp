#include <benchmark/benchmark.h>

#include "render/mesh/MeshFactory.h"
#include "render/text/FontAtlas.h"

namespace {

// Pieces are generated once per template, but the cost bounds how much a start-up can afford.
void BM_SectorPieceMesh(benchmark::State& state) {
    for (auto _ : state) {
        render::Mesh mesh = render::MeshFactory::sectorPiece();
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
}
BENCHMARK(BM_SectorPieceMesh);

// Score and diamond texts are laid out again whenever they change, up to every frame.
void BM_TextLayout20Chars(benchmark::State& state) {
    render::FontAtlas font(render::FontAtlas::regularFontPath(), 32.0f);
    const std::string text = "Score 1234567 Lv 42!";  // 20 characters
    for (auto _ : state) {
        render::TextLayout layout = font.layout(text);
        benchmark::DoNotOptimize(layout.quads.data());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(text.size()));
}
BENCHMARK(BM_TextLayout20Chars);

}  // namespace
