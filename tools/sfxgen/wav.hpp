#pragma once
// 16-bit PCM mono RIFF/WAVE files: "RIFF" size "WAVE", a 16-byte "fmt " chunk, one "data" chunk.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/sfxgen/dsp.hpp"

namespace sfx {

std::vector<int16_t> Quantise(const Buffer& samples);  // [-1, 1] to 16 bits, rounded, clipped
std::string WavBytes(const std::vector<int16_t>& pcm, uint32_t rate);
bool WriteFile(const std::string& path, const std::string& bytes);  // creates parent folders

}  // namespace sfx
