/*
 * Builds small WAV and Ogg Vorbis streams byte by byte and checks the length in seconds that
 * kv::SoundFileInfo reads from them. The Put helpers append numbers, the chunk and page builders
 * use them, and Riff joins finished chunks into one WAV image. ReadWavLength and ReadOggLength
 * take such bytes straight from memory, while ReadLength takes a path, so its tests first write
 * the bytes into a temporary directory. Input that gives no length must come back as an empty
 * optional, not as zero.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/sound_file_info.hpp"

namespace {

// Low byte first, as WAV and Ogg store numbers: 0x1234 becomes 34 12. Shifting instead of copying
// memory keeps the bytes the same on any host.
void Put16(std::string& s, uint32_t v) {
    s += static_cast<char>(v & 0xff);
    s += static_cast<char>((v >> 8) & 0xff);
}
void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xffff);
    Put16(s, v >> 16);
}
void Put64(std::string& s, uint64_t v) {
    Put32(s, static_cast<uint32_t>(v));
    Put32(s, static_cast<uint32_t>(v >> 32));
}

// For 44100 Hz, 2 channels and 16 bits the byte rate is 176400 and a frame takes 4 bytes. The
// expected WAV lengths are data bytes divided by this rate.
std::string FmtChunk(uint32_t rate, uint16_t channels, uint16_t bits) {
    std::string s = "fmt ";
    Put32(s, 16);
    Put16(s, 1);
    Put16(s, channels);
    Put32(s, rate);
    Put32(s, rate * channels * bits / 8);
    Put16(s, channels * bits / 8);
    Put16(s, bits);
    return s;
}

// The declared size is written as given, apart from body.size(), so a case can state an open or
// zero size. The pad byte is not counted in it: "abc" declared as 3 takes 8 + 3 + 1 = 12 bytes.
std::string Chunk(const std::string& id, const std::string& body, uint32_t declared) {
    std::string s = id;
    Put32(s, declared);
    s += body;
    if (body.size() & 1) s += '\0';
    return s;
}

std::string Riff(const std::string& chunks) {
    std::string s = "RIFF";
    // The 4 stands for "WAVE"; the field does not count "RIFF" or itself.
    Put32(s, static_cast<uint32_t>(4 + chunks.size()));
    return s + "WAVE" + chunks;
}

struct WavCase {
    const char* label;
    std::string bytes;
    std::optional<double> length;
};

TEST(AudioSoundFileInfo, WavLengthsFromHeaders) {
    // One second is 44100 frames of 4 bytes. By the same rate the open-size case holds 88200
    // bytes, so 0.5 s, and the zero-size case 44100 bytes, so 0.25 s.
    const std::string second16Stereo(44100 * 4, '\0');
    const std::string fmt = FmtChunk(44100, 2, 16);
    const WavCase cases[] = {
        {"plain pcm", Riff(fmt + Chunk("data", second16Stereo, 44100 * 4)), 1.0},
        {"mono 8-bit quarter second", Riff(FmtChunk(8000, 1, 8) + Chunk("data", std::string(2000, '\0'), 2000)), 0.25},
        // An odd-sized chunk before fmt is padded to an even size.
        {"odd list chunk first", Riff(Chunk("LIST", "abc", 3) + fmt + Chunk("data", second16Stereo, 44100 * 4)), 1.0},
        // Streamed writers leave the size open: the data runs to the end of the file.
        {"open data size", Riff(fmt + Chunk("data", std::string(44100 * 2, '\0'), 0xFFFFFFFFu)), 0.5},
        {"zero data size", Riff(fmt + Chunk("data", std::string(44100, '\0'), 0)), 0.25},
        {"data before fmt", Riff(Chunk("data", second16Stereo, 44100 * 4) + fmt), std::nullopt},
        {"no data chunk", Riff(fmt), std::nullopt},
        {"truncated fmt", Riff(fmt.substr(0, 12)), std::nullopt},
        {"not wave", std::string("RIFF\x04\0\0\0AVI ", 12), std::nullopt},
        {"empty", std::string(), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto got = kv::SoundFileInfo::ReadWavLength(c.bytes);
        // Once this holds, a set result also means c.length is set, so both can be dereferenced
        // below.
        ASSERT_EQ(got.has_value(), c.length.has_value());
        if (got) {
            EXPECT_DOUBLE_EQ(*got, *c.length);
        }
    }
}

// One page with one segment. The packet size goes into a single lacing byte and must stay below
// 255, which in Ogg would mean that the packet continues.
std::string OggPage(uint64_t granule, const std::string& packet) {
    std::string s = "OggS";
    s += '\0';  // version
    s += '\0';  // flags
    Put64(s, granule);
    Put32(s, 1);  // serial
    Put32(s, 0);  // sequence
    Put32(s, 0);  // crc (not checked)
    s += '\1';
    s += static_cast<char>(packet.size());
    return s + packet;
}

std::string VorbisId(uint32_t rate) {
    std::string p = "\x01vorbis";
    Put32(p, 0);
    p += '\2';
    // The rate lands at offset 12, after 7 bytes of signature, 4 of version and 1 of channel
    // count.
    Put32(p, rate);
    Put32(p, 0);
    Put32(p, 128000);
    Put32(p, 0);
    p += '\xb8';
    p += '\1';
    return p;
}

TEST(AudioSoundFileInfo, OggVorbisLengthFromLastGranule) {
    // The last granule position is 72000 samples, and 72000 / 48000 gives 1.5 s.
    const std::string stream = OggPage(0, VorbisId(48000)) + OggPage(0, std::string(40, 'x')) +
                               OggPage(48000 * 3 / 2, std::string(60, 'y'));
    auto got = kv::SoundFileInfo::ReadOggLength(stream);
    ASSERT_TRUE(got);
    EXPECT_DOUBLE_EQ(*got, 1.5);

    // Not Vorbis (an Opus stream, say): unknown rather than a wrong length.
    std::string opus = OggPage(0, "OpusHead" + std::string(11, '\0')) + OggPage(96000, "z");
    EXPECT_FALSE(kv::SoundFileInfo::ReadOggLength(opus));
}

TEST(AudioSoundFileInfo, ReadsFilesByContentNotExtension) {
    const auto dir = std::filesystem::temp_directory_path() / "kv_sound_info_test";
    std::filesystem::create_directories(dir);
    const auto wav = dir / "clip.ogg";  // misnamed on purpose
    {
        std::ofstream out(wav, std::ios::binary);
        // 88200 data bytes at 44100 bytes per second make 2 s.
        out << Riff(FmtChunk(22050, 1, 16) + Chunk("data", std::string(22050 * 2 * 2, '\0'), 22050 * 4));
    }
    auto got = kv::SoundFileInfo::ReadLength(wav.string());
    ASSERT_TRUE(got);
    EXPECT_DOUBLE_EQ(*got, 2.0);
    EXPECT_FALSE(kv::SoundFileInfo::ReadLength((dir / "missing.wav").string()));
    std::filesystem::remove_all(dir);
}

// Music runs to megabytes and is read from its first and last pages only: the lengths must be
// those of the whole file, also when the header alone does not tell.
TEST(AudioSoundFileInfo, LargeFilesGiveTheLengthsOfTheWholeFile) {
    const auto dir = std::filesystem::temp_directory_path() / "kv_sound_info_large_test";
    std::filesystem::create_directories(dir);
    const std::string fmt = FmtChunk(44100, 2, 16);
    const std::string threeSeconds(44100 * 4 * 3, '\0');
    std::string pages = OggPage(0, VorbisId(44100));
    // These granules climb to 199900, which would read as about 4.53 s if one of these pages were
    // taken for the last. The closing page holds 220500, so exactly 5 s.
    for (int i = 0; i < 2000; ++i) pages += OggPage(static_cast<uint64_t>(i) * 100, std::string(200, 'x'));
    pages += OggPage(44100 * 5, std::string(60, 'y'));
    const WavCase cases[] = {
        {"wav", Riff(fmt + Chunk("data", threeSeconds, 44100 * 4 * 3)), 3.0},
        {"wav with an open data size", Riff(fmt + Chunk("data", threeSeconds, 0xFFFFFFFFu)), 3.0},
        {"wav with a long chunk before fmt",
         Riff(Chunk("LIST", std::string(300000, 'l'), 300000) + fmt + Chunk("data", threeSeconds, 44100 * 4 * 3)), 3.0},
        {"wav without data", Riff(fmt + Chunk("LIST", std::string(300000, 'l'), 300000)), std::nullopt},
        {"ogg", pages, 5.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto file = dir / "clip";
        {
            // Each case reuses the same name; opening without append truncates, so no bytes of a
            // longer earlier case remain.
            std::ofstream out(file, std::ios::binary);
            out << c.bytes;
        }
        auto got = kv::SoundFileInfo::ReadLength(file.string());
        ASSERT_EQ(got.has_value(), c.length.has_value());
        if (got) {
            EXPECT_DOUBLE_EQ(*got, *c.length);
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
