#pragma once
// The drawing path of a world into one SDL renderer (a window's or an offscreen surface's).
//
// A frame: the whole target black (the letterbox bars), then the 1280x720 virtual screen
// through an explicit viewport and scale from the Letterbox; then every active camera by depth:
// a SolidColor camera fills the screen with its background colour, and draws the active sprite
// renderers and widgets whose object's layer is in its mask, ordered by SortKey::For(obj,
// camera) (then by component age), so the picture never depends on container order.
//
// Sprites: tint and alpha, rotation, scale (negative mirrors), flipX. Image widgets stretch over
// their rectangle, cut by their bar or radial fill (drawn as geometry), clipped by their panels'
// clip regions; labels through TextRenderer, upright (a rotated label keeps its text level),
// horizontally aligned in their rectangle and centred on its height. A missing picture shows the
// magenta checker.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/letterbox.hpp"
#include "engine/ui/sort_key.hpp"

struct SDL_Color;
struct SDL_FPoint;
struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace kv {

class AssetCache;
class Camera;
class DrawRecording;
class Component;
class ImageWidget;
class Label;
class SpriteRenderer;
class TextRenderer;
class TextureCache;
class Texture;
class Widget;
class World;

class SceneRenderer {
public:
    // `fontPath` empty: TextRenderer::DefaultFontPath over the cache's resources.
    SceneRenderer(SDL_Renderer* renderer, AssetCache& assets, std::string fontPath = {});
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws one frame into the renderer's target (no present).
    void Draw(const World& world, const Letterbox& letterbox);

    TextRenderer& text() { return *text_; }
    TextureCache& textures() { return *textures_; }

    struct Counts {
        size_t sprites = 0, images = 0, labels = 0;
    };
    // What the last frame drew.
    const Counts& lastFrame() const { return counts_; }

    // Each Draw from now on writes its SDL calls into `into` (cleared first); null stops it.
    void Record(DrawRecording* into) { recording_ = into; }

private:
    struct Item {
        SortKey key;
        uint64_t component = 0;
        Component* drawn = nullptr;
        int kind = 0;
    };
    struct ClipRect {
        bool on = false;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };

    void DrawSprite(const SpriteRenderer& sr, const Camera& cam);
    void DrawImage(const ImageWidget& w, const Camera& cam);
    void DrawLabel(const Label& l, const Camera& cam);
    // The visible part of the screen for a widget; false when nothing of it can show.
    bool WidgetClip(const Widget& w, const Camera& cam, ClipRect& out) const;
    void ApplyClip(const ClipRect& c);
    SDL_Texture* Picture(const std::shared_ptr<const Texture>& t);
    // The SDL calls of a frame, each also written to the recording when there is one.
    void Copy(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, double angle, const SDL_FPoint* centre,
              int flip, Color tint);
    void Geometry(SDL_Texture* t, const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                  Color tint);
    void Fill(const SDL_FRect& rect, const SDL_Color& color, int blend);

    SDL_Renderer* renderer_;
    AssetCache& assets_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextRenderer> text_;
    float scale_ = 1;  // window pixels per virtual pixel this frame
    ClipRect clip_;
    std::vector<Item> all_;
    std::vector<Item> drawList_;
    Counts counts_;
    uint64_t frames_ = 0;
    DrawRecording* recording_ = nullptr;
};

}  // namespace kv
