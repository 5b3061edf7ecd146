#include "engine/audio/sound_file_info.hpp"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace kv {
namespace {

uint32_t U16(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8;
}
uint32_t U32(const std::string& b, size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }
uint64_t U64(const std::string& b, size_t at) {
    return static_cast<uint64_t>(U32(b, at)) | static_cast<uint64_t>(U32(b, at + 4)) << 32;
}

}  // namespace

std::optional<double> SoundFileInfo::ReadLength(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.compare(0, 4, "RIFF") == 0) return ReadWavLength(bytes);
    if (bytes.compare(0, 4, "OggS") == 0) return ReadOggLength(bytes);
    return std::nullopt;
}

std::optional<double> SoundFileInfo::ReadWavLength(const std::string& b) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return std::nullopt;
    uint32_t byteRate = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const uint32_t size = U32(b, at + 4);
        const size_t body = at + 8;
        if (b.compare(at, 4, "fmt ") == 0) {
            if (size < 16 || body + 16 > b.size()) return std::nullopt;
            byteRate = U32(b, body + 8);
        } else if (b.compare(at, 4, "data") == 0) {
            if (byteRate == 0) return std::nullopt;  // data before fmt, or a zero rate
            // Streamed writers leave the size at 0 or 0xFFFFFFFF: the data runs to the end.
            uint64_t dataSize = size;
            const uint64_t available = b.size() - body;
            if (dataSize == 0 || dataSize > available) dataSize = available;
            return static_cast<double>(dataSize) / byteRate;
        }
        // Chunks are padded to an even size.
        at = body + size + (size & 1u);
    }
    return std::nullopt;
}

std::optional<double> SoundFileInfo::ReadOggLength(const std::string& b) {
    // First page: 27-byte header, segment table, then the Vorbis identification packet.
    if (b.size() < 28 || b.compare(0, 4, "OggS") != 0) return std::nullopt;
    const size_t segments = static_cast<unsigned char>(b[26]);
    const size_t packet = 27 + segments;
    if (packet + 16 > b.size() || b[packet] != 1 || b.compare(packet + 1, 6, "vorbis") != 0)
        return std::nullopt;
    const uint32_t rate = U32(b, packet + 12);
    if (rate == 0) return std::nullopt;
    // The last page's granule position is the stream's sample count.
    for (size_t at = b.size() >= 27 ? b.size() - 27 : 0;; --at) {
        if (b.compare(at, 4, "OggS") == 0) {
            const uint64_t granule = U64(b, at + 6);
            if (granule == UINT64_MAX) return std::nullopt;
            return static_cast<double>(granule) / rate;
        }
        if (at == 0) break;
    }
    return std::nullopt;
}

}  // namespace kv
