#include "engine/resources/png_file.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace kv {

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

std::string SdlError(const char* what) {
    const char* e = SDL_GetError();
    return std::string(what) + ((e && *e) ? std::string(": ") + e : std::string());
}

// The loaders register lazily, but asking once up front keeps the first load's error text clean.
void EnsureImageLibrary() {
    static const bool ready = (IMG_Init(IMG_INIT_PNG), true);
    (void)ready;
}

void PutBE32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char (&type)[5], const uint8_t* data, size_t size) {
    PutBE32(out, static_cast<uint32_t>(size));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    PutBE32(out, static_cast<uint32_t>(crc));
}

// The whole file in memory: 8-bit RGBA, every row "Up"-filtered (screens repeat rows a lot) and
// deflated at the fastest level, because screenshots are written many times per test run.
bool EncodePng(int width, int height, const uint8_t* rgba, std::vector<uint8_t>& out, std::string* error) {
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> filtered((row + 1) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        uint8_t* dst = &filtered[(row + 1) * static_cast<size_t>(y)];
        const uint8_t* cur = rgba + row * static_cast<size_t>(y);
        if (y == 0) {
            dst[0] = 0;  // None: nothing above the first row
            std::memcpy(dst + 1, cur, row);
            continue;
        }
        const uint8_t* up = cur - row;
        dst[0] = 2;  // Up
        for (size_t i = 0; i < row; ++i) dst[1 + i] = static_cast<uint8_t>(cur[i] - up[i]);
    }
    uLongf packedSize = compressBound(static_cast<uLong>(filtered.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, filtered.data(), static_cast<uLong>(filtered.size()), 1) != Z_OK) {
        SetError(error, "cannot compress the pixels");
        return false;
    }
    uint8_t header[13];
    for (int i = 0; i < 4; ++i) {
        header[i] = static_cast<uint8_t>(static_cast<uint32_t>(width) >> (24 - 8 * i));
        header[4 + i] = static_cast<uint8_t>(static_cast<uint32_t>(height) >> (24 - 8 * i));
    }
    header[8] = 8;   // bits per channel
    header[9] = 6;   // RGBA
    header[10] = 0;  // deflate
    header[11] = 0;  // adaptive filtering
    header[12] = 0;  // not interlaced
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.assign(kSignature, kSignature + 8);
    out.reserve(8 + 25 + packedSize + 12 + 12);
    PutChunk(out, "IHDR", header, sizeof header);
    PutChunk(out, "IDAT", packed.data(), packedSize);
    PutChunk(out, "IEND", nullptr, 0);
    return true;
}

}  // namespace

std::optional<Texture> LoadPng(const std::string& fullPath, std::string* error) {
    EnsureImageLibrary();
    SDL_ClearError();
    SurfacePtr loaded(IMG_Load(fullPath.c_str()));
    if (!loaded) {
        SetError(error, SdlError("cannot decode"));
        return std::nullopt;
    }
    // RGBA32 is R, G, B, A in memory order on every host; a colour key becomes alpha 0 here.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        SetError(error, SdlError("cannot convert to RGBA"));
        return std::nullopt;
    }
    const int w = rgba->w, h = rgba->h;
    if (w <= 0 || h <= 0) {
        SetError(error, "empty picture");
        return std::nullopt;
    }
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    const bool locked = SDL_MUSTLOCK(rgba.get());
    if (locked && SDL_LockSurface(rgba.get()) != 0) {
        SetError(error, SdlError("cannot read pixels"));
        return std::nullopt;
    }
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    const size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y) std::memcpy(&px[y * row], src + static_cast<size_t>(y) * rgba->pitch, row);
    if (locked) SDL_UnlockSurface(rgba.get());
    Texture decoded(w, h, std::move(px), fullPath);
    decoded.MarkDecodedFromFile();
    return decoded;
}

bool SavePng(const std::string& fullPath, int width, int height, std::span<const uint8_t> rgba,
             std::string* error) {
    if (width <= 0 || height <= 0) {
        SetError(error, "empty picture");
        return false;
    }
    const size_t need = static_cast<size_t>(width) * height * 4;
    if (rgba.size() < need) {
        SetError(error, "pixel buffer is shorter than width*height*4");
        return false;
    }
    // Opened before the encoding: a path that cannot be written fails before the work, and the
    // file appears as soon as the frame is drawn (the start-up benchmark watches for it).
    std::FILE* f = std::fopen(fullPath.c_str(), "wb");
    if (!f) {
        SetError(error, "cannot write " + fullPath + ": " + std::strerror(errno));
        return false;
    }
    std::vector<uint8_t> file;
    if (!EncodePng(width, height, rgba.data(), file, error)) {
        std::fclose(f);
        std::remove(fullPath.c_str());
        return false;
    }
    const bool written = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        // A half-written picture is worse than none.
        std::remove(fullPath.c_str());
        SetError(error, "cannot write " + fullPath);
        return false;
    }
    return true;
}

bool SavePng(const std::string& fullPath, const Texture& texture, std::string* error) {
    return SavePng(fullPath, texture.width(), texture.height(), texture.pixels(), error);
}

}  // namespace kv
