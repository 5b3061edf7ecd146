#include "engine/resources/png_file.hpp"

#include <SDL.h>
#include <SDL_image.h>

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
    EnsureImageLibrary();
    // The surface only borrows the pixels; the saver never writes to them.
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                    width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!s) {
        SetError(error, SdlError("cannot wrap pixels"));
        return false;
    }
    // Straight alpha is stored as is: no blending into a background.
    SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_NONE);
    SDL_ClearError();
    if (IMG_SavePNG(s.get(), fullPath.c_str()) != 0) {
        SetError(error, SdlError(("cannot write " + fullPath).c_str()));
        return false;
    }
    return true;
}

bool SavePng(const std::string& fullPath, const Texture& texture, std::string* error) {
    return SavePng(fullPath, texture.width(), texture.height(), texture.pixels(), error);
}

}  // namespace kv
