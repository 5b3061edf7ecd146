#pragma once
// A software RGBA surface with its own SDL renderer and drawing path, for --screenshot, tests and
// benchmarks: needs no display. The letterbox is the identity at the default 1280x720.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/letterbox.hpp"

struct SDL_Renderer;
struct SDL_Surface;

namespace kv {

class AssetCache;
class SceneRenderer;
class Texture;
class World;

class OffscreenTarget {
public:
    OffscreenTarget(AssetCache& assets, std::string fontPath = {}, int width = Letterbox::kVirtualWidth,
                    int height = Letterbox::kVirtualHeight);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // False when the surface or renderer could not be made (out of memory); drawing is then a no-op.
    bool ok() const { return renderer_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Draws a frame of `world` and finishes it, so the pixels can be read.
    void Draw(const World& world);
    // (r, g, b, 255) of the last frame (a screen is opaque); transparent black outside.
    std::array<uint8_t, 4> Pixel(int x, int y) const;
    // The last frame as an opaque picture.
    Texture Snapshot() const;
    bool SavePng(const std::string& path, std::string* error = nullptr) const;

    SceneRenderer& scene() { return *scene_; }
    SDL_Renderer* sdlRenderer() { return renderer_; }
    // Completes queued drawing into the surface.
    void Flush();

private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
};

}  // namespace kv
