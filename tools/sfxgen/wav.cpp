/*
 * Turns floating-point samples into a mono 16-bit WAV file in three stages: quantise to integers,
 * serialise header and samples into a byte string, then write that string to disk.
 */
#include "tools/sfxgen/wav.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace sfx {
namespace {

// Low byte first, as RIFF requires whatever the host's byte order: 0x1234 is stored as 34 12.
void Put16(std::string& out, uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFFu));
    out.push_back(static_cast<char>((v >> 8) & 0xFFu));
}
void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xFFFFu);
    Put16(out, v >> 16);
}

}  // namespace

std::vector<int16_t> Quantise(const Buffer& samples) {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // Scaling by 32767 keeps +1.0 within int16_t; -1.0 becomes -32767, and 0.5 gives 16383.5,
        // rounded to 16384.
        const double v = std::clamp(samples[i], -1.0, 1.0) * 32767.0;
        pcm[i] = static_cast<int16_t>(std::lround(v));
    }
    return pcm;
}

std::string WavBytes(const std::vector<int16_t>& pcm, uint32_t rate) {
    const uint32_t dataSize = static_cast<uint32_t>(pcm.size() * 2);
    std::string out;
    out.reserve(44 + dataSize);
    out += "RIFF";
    // The RIFF size leaves out its own 8-byte tag and size field, hence 36 rather than 44.
    Put32(out, 36 + dataSize);
    out += "WAVE";
    out += "fmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, rate);
    Put32(out, rate * 2);  // byte rate
    Put16(out, 2);         // block align
    Put16(out, 16);        // bits per sample
    out += "data";
    Put32(out, dataSize);
    for (const int16_t s : pcm) Put16(out, static_cast<uint16_t>(s));
    return out;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::error_code ec;
    const std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    if (ec) return false;
    // Without binary mode, Windows would expand each 0x0A byte to 0D 0A and corrupt the samples.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace sfx
