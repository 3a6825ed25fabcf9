#include <benchmark/benchmark.h>

#include "render/mesh/MeshFactory.h"
#include "render/picture/BackgroundPicture.h"
#include "render/picture/MipLevel.h"
#include "render/picture/SpritePicture.h"
#include "render/scene/LitBatch.h"
#include "render/scene/SlotNeighbours.h"

namespace {

// The window's main thread fills the lit stream every frame; on two cores it takes time from the
// rasterizer's threads. About fifty pieces are in view during play.
void BM_LitBatchOfAFrame(benchmark::State& state) {
    const render::Mesh piece = render::MeshFactory::sectorPiece();
    render::LitBatch batch;
    for (auto _ : state) {
        batch.clear();
        for (int i = 0; i < 50; ++i) {
            engine::Mat4 model = engine::Mat4::trs({0, float(i) * -0.8f, 0}, engine::Quat::fromEuler({0, float(i) * 45, 0}),
                                                   {1, 1, 1});
            batch.add(piece, model, {1, 0.4f, 0.5f, 1}, render::surfaceOf("piece"));
        }
        benchmark::DoNotOptimize(batch.vertices().data());
    }
    state.counters["vertices"] = double(batch.vertices().size());
}
BENCHMARK(BM_LitBatchOfAFrame);

// Which end walls the neighbours hide, every frame for the pieces in view: ten floors of ten.
void BM_SlotNeighboursOfAFrame(benchmark::State& state) {
    std::vector<engine::Mat4> models;
    for (int floor = 0; floor < 10; ++floor)
        for (int slot = 0; slot < 12; ++slot)
            if (slot % 6 != 2 && slot % 6 != 3)  // two gaps of two slots
                models.push_back(engine::Mat4::trs({0, float(floor) * -0.8f, 0},
                                                   engine::Quat::fromEuler({0, float(floor * 45 + slot * 30), 0}), {1, 1, 1}));
    render::SlotNeighbours neighbours;
    for (auto _ : state) benchmark::DoNotOptimize(neighbours.find(models).data());
    state.counters["pieces"] = double(models.size());
}
BENCHMARK(BM_SlotNeighboursOfAFrame)->Unit(benchmark::kMicrosecond);

// Made before the first frame is shown, at the window's size.
void BM_BackgroundPicture540x960(benchmark::State& state) {
    for (auto _ : state) {
        render::Picture picture = render::BackgroundPicture::make("bg_lagoon", 540, 960);
        benchmark::DoNotOptimize(picture.rgba.data());
    }
}
BENCHMARK(BM_BackgroundPicture540x960)->Unit(benchmark::kMillisecond);

// Each interface picture with its smaller levels, when the interface first shows it.
void BM_InterfacePictureWithMipmaps(benchmark::State& state) {
    for (auto _ : state) {
        render::Picture level = render::SpritePicture::make("heart");
        while (level.width > 1) level = render::MipLevel::half(level);
        benchmark::DoNotOptimize(level.rgba.data());
    }
}
BENCHMARK(BM_InterfacePictureWithMipmaps)->Unit(benchmark::kMicrosecond);

}  // namespace
