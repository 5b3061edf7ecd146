/*
 * Draws worlds with SDL's software renderer into a memory surface and reads the pixels back from
 * it. Draw flushes the renderer's queue before returning; anyone drawing through sdlRenderer() or
 * scene() directly has to call Flush before reading. Reads replace the stored alpha with 255.
 */
#include "engine/render/offscreen_target.hpp"

#include <SDL.h>

#include <cstring>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/resources/png_file.hpp"
#include "engine/resources/texture.hpp"

namespace kv {

OffscreenTarget::OffscreenTarget(AssetCache& assets, std::string fontPath, int width, int height)
    : width_(width), height_(height) {
    // RGBA32 means bytes in the order r, g, b, a on any byte order of machine, which Pixel and
    // Snapshot depend on.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) Log::Error(std::string("cannot draw offscreen: ") + SDL_GetError());
    scene_ = std::make_unique<SceneRenderer>(renderer_, assets, std::move(fontPath));
}

OffscreenTarget::~OffscreenTarget() {
    scene_.reset();  // its textures belong to the renderer
    // The renderer draws into the surface, so it goes first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenTarget::Flush() {
    if (renderer_) SDL_RenderFlush(renderer_);
}

void OffscreenTarget::Draw(const World& world) {
    if (!renderer_) return;
    scene_->Draw(world, Letterbox(width_, height_));
    Flush();
}

std::array<uint8_t, 4> OffscreenTarget::Pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    // Rows are stepped by the surface's pitch, which may be larger than width * 4.
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
    const uint8_t* p = row + static_cast<size_t>(x) * 4;
    // A screen has no transparency: blending leaves stray alpha in the surface, never colour.
    return {p[0], p[1], p[2], 255};
}

Texture OffscreenTarget::Snapshot() const {
    // Starts zeroed, so without a surface the result is opaque black.
    std::vector<uint8_t> rgba(static_cast<size_t>(width_) * height_ * 4);
    if (surface_)
        for (int y = 0; y < height_; ++y)
            std::memcpy(rgba.data() + static_cast<size_t>(y) * width_ * 4,
                        static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch,
                        static_cast<size_t>(width_) * 4);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return Texture(width_, height_, std::move(rgba));
}

bool OffscreenTarget::SavePng(const std::string& path, std::string* error) const {
    // The qualifier selects the free function; a plain SavePng would find this member.
    return kv::SavePng(path, Snapshot(), error);
}

}  // namespace kv
