// sfxgen_check: verifies a folder written by sfxgen.
//   sfxgen_check --list LIST --dir A [--same-as B] [--markdown RESOURCES.md] [--resources DIR]
// LIST is the output of "sfxgen --list". Checks, each failure printed on its own line:
//   - every name of the resource list's sound, music and notification-sound sections has a file;
//   - every sound the content (templates and scenes under DIR) names has a file;
//   - every listed entry is a standard 16-bit PCM mono RIFF/WAVE file whose header agrees with its size;
//   - effects are peak-normalised to the same level, start and end at rest, and are not silent;
//   - no effect sounds much louder or quieter than the middle one (loudest 100 ms, lows cut);
//   - loops (music and looping effects) join their last sample to their first without a jump or a
//     click, and carry no DC;
//     music runs at least 30 s and sits a little below the effects;
//   - no two files carry the same samples, and no two effects are near-copies (rough fingerprint);
//   - with --same-as, folder B holds exactly the same files with exactly the same bytes.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/sfxgen/dsp.hpp"

namespace fs = std::filesystem;

namespace {

int g_failures = 0;
bool g_quiet = false;  // the self-test feeds faults on purpose

void Fail(const std::string& what) {
    if (!g_quiet) std::printf("FAIL %s\n", what.c_str());
    ++g_failures;
}

bool ReadAll(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

uint32_t U16(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8;
}
uint32_t U32(const std::string& b, size_t at) {
    return U16(b, at) | U16(b, at + 2) << 16;
}

struct Wav {
    uint32_t rate = 0;
    std::vector<double> s;  // samples in [-1, 1]
    std::string data;       // raw data chunk
};

// Parses a canonical 44-byte-header file; returns an empty string or what is wrong.
std::string ParseWav(const std::string& b, Wav& w) {
    if (b.size() < 44) return "shorter than a WAV header";
    if (b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return "not RIFF/WAVE";
    if (U32(b, 4) != b.size() - 8) return "RIFF size does not match the file size";
    if (b.compare(12, 4, "fmt ") != 0 || U32(b, 16) != 16) return "no 16-byte fmt chunk first";
    if (U16(b, 20) != 1) return "not PCM";
    if (U16(b, 22) != 1) return "not mono";
    w.rate = U32(b, 24);
    if (w.rate != 44100 && w.rate != 22050) return "rate is neither 44100 nor 22050";
    if (U32(b, 28) != w.rate * 2 || U16(b, 32) != 2 || U16(b, 34) != 16) return "not 16-bit";
    if (b.compare(36, 4, "data") != 0) return "no data chunk after fmt";
    const uint32_t size = U32(b, 40);
    if (size != b.size() - 44 || size % 2 != 0) return "data size does not match the file size";
    w.data = b.substr(44);
    w.s.resize(size / 2);
    for (size_t i = 0; i < w.s.size(); ++i) {
        w.s[i] = static_cast<int16_t>(static_cast<uint16_t>(U16(b, 44 + 2 * i))) / 32768.0;
    }
    return "";
}

double Db(double v) {
    return 20.0 * std::log10(std::max(v, 1e-9));
}

double Peak(const std::vector<double>& s) {
    double p = 0.0;
    for (const double v : s) p = std::max(p, std::fabs(v));
    return p;
}

double Rms(const std::vector<double>& s, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += s[i] * s[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// Linear-prediction residual around the seam: a click is a sample the recent past cannot predict.
// Fits an order-16 predictor on 50 ms either side of the seam (joined end to start). When the
// residual just after the seam is the largest of the window, returns it over the window's RMS
// residual; otherwise 0 (the seam is no worse than some ordinary moment nearby).
double SeamSurprise(const std::vector<double>& s, uint32_t rate) {
    constexpr size_t kOrder = 16;
    const size_t half = std::min<size_t>(rate / 20, s.size() / 2);
    std::vector<double> x(s.end() - static_cast<std::ptrdiff_t>(half), s.end());
    x.insert(x.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(half));
    std::vector<double> r(kOrder + 1, 0.0);
    for (size_t lag = 0; lag <= kOrder; ++lag) {
        for (size_t i = lag; i < x.size(); ++i) r[lag] += x[i] * x[i - lag];
    }
    if (r[0] <= 0.0) return 0.0;
    r[0] *= 1.0 + 1e-9;
    std::vector<double> a(kOrder + 1, 0.0), prev(kOrder + 1, 0.0);  // Levinson-Durbin
    a[0] = 1.0;
    double err = r[0];
    for (size_t m = 1; m <= kOrder; ++m) {
        double acc = r[m];
        for (size_t j = 1; j < m; ++j) acc += a[j] * r[m - j];
        const double k = -acc / err;
        prev = a;
        for (size_t j = 1; j < m; ++j) a[j] = prev[j] + k * prev[m - j];
        a[m] = k;
        err *= 1.0 - k * k;
        if (err <= 0.0) break;
    }
    std::vector<double> e(x.size(), 0.0);
    double sum = 0.0;
    for (size_t n = kOrder; n < x.size(); ++n) {
        double v = x[n];
        for (size_t j = 1; j <= kOrder; ++j) v += a[j] * x[n - j];
        e[n] = v;
        sum += v * v;
    }
    const double rms = std::sqrt(sum / static_cast<double>(x.size() - kOrder));
    double worst = 0.0, elsewhere = 0.0;
    for (size_t n = kOrder; n < x.size(); ++n) {
        if (n >= half && n < half + 4) {
            worst = std::max(worst, std::fabs(e[n]));
        } else {
            elsewhere = std::max(elsewhere, std::fabs(e[n]));
        }
    }
    // A click is the most surprising sample around and well above the usual prediction error.
    if (worst <= elsewhere || rms <= 0.0) return 0.0;
    return worst / rms;
}

// How loud an effect sounds, by the generator's own measure (the loudest 100 ms after a cut below
// 150 Hz), so the check and the levelling agree on what "balanced" means.
double LoudnessDb(const std::vector<double>& s, uint32_t rate) { return sfx::LoudnessDb(s, static_cast<double>(rate)); }

// Peak normalisation alone lets a dense roar sound far louder than a dry tick: every effect's
// loudness stays within kBalanceDb of the middle one.
constexpr double kBalanceDb = 5.0;

void CheckBalance(const std::vector<std::pair<std::string, double>>& loudness) {
    if (loudness.empty()) return;
    std::vector<double> sorted;
    for (const auto& [name, db] : loudness) sorted.push_back(db);
    std::sort(sorted.begin(), sorted.end());
    const double middle = sorted[sorted.size() / 2];
    for (const auto& [name, db] : loudness) {
        if (std::getenv("SFXGEN_CHECK_VERBOSE")) std::printf("%-50s loudness %6.1f dB (middle %.1f)\n", name.c_str(), db - middle, middle);
        if (std::fabs(db - middle) > kBalanceDb) {
            Fail(name + ": " + (db > middle ? "louder" : "quieter") + " than the other effects by " +
                 std::to_string(std::fabs(db - middle)) + " dB");
        }
    }
}

// The jump from the last sample back to the first must look like any other step of the signal.
void CheckSeam(const std::string& name, const Wav& w) {
    const std::vector<double>& s = w.s;
    const double surprise = SeamSurprise(s, w.rate);
    if (std::getenv("SFXGEN_CHECK_VERBOSE")) std::printf("%s: seam surprise %.2f\n", name.c_str(), surprise);
    if (surprise > 5.0) {
        Fail(name + ": click at the loop seam (prediction error " + std::to_string(surprise) +
             " times the usual)");
    }
    // Plain numbers as well: the step from the last sample to the first is no bigger than the
    // signal's ordinary steps, and the loop has no DC (an offset thumps when the loop starts).
    std::vector<double> steps;
    for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
    if (!steps.empty()) {
        std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100),
                         steps.end());
        const double usual = steps[steps.size() * 99 / 100];
        const double seam = std::fabs(s.front() - s.back());
        if (seam > 2.0 * usual + 1e-4) {
            Fail(name + ": the loop jumps by " + std::to_string(seam) + " at its seam (ordinary steps " +
                 std::to_string(usual) + ")");
        }
    }
    double mean = 0.0;
    for (const double v : s) mean += v;
    mean /= static_cast<double>(s.size());
    if (std::fabs(mean) > 0.002) Fail(name + ": DC offset " + std::to_string(mean));
    // The level carries across the seam too: no fade-out into a loud start.
    const size_t win = w.rate / 20;
    const double head = Rms(s, 0, win), tail = Rms(s, s.size() - win, s.size());
    if (std::fabs(Db(head) - Db(tail)) > 12.0) {
        Fail(name + ": level changes across the loop seam (" + std::to_string(Db(tail)) + " dB to " +
             std::to_string(Db(head)) + " dB)");
    }
}

// A rough fingerprint of an effect: its length, how its energy splits over four frequency bands
// (one-pole splits at 250 Hz, 1 kHz and 4 kHz), and when its energy falls on average. Two names made
// by the same recipe with different random seeds land almost on top of each other.
struct Print {
    double seconds;
    std::array<double, 4> bands;
    double centre;
};

Print Fingerprint(const Wav& w) {
    const std::vector<double>& s = w.s;
    static constexpr double kSplits[] = {250.0, 1000.0, 4000.0};
    std::array<double, 3> coef{}, low{};
    for (size_t k = 0; k < 3; ++k) coef[k] = std::exp(-2.0 * 3.14159265358979 * kSplits[k] / w.rate);
    std::array<double, 4> bands{};
    double energy = 0.0, moment = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        for (size_t k = 0; k < 3; ++k) low[k] = (1.0 - coef[k]) * s[i] + coef[k] * low[k];
        const double parts[4] = {low[0], low[1] - low[0], low[2] - low[1], s[i] - low[2]};
        for (size_t k = 0; k < 4; ++k) bands[k] += parts[k] * parts[k];
        energy += s[i] * s[i];
        moment += static_cast<double>(i) * s[i] * s[i];
    }
    double total = 0.0;
    for (const double b : bands) total += b;
    for (double& b : bands) b = total > 0.0 ? b / total : 0.0;
    return {static_cast<double>(s.size()) / w.rate, bands, energy > 0.0 ? moment / energy / w.rate : 0.0};
}

double Distance(const Print& a, const Print& b) {
    double d = std::fabs(std::log(a.seconds / b.seconds));
    for (size_t k = 0; k < 4; ++k) d += std::fabs(std::log((a.bands[k] + 0.01) / (b.bands[k] + 0.01))) / 4.0;
    return d + std::fabs(std::log((a.centre + 0.02) / (b.centre + 0.02)));
}

void CheckEntry(const std::string& kind, const std::string& name, const Wav& w) {
    const double seconds = static_cast<double>(w.s.size()) / w.rate;
    const double peakDb = Db(Peak(w.s));
    const double rmsDb = Db(Rms(w.s, 0, w.s.size()));
    if (rmsDb < -40.0) Fail(name + ": nearly silent (RMS " + std::to_string(rmsDb) + " dBFS)");
    if (kind == "music") {
        if (seconds < 30.0) Fail(name + ": music loop shorter than 30 s (" + std::to_string(seconds) + ")");
        if (peakDb > -2.0 || peakDb < -12.0) Fail(name + ": music peak " + std::to_string(peakDb) + " dBFS");
        if (rmsDb > -14.0)
            Fail(name + ": music too loud under the effects (RMS " + std::to_string(rmsDb) + " dBFS)");
        CheckSeam(name, w);
        return;
    }
    if (peakDb > -0.7 || peakDb < -1.3)
        Fail(name + ": effect peak " + std::to_string(peakDb) + " dBFS, not -1");
    if (seconds < 0.03 || seconds > 4.0) Fail(name + ": effect lasts " + std::to_string(seconds) + " s");
    if (kind == "loop") {
        CheckSeam(name, w);
    } else if (std::fabs(w.s.front()) > 0.01 || std::fabs(w.s.back()) > 0.01) {
        Fail(name + ": effect does not start and end at rest");
    }
}

// Names of the "- [ ] `name`" items of the sound, music and notification-sound sections.
std::vector<std::string> MarkdownNames(const std::string& text) {
    static const char* kSections[] = {"## Sounds (", "## Music (", "## Notification sounds"};
    std::vector<std::string> names;
    std::set<int> seen;
    int section = -1;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) {
            section = -1;
            for (int i = 0; i < 3; ++i) {
                if (line.rfind(kSections[i], 0) == 0) section = i;
            }
            continue;
        }
        if (section < 0) continue;
        if (line.rfind("- [ ] `", 0) != 0 && line.rfind("- [x] `", 0) != 0) continue;
        const size_t end = line.find('`', 7);
        if (end == std::string::npos) continue;
        names.push_back(line.substr(7, end - 7));
        seen.insert(section);
    }
    for (int i = 0; i < 3; ++i) {
        if (!seen.count(i)) Fail(std::string("resource list: no names under \"") + kSections[i] + "\"");
    }
    return names;
}

