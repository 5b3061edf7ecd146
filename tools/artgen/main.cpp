// artgen OUTPUT_ROOT: draws every picture the game loads into OUTPUT_ROOT.
#include <chrono>
#include <cstdio>

#include "tools/artgen/canvas.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: artgen OUTPUT_ROOT\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    artgen::Output out(argv[1]);
    artgen::DrawUnits(out);
    artgen::DrawEnemies(out);
    artgen::DrawScientist(out);
    artgen::DrawScenery(out);
    artgen::DrawInterface(out);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("artgen: %d pictures in %.1f s\n", out.count(), seconds);
    return 0;
}
