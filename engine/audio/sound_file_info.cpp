#include "engine/audio/sound_file_info.hpp"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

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

// Music files run to megabytes; only their first and last pages are needed. An Ogg page is at
// most 65,307 bytes, so the last page starts within the last 64 KiB.
constexpr size_t kHeadBytes = 64 * 1024;
constexpr size_t kTailBytes = 64 * 1024;

// `head` is the start of a file of `fileSize` bytes; nullopt in `needAll` when the chunks go on
// past it (a large chunk before "data").
std::optional<double> WavLength(const std::string& b, uint64_t fileSize, bool* needAll) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return std::nullopt;
    uint32_t byteRate = 0;
    uint64_t at = 12;
    while (at + 8 <= fileSize) {
        if (at + 8 > b.size()) {
            if (needAll) *needAll = true;
            return std::nullopt;
        }
        const uint32_t size = U32(b, at + 4);
        const uint64_t body = at + 8;
        if (b.compare(at, 4, "fmt ") == 0) {
            if (size < 16 || body + 16 > fileSize) return std::nullopt;
            if (body + 16 > b.size()) {
                if (needAll) *needAll = true;
                return std::nullopt;
            }
            byteRate = U32(b, body + 8);
        } else if (b.compare(at, 4, "data") == 0) {
            if (byteRate == 0) return std::nullopt;  // data before fmt, or a zero rate
            // Streamed writers leave the size at 0 or 0xFFFFFFFF: the data runs to the end.
            uint64_t dataSize = size;
            const uint64_t available = fileSize - body;
            if (dataSize == 0 || dataSize > available) dataSize = available;
            return static_cast<double>(dataSize) / byteRate;
        }
        // Chunks are padded to an even size.
        at = body + size + (size & 1u);
    }
    return std::nullopt;
}

// The identification packet from `head`, the sample count from the last page found in `tail`.
std::optional<double> OggLength(const std::string& head, const std::string& tail) {
    const std::string& b = head;
    if (b.size() < 28 || b.compare(0, 4, "OggS") != 0) return std::nullopt;
    const size_t segments = static_cast<unsigned char>(b[26]);
    const size_t packet = 27 + segments;
    if (packet + 16 > b.size() || b[packet] != 1 || b.compare(packet + 1, 6, "vorbis") != 0)
        return std::nullopt;
    const uint32_t rate = U32(b, packet + 12);
    if (rate == 0) return std::nullopt;
    // The last page's granule position is the stream's sample count.
    if (tail.size() < 14) return std::nullopt;
    for (size_t at = tail.size() >= 27 ? tail.size() - 27 : 0;; --at) {
        if (tail.compare(at, 4, "OggS") == 0 && at + 14 <= tail.size()) {
            const uint64_t granule = U64(tail, at + 6);
            if (granule == UINT64_MAX) return std::nullopt;
            return static_cast<double>(granule) / rate;
        }
        if (at == 0) break;
    }
    return std::nullopt;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// `count` bytes from `offset` (fewer at the end of the file).
std::string ReadAt(std::FILE* f, uint64_t offset, size_t count) {
    std::string out(count, '\0');
    if (std::fseek(f, static_cast<long>(offset), SEEK_SET) != 0) return {};
    out.resize(std::fread(out.data(), 1, count, f));
    return out;
}

}  // namespace

std::optional<double> SoundFileInfo::ReadLength(const std::string& path) {
    File f(std::fopen(path.c_str(), "rb"));
    if (!f || std::fseek(f.get(), 0, SEEK_END) != 0) return std::nullopt;
    const long end = std::ftell(f.get());
    if (end < 0) return std::nullopt;
    const auto size = static_cast<uint64_t>(end);
    if (size <= kHeadBytes + kTailBytes) {
        const std::string all = ReadAt(f.get(), 0, static_cast<size_t>(size));
        if (all.compare(0, 4, "RIFF") == 0) return ReadWavLength(all);
        if (all.compare(0, 4, "OggS") == 0) return ReadOggLength(all);
        return std::nullopt;
    }
    const std::string head = ReadAt(f.get(), 0, kHeadBytes);
    if (head.compare(0, 4, "RIFF") == 0) {
        bool needAll = false;
        if (auto length = WavLength(head, size, &needAll); length || !needAll) return length;
        return ReadWavLength(ReadAt(f.get(), 0, static_cast<size_t>(size)));
    }
    if (head.compare(0, 4, "OggS") == 0) return OggLength(head, ReadAt(f.get(), size - kTailBytes, kTailBytes));
    return std::nullopt;
}

std::optional<double> SoundFileInfo::ReadWavLength(const std::string& bytes) {
    return WavLength(bytes, bytes.size(), nullptr);
}

std::optional<double> SoundFileInfo::ReadOggLength(const std::string& bytes) { return OggLength(bytes, bytes); }

}  // namespace kv