// Sounds that content names: AudioSource clips under "Audios/" and bullet or dialog soundName
// attributes (names for the audio player, under "Audios/Sounds/"), with the file naming each.
std::vector<std::pair<std::string, std::string>> ContentSoundNames(const fs::path& root) {
    std::vector<std::pair<std::string, std::string>> out;  // name, file
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; it != end && !ec; it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".xml") continue;
        std::string text;
        if (!ReadAll(it->path(), text)) continue;
        const std::string file = fs::relative(it->path(), root).generic_string();
        for (const auto& [attr, prefix] : {std::pair<std::string, std::string>{" clip=\"Audios/", "Audios/"},
                                           std::pair<std::string, std::string>{" soundName=\"", "Audios/Sounds/"}}) {
            for (size_t at = text.find(attr); at != std::string::npos; at = text.find(attr, at + 1)) {
                const size_t from = at + attr.size(), to = text.find('"', from);
                if (to == std::string::npos || to == from) continue;
                out.emplace_back(prefix + text.substr(from, to - from), file);
            }
        }
    }
    return out;
}

std::set<std::string> FilesUnder(const fs::path& root) {
    std::set<std::string> out;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; it != end && !ec; it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".wav") {
            out.insert(fs::relative(it->path(), root).generic_string());
        }
    }
    return out;
}

}  // namespace

