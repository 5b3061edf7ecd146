#pragma once
// Reads the play length of a sound file from its headers, without decoding or reading it whole: RIFF/WAVE (PCM or
// float, from the data size and byte rate) and Ogg Vorbis (from the last page's granule
// position). Both backends use it, so headless runs see the same lengths as a window.
#include <optional>
#include <string>

namespace kv {

class SoundFileInfo {
public:
    // Seconds; nullopt when the file is missing, not one of the formats above, or damaged.
    static std::optional<double> ReadLength(const std::string& path);
    static std::optional<double> ReadWavLength(const std::string& bytes);
    static std::optional<double> ReadOggLength(const std::string& bytes);
};

}  // namespace kv
