// Writing one 1280x720 screenshot as PNG: the road tests and the screenshot scripts take many.
// The frame mixes what screens show: a vertical gradient, flat blocks and noisy sprite-like
// patches.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/resources/png_file.hpp"

namespace {

constexpr int kW = 1280, kH = 720;

std::vector<uint8_t> Frame() {
    std::vector<uint8_t> px(static_cast<size_t>(kW) * kH * 4);
    uint32_t noise = 12345;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * kW + x) * 4];
            p[0] = static_cast<uint8_t>(60 + y / 6);
            p[1] = static_cast<uint8_t>(40 + y / 9);
            p[2] = static_cast<uint8_t>(110 - y / 12);
            p[3] = 255;
            if ((x / 160 + y / 120) % 3 == 0) p[0] = p[1] = p[2] = 70;  // buildings
            if ((x / 64) % 5 == 1 && (y / 64) % 4 == 2) {                // sprites
                noise = noise * 1664525u + 1013904223u;
                p[0] = static_cast<uint8_t>(noise >> 24);
                p[1] = static_cast<uint8_t>(noise >> 16);
            }
        }
    return px;
}

void BM_SaveScreenshotPng(benchmark::State& state) {
    const std::vector<uint8_t> px = Frame();
    const std::string file =
        (std::filesystem::temp_directory_path() / ("korvane-png-bench-" + std::to_string(::getpid()) + ".png"))
            .string();
    for (auto _ : state)
        if (!kv::SavePng(file, kW, kH, px)) state.SkipWithError("cannot write the picture");
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
    std::filesystem::remove(file);
}
BENCHMARK(BM_SaveScreenshotPng)->Unit(benchmark::kMillisecond);

}  // namespace