// The checker's own faults: each case is fed to one check, which must reject exactly the bad ones.
int SelfTest() {
    auto tone = [](size_t n, double hz, double amp, double dc) {
        Wav w;
        w.rate = 22050;
        for (size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / w.rate;
            w.s.push_back(dc + amp * std::sin(2 * 3.14159265358979 * hz * t));
        }
        return w;
    };
    auto loop = [&](size_t n, double dc) {
        Wav w = tone(n, 110.0, 0.4, dc);  // 110 and 330 Hz repeat exactly every second
        const Wav over = tone(n, 330.0, 0.2, 0.0);
        for (size_t i = 0; i < n; ++i) w.s[i] += over.s[i];
        return w;
    };
    using Levels = std::vector<std::pair<std::string, double>>;
    const Levels even = {{"a", -12.0}, {"b", -13.5}, {"c", -10.5}, {"d", -12.0}, {"e", -14.0}};
    Levels loud = even, quiet = even;
    loud.emplace_back("blaring", -5.0);
    quiet.emplace_back("whisper", -19.5);
    struct Case {
        const char* what;
        bool bad;
        std::function<void()> run;
    };
    const std::vector<Case> cases = {
        {"a clean loop", false, [&] { CheckSeam("whole cycles", loop(22050, 0.0)); }},
        {"a loop cut mid-cycle", true, [&] { CheckSeam("cut mid-cycle", loop(22050 - 37, 0.0)); }},
        {"a loop with a DC offset", true, [&] { CheckSeam("offset", loop(22050, 0.01)); }},
        {"effects of about one loudness", false, [&] { CheckBalance(even); }},
        {"one effect far louder", true, [&] { CheckBalance(loud); }},
        {"one effect far quieter", true, [&] { CheckBalance(quiet); }},
        {"a zero header", true,
         [&] {
             Wav w;
             if (ParseWav(std::string(44, '\0'), w).empty()) return;
             Fail("zero header");
         }},
        {"loudness of a full 1 kHz tone and of a 40 Hz rumble", false,
         [&] {
             const Wav mid = tone(22050, 1000.0, 1.0, 0.0), sub = tone(22050, 40.0, 1.0, 0.0);
             const double m = LoudnessDb(mid.s, mid.rate), b = LoudnessDb(sub.s, sub.rate);
             if (std::fabs(m + 3.0) > 1.0 || b > m - 10.0) Fail("loudness reads " + std::to_string(m) + " / " + std::to_string(b));
         }},
    };
    int problems = 0;
    g_quiet = true;
    for (const Case& c : cases) {
        const int before = g_failures;
        c.run();
        const bool rejected = g_failures != before;
        if (rejected != c.bad) {
            ++problems;
            std::printf("self-test: %s was %s\n", c.what, rejected ? "rejected" : "accepted");
        }
    }
    g_failures = 0;
    std::printf(problems == 0 ? "self-test: fine\n" : "self-test: %d problems\n", problems);
    return problems == 0 ? 0 : 1;
}

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--self-test") return SelfTest();
    std::string listPath, dir, sameAs, markdown, resources;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--list")
            listPath = argv[i + 1];
        else if (flag == "--dir")
            dir = argv[i + 1];
        else if (flag == "--same-as")
            sameAs = argv[i + 1];
        else if (flag == "--markdown")
            markdown = argv[i + 1];
        else if (flag == "--resources")
            resources = argv[i + 1];
    }
    if (listPath.empty() || dir.empty()) {
        std::fprintf(stderr,
                     "usage: sfxgen_check --list LIST --dir A [--same-as B] [--markdown RESOURCES.md] [--resources DIR]\n");
        return 2;
    }
    std::string listText;
    if (!ReadAll(listPath, listText)) {
        Fail("cannot read " + listPath);
        return 1;
    }
    std::vector<std::pair<std::string, std::string>> entries;  // kind, path
    {
        std::istringstream in(listText);
        std::string kind, path;
        while (in >> kind >> path) entries.emplace_back(kind, path);
    }
    if (entries.empty()) Fail("the catalogue lists nothing");

    if (!markdown.empty()) {
        std::string text;
        if (!ReadAll(markdown, text)) {
            Fail("cannot read " + markdown);
        } else {
            for (const std::string& name : MarkdownNames(text)) {
                if (!fs::is_regular_file(fs::path(dir) / (name + ".wav"))) Fail("missing " + name + ".wav");
            }
        }
    } else {
        std::printf("note: no resource list given; checking the catalogue only\n");
    }
    if (!resources.empty()) {
        const auto named = ContentSoundNames(resources);
        if (named.empty()) Fail("no content in " + resources + " names a sound");
        for (const auto& [name, file] : named) {
            if (!fs::is_regular_file(fs::path(dir) / (name + ".wav"))) Fail(file + " names " + name + ", which is missing");
        }
    }

    std::map<std::string, std::string> byData;          // data chunk -> first file with it
    std::vector<std::pair<std::string, Print>> prints;  // effects only
    std::vector<std::pair<std::string, double>> loudness;  // effects only
    for (const auto& [kind, path] : entries) {
        std::string bytes;
        if (!ReadAll(fs::path(dir) / (path + ".wav"), bytes)) {
            Fail("missing " + path + ".wav");
            continue;
        }
        Wav w;
        const std::string problem = ParseWav(bytes, w);
        if (!problem.empty()) {
            Fail(path + ": " + problem);
            continue;
        }
        if (w.s.empty()) {
            Fail(path + ": no samples");
            continue;
        }
        CheckEntry(kind, path, w);
        if (kind != "music") {
            prints.emplace_back(path, Fingerprint(w));
            loudness.emplace_back(path, LoudnessDb(w.s, w.rate));
        }
        const auto [it, fresh] = byData.emplace(w.data, path);
        if (!fresh) Fail(path + ": same samples as " + it->second);
    }

    CheckBalance(loudness);

    for (size_t i = 0; i < prints.size(); ++i) {
        for (size_t j = i + 1; j < prints.size(); ++j) {
            if (Distance(prints[i].second, prints[j].second) < 0.08) {
                Fail(prints[i].first + " and " + prints[j].first + " are too much alike");
            }
        }
    }

    if (!sameAs.empty()) {
        const std::set<std::string> a = FilesUnder(dir), b = FilesUnder(sameAs);
        if (a != b) Fail("the two runs wrote different sets of files");
        for (const std::string& rel : a) {
            std::string x, y;
            if (!b.count(rel)) continue;
            if (!ReadAll(fs::path(dir) / rel, x) || !ReadAll(fs::path(sameAs) / rel, y) || x != y) {
                Fail(rel + ": differs between two runs");
            }
        }
    }
    if (g_failures == 0) std::printf("sfxgen_check: %zu entries fine\n", entries.size());
    return g_failures == 0 ? 0 : 1;
}
