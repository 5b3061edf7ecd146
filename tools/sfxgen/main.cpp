// sfxgen: writes every sound and music the game loads as 16-bit PCM mono WAV files.
//   sfxgen OUTPUT_ROOT   writes OUTPUT_ROOT/<path>.wav for every entry of the catalogue
//   sfxgen --list        prints "<kind> <path>" per entry (kind: sound, loop, music, notification)
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/sfxgen/catalogue.hpp"
#include "tools/sfxgen/wav.hpp"

namespace {

// Joins the loop's end to its start: the last kLoopCrossfade seconds fade into the first ones.
void CloseLoop(sfx::Buffer& b, double rate) {
    const size_t x = sfx::Samples(sfx::kLoopCrossfade, rate);
    if (b.size() <= 2 * x) return;
    const size_t loop = b.size() - x;
    for (size_t i = 0; i < x; ++i) {
        const double w = static_cast<double>(i) / static_cast<double>(x);
        b[i] = b[i] * w + b[loop + i] * (1.0 - w);
    }
    b.resize(loop);
}

sfx::Buffer Render(const sfx::Entry& e) {
    sfx::Rng rng(sfx::HashName(e.path));
    sfx::Buffer b = e.make(rng);
    switch (e.kind) {
        case sfx::Kind::Sound:
        case sfx::Kind::Notification:
            sfx::Finish(b, e.rate, sfx::kEffectPeakDb);
            sfx::LiftQuiet(b, e.rate, sfx::kEffectLoudnessFloorDb, sfx::kEffectPeakDb);
            break;
        case sfx::Kind::Loop:
            CloseLoop(b, e.rate);
            sfx::Normalise(b, sfx::kEffectPeakDb);
            break;
        case sfx::Kind::Music: {
            // On a loop the mean is exactly its DC: taking it away leaves the seam untouched.
            double mean = 0.0;
            for (const double v : b) mean += v;
            if (!b.empty()) mean /= static_cast<double>(b.size());
            for (double& v : b) v -= mean;
            sfx::Normalise(b, sfx::kMusicPeakDb);
            double sum = 0.0;
            for (const double v : b) sum += v * v;
            const double rms = b.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(b.size()));
            const double limit = sfx::DbToGain(sfx::kMusicRmsDb);
            if (rms > limit) sfx::Scale(b, limit / rms);
            break;
        }
    }
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || std::strcmp(argv[1], "--help") == 0) {
        std::fprintf(stderr, "usage: sfxgen OUTPUT_ROOT | --list\n");
        return argc == 2 ? 0 : 2;
    }
    const std::vector<sfx::Entry> entries = sfx::Catalogue();
    if (std::strcmp(argv[1], "--list") == 0) {
        for (const sfx::Entry& e : entries) std::printf("%s %s\n", sfx::KindName(e.kind), e.path.c_str());
        return 0;
    }
    const std::string root = argv[1];
    size_t bytes = 0;
    for (const sfx::Entry& e : entries) {
        const std::string wav = sfx::WavBytes(sfx::Quantise(Render(e)), static_cast<uint32_t>(e.rate));
        const std::string path = root + "/" + e.path + ".wav";
        if (!sfx::WriteFile(path, wav)) {
            std::fprintf(stderr, "sfxgen: cannot write %s\n", path.c_str());
            return 1;
        }
        bytes += wav.size();
    }
    std::printf("sfxgen: %zu files, %.1f MB in %s\n", entries.size(), static_cast<double>(bytes) / 1e6,
                root.c_str());
    return 0;
}
