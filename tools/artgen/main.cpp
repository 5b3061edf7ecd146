// artgen OUTPUT_ROOT: draws every picture the game loads into OUTPUT_ROOT.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "tools/artgen/canvas.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: artgen OUTPUT_ROOT\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    artgen::Jobs jobs;
    artgen::DrawUnits(jobs);
    artgen::DrawEnemies(jobs);
    artgen::DrawScientist(jobs);
    artgen::DrawScenery(jobs);
    artgen::DrawInterface(jobs);

    // artgen is the only writer of pictures in this root: start clean so no frame of an older run
    // lingers in a folder that is played whole.
    const std::filesystem::path root = argv[1];
    std::filesystem::remove_all(root / "Textures");
    for (const char* icon : {"notificationicon.png", "notificationsmallicon.png"}) std::filesystem::remove(root / icon);

    artgen::Output out(argv[1]);
    std::atomic<std::size_t> next{0};
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            for (std::size_t i = next++; i < jobs.size(); i = next++) jobs[i](out);
        });
    for (std::thread& t : pool) t.join();
    cairo_debug_reset_static_data();  // drop cairo's font caches so leak checkers stay quiet

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("artgen: %d pictures in %.1f s on %u threads\n", out.count(), seconds, threads);
    return 0;
}
