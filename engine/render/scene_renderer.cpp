/*
 * Draws a world into an SDL renderer through a letterbox and can copy the calls it makes into a
 * DrawRecording. Draw resets the target, gathers the drawable components once, then for each
 * camera keeps those on its layers, sorts them and passes them to the sprite, image or label
 * routine. Those turn transforms into virtual pixels through the camera and end in Copy, Geometry
 * or Fill, which issue the SDL call and then record it. clip_ and scale_ mirror the state last
 * given to SDL, so clip changes during a frame have to go through ApplyClip.
 */
#include "engine/render/scene_renderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/camera.hpp"
#include "engine/render/draw_recording.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/resources/asset_cache.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/image_widget.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/sprite_widget.hpp"

namespace kv {
namespace {
// Stored with each item so that Draw can static_cast without a second type test; the tag must
// match the component's real type.
enum Kind { kSprite = 0, kImage = 1, kLabel = 2 };

constexpr float kVirtualW = static_cast<float>(Letterbox::kVirtualWidth);
constexpr float kVirtualH = static_cast<float>(Letterbox::kVirtualHeight);
// Texture copies of pictures no longer held are freed this often.
constexpr uint64_t kSweepEvery = 120;

// Clamps before scaling, so overbright colours can't wrap round in a byte; 0.5 becomes 127.5 and
// rounds to 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }


// The picture of an image widget: the texture and the part of it shown.
struct Picture {
    std::shared_ptr<const Texture> texture;
    PixelRect rect;
};

// The boundary point of the unit square (centre 0.5, 0.5) in the direction `deg` degrees from
// twelve o'clock, clockwise, or counter-clockwise when `ccw`.
Vec2 SquareEdge(float deg, bool ccw) {
    const float rad = deg * kDegToRad;
    Vec2 d{std::sin(rad), std::cos(rad)};
    if (ccw) d.x = -d.x;
    // Dividing by the larger component pushes the direction out to the square's edge: 45 degrees
    // gives (1, 1), the corner, and 90 gives (1, 0.5). Sine and cosine are never both zero, so
    // neither is m.
    const float m = std::max(std::fabs(d.x), std::fabs(d.y));
    return {0.5f + d.x * 0.5f / m, 0.5f + d.y * 0.5f / m};
}
}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, AssetCache& assets, std::string fontPath)
    : renderer_(renderer),
      assets_(assets),
      textures_(std::make_unique<TextureCache>(renderer)),
      text_(std::make_unique<TextRenderer>(
          renderer, fontPath.empty() ? TextRenderer::DefaultFontPath(&assets.resources()) : std::move(fontPath))) {}

// Defined here, where TextureCache and TextRenderer are complete types, as deleting them through
// unique_ptr requires.
SceneRenderer::~SceneRenderer() = default;

// Can yield null, which the drawing routines test before using the texture.
SDL_Texture* SceneRenderer::Picture(const std::shared_ptr<const Texture>& t) { return textures_->Get(t); }

// The tint is state of the texture, not of the call, so it is set before every draw; otherwise a
// shared texture would keep the tint of its previous user. A null `src` means the whole texture.
void SceneRenderer::Copy(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, double angle,
                         const SDL_FPoint* centre, int flip, Color tint) {
    const SDL_Color c = ToSdl(tint);
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    SDL_RenderCopyExF(renderer_, t, src, &dst, angle, centre, static_cast<SDL_RendererFlip>(flip));
    if (!recording_) return;
    DrawRecording::Call call;
    call.kind = DrawRecording::Call::Copy;
    call.texture = t;
    call.hasSrc = src != nullptr;
    if (src) call.src = *src;
    call.dst = dst;
    call.angle = angle;
    call.hasCentre = centre != nullptr;
    if (centre) call.centre = *centre;
    call.flip = flip;
    call.color = c;
    recording_->calls.push_back(call);
}

// Records its vertices and indices by appending them to the recording's shared arrays. The start
// offsets are read before the insertions, and the indices stay relative to this call's own
// vertices.
void SceneRenderer::Geometry(SDL_Texture* t, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                             int indexCount, Color tint) {
    const SDL_Color c = ToSdl(tint);
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    SDL_RenderGeometry(renderer_, t, vertices, vertexCount, indices, indexCount);
    if (!recording_) return;
    DrawRecording::Call call;
    call.kind = DrawRecording::Call::Geometry;
    call.texture = t;
    call.color = c;
    call.firstVertex = static_cast<uint32_t>(recording_->vertices.size());
    call.vertexCount = static_cast<uint32_t>(vertexCount);
    call.firstIndex = static_cast<uint32_t>(recording_->indices.size());
    call.indexCount = static_cast<uint32_t>(indexCount);
    recording_->vertices.insert(recording_->vertices.end(), vertices, vertices + vertexCount);
    recording_->indices.insert(recording_->indices.end(), indices, indices + indexCount);
    recording_->calls.push_back(call);
}

void SceneRenderer::Fill(const SDL_FRect& rect, const SDL_Color& color, int blend) {
    SDL_SetRenderDrawBlendMode(renderer_, static_cast<SDL_BlendMode>(blend));
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer_, &rect);
    if (!recording_) return;
    DrawRecording::Call call;
    call.kind = DrawRecording::Call::Fill;
    call.dst = rect;
    call.color = color;
    call.blend = blend;
    recording_->calls.push_back(call);
}

// The order matters: reset and clear the whole target, set the viewport in window pixels, then
// apply the scale that makes later coordinates virtual pixels.
void SceneRenderer::Draw(const World& world, const Letterbox& letterbox) {
    counts_ = {};
    ++frames_;
    text_->NextFrame();
    if (frames_ % kSweepEvery == 0) textures_->Sweep();

    SDL_RenderSetScale(renderer_, 1, 1);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Matches the clip just removed from the renderer. A stale value would make ApplyClip skip a
    // change that is needed.
    clip_ = {};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (recording_) {
        recording_->Clear();
        // A default Call is a Begin with `on` false, so even a frame that stops at the empty
        // viewport below replays its black clear.
        recording_->calls.push_back({});
    }
    const Letterbox::Rect& v = letterbox.viewport();
    if (v.w <= 0 || v.h <= 0) return;
    // Viewport and clip rectangles are taken in the scale current when they are set: set them
    // in window pixels, then scale to virtual pixels.
    const SDL_Rect vp{v.x, v.y, v.w, v.h};
    SDL_RenderSetViewport(renderer_, &vp);
    scale_ = letterbox.scale();
    SDL_RenderSetScale(renderer_, scale_, scale_);
    if (recording_) {
        // Still the Begin entry pushed above, as nothing has been recorded since.
        DrawRecording::Call& begin = recording_->calls.back();
        begin.on = true;
        begin.rect = vp;
        begin.scale = scale_;
    }

    // Gathered once and shared by all cameras. The sort key stays blank here because it depends on
    // the camera.
    all_.clear();
    for (Component* c : world.FindObjectsOfType<Component>()) {
        if (dynamic_cast<SpriteRenderer*>(c))
            all_.push_back({{}, c->CreationId(), c, kSprite});
        else if (dynamic_cast<Label*>(c))
            all_.push_back({{}, c->CreationId(), c, kLabel});
        else if (dynamic_cast<ImageWidget*>(c))
            all_.push_back({{}, c->CreationId(), c, kImage});
    }

    for (const Camera* cam : Camera::All(world)) {
        // Drops a clip left by the previous camera's last widget, which would otherwise cut this
        // camera's background.
        ApplyClip({});
        if (cam->clearFlags() == Camera::SolidColor) {
            SDL_Color bg = ToSdl(cam->backgroundColor());
            // The background is opaque whatever alpha the camera's colour has.
            bg.a = 255;
            Fill({0, 0, kVirtualW, kVirtualH}, bg, SDL_BLENDMODE_NONE);
        }
        drawList_.clear();
        for (const Item& it : all_) {
            const GameObject& obj = *it.drawn->gameObject();
            if (!cam->RendersLayer(obj.layer())) continue;
            // Works on a copy, so the shared list keeps its blank keys for the next camera.
            Item d = it;
            d.key = SortKey::For(obj, cam);
            drawList_.push_back(d);
        }
        // Equal keys fall back to creation id. std::sort is not stable, so without this
        // overlapping items could swap places between frames.
        std::sort(drawList_.begin(), drawList_.end(), [](const Item& a, const Item& b) {
            if (a.key != b.key) return a.key < b.key;
            return a.component < b.component;
        });
        for (const Item& it : drawList_) {
            switch (it.kind) {
                case kSprite: DrawSprite(*static_cast<SpriteRenderer*>(it.drawn), *cam); break;
                case kImage: DrawImage(*static_cast<ImageWidget*>(it.drawn), *cam); break;
                case kLabel: DrawLabel(*static_cast<Label*>(it.drawn), *cam); break;
            }
        }
    }
    // Leaves the renderer without a clip for whatever is drawn after the frame.
    ApplyClip({});
}

// Takes a clip in virtual pixels and changes SDL's state only when it differs from clip_. Two
// clips that are both off count as equal, whatever their coordinates.
void SceneRenderer::ApplyClip(const ClipRect& c) {
    if (!c.on && !clip_.on) return;
    if (c.on && clip_.on && c.x0 == clip_.x0 && c.y0 == clip_.y0 && c.x1 == clip_.x1 && c.y1 == clip_.y1) return;
    clip_ = c;
    if (recording_) {
        DrawRecording::Call call;
        call.kind = DrawRecording::Call::Clip;
        call.on = c.on;
        call.scale = scale_;
        recording_->calls.push_back(call);
    }
    // Clip rectangles are read in the current scale, so it is set to 1 while the rectangle is
    // given in window pixels and restored at the end.
    SDL_RenderSetScale(renderer_, 1, 1);
    if (!c.on) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else {
        // Rounds the edges, not the width, so regions sharing an edge meet without a gap. At scale
        // 0.78125, x from 100 to 200 becomes 78 to 156.
        const int x0 = static_cast<int>(std::lround(c.x0 * scale_)), y0 = static_cast<int>(std::lround(c.y0 * scale_));
        const int x1 = static_cast<int>(std::lround(c.x1 * scale_)), y1 = static_cast<int>(std::lround(c.y1 * scale_));
        // A sliver that rounds to nothing still keeps one pixel each way.
        const SDL_Rect r{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
        SDL_RenderSetClipRect(renderer_, &r);
        // Completes the Clip entry pushed above, whose rectangle is known only now.
        if (recording_) recording_->calls.back().rect = r;
    }
    SDL_RenderSetScale(renderer_, scale_, scale_);
}

bool SceneRenderer::WidgetClip(const Widget& w, const Camera& cam, ClipRect& out) const {
    out = {};
    for (const Panel* p = w.panel(); p; p = p->ParentPanel()) {
        if (!p->clips()) continue;
        const Rect2 r = p->ClipRegion();
        const Affine2& m = p->transform().LocalToWorld();
        // All four corners are needed because a rotated panel's extremes may lie at any of them.
        // The clip is their upright bounding box, so it can be larger than the rotated panel
        // itself.
        const Vec2 pts[4] = {cam.WorldToScreen(m.Apply(r.min)), cam.WorldToScreen(m.Apply(r.max)),
                             cam.WorldToScreen(m.Apply({r.min.x, r.max.y})),
                             cam.WorldToScreen(m.Apply({r.max.x, r.min.y}))};
        float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
        for (const Vec2& q : pts) {
            x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
        }
        if (!out.on) {
            out = {true, x0, y0, x1, y1};
        } else {
            out.x0 = std::max(out.x0, x0), out.y0 = std::max(out.y0, y0);
            out.x1 = std::min(out.x1, x1), out.y1 = std::min(out.y1, y1);
        }
    }
    return !out.on || (out.x1 > out.x0 && out.y1 > out.y0);
}

void SceneRenderer::DrawSprite(const SpriteRenderer& sr, const Camera& cam) {
    const Color color = sr.color();
    if (color.a <= 0 || sr.sprite().empty()) return;
    std::shared_ptr<const Texture> texture;
    PixelRect src;
    Vec2 size, pivot{0.5f, 0.5f};
    if (auto sprite = assets_.LoadSprite(sr.sprite())) {
        texture = sprite->texture();
        src = sprite->rect();
        size = sprite->size();
        pivot = sprite->pivot();
    } else {
        // A sprite that can't be loaded shows the placeholder, with its pixel dimensions taken as
        // local units and a centred pivot.
        texture = assets_.Placeholder();
        src = {0, 0, texture->width(), texture->height()};
        size = {static_cast<float>(src.w), static_cast<float>(src.h)};
    }
    SDL_Texture* t = Picture(texture);
    if (!t || src.w <= 0 || src.h <= 0) return;

    const Affine2& m = sr.transform().LocalToWorld();
    // The images of the local unit axes: their lengths give the scale on each axis, and the
    // direction of the first gives the rotation.
    const Vec2 ex = m.ApplyVector({1, 0}), ey = m.ApplyVector({0, 1});
    const float w = ex.Length() * size.x * Camera::kPixelsPerUnit;
    const float h = ey.Length() * size.y * Camera::kPixelsPerUnit;
    // Written as a negated test so that NaN sizes are rejected along with zero ones.
    if (!(w > 0) || !(h > 0)) return;
    // A mirroring transform is a rotation plus a vertical flip.
    const bool mirrored = m.Determinant() < 0;
    const bool flipH = sr.flipX(), flipV = mirrored;
    const Vec2 at = cam.WorldToScreen(Vec2{m.tx, m.ty});
    // Distance from the rectangle's top left to the pivot, which is also the centre of rotation.
    // Pivots count from the bottom and screen y runs down, so a pivot of (0.5, 0) at h = 100 gives
    // py = 100 and the sprite stands above its point. A flip mirrors the pivot with the picture.
    const float px = (flipH ? 1 - pivot.x : pivot.x) * w;
    const float py = (flipV ? pivot.y : 1 - pivot.y) * h;
    // Negated because atan2 here measures counter-clockwise in y-up space, while SDL turns
    // clockwise.
    const double angle = -std::atan2(ex.y, ex.x) * kRadToDeg;
    const SDL_Rect s{src.x, src.y, src.w, src.h};
    const SDL_FRect d{at.x - px, at.y - py, w, h};
    const SDL_FPoint centre{px, py};
    const int flip = (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
    Copy(t, &s, d, angle, &centre, flip, color);
    ++counts_.sprites;
}

void SceneRenderer::DrawImage(const ImageWidget& w, const Camera& cam) {
    const Color color = w.FinalColor();
    if (color.a <= 0 || w.image().empty()) return;
    if (w.fillType() != ImageWidget::NoFill && w.fillAmount() <= 0) return;
    ClipRect clip;
    // Tested before any loading, so a widget clipped away entirely fetches no picture.
    if (!WidgetClip(w, cam, clip)) return;

    std::shared_ptr<const Texture> texture;
    PixelRect src;
    // A SpriteWidget's image names a sprite, a part of a texture; for other image widgets it names
    // a whole texture.
    if (dynamic_cast<const SpriteWidget*>(&w)) {
        if (auto sprite = assets_.LoadSprite(w.image())) {
            texture = sprite->texture();
            src = sprite->rect();
        }
    } else {
        texture = assets_.LoadTexture(w.image());
    }
    if (!texture) texture = assets_.Placeholder();
    // An empty rectangle stands for the whole picture, as plain textures and the placeholder set
    // none.
    if (src.w <= 0 || src.h <= 0) src = {0, 0, texture->width(), texture->height()};
    SDL_Texture* t = Picture(texture);
    if (!t || src.w <= 0 || src.h <= 0) return;

    const std::array<Vec2, 4> wc = w.WorldCorners();  // bottom left, top left, top right, bottom right
    const Vec2 bl = cam.WorldToScreen(wc[0]), tl = cam.WorldToScreen(wc[1]), br = cam.WorldToScreen(wc[3]);
    const bool flipH = (w.flip() & ImageWidget::FlipHorizontally) != 0;
    const bool flipV = (w.flip() & ImageWidget::FlipVertically) != 0;
    ApplyClip(clip);

    // Upright means edges parallel to the screen axes within a thousandth of a pixel. Mirrored
    // widgets still pass; one turned by 90 degrees does not and is drawn as geometry.
    const bool upright = std::fabs(bl.x - tl.x) < 1e-3f && std::fabs(bl.y - br.y) < 1e-3f;
    if (w.fillType() == ImageWidget::NoFill && upright) {
        // A flip set on the widget and a mirroring transform cancel out, hence the inequality.
        // With y down, a top edge below the bottom one means upside down.
        const bool h = flipH != (br.x < bl.x), v = flipV != (tl.y > bl.y);
        const SDL_Rect s{src.x, src.y, src.w, src.h};
        const SDL_FRect d{std::min(bl.x, br.x), std::min(tl.y, bl.y), std::fabs(br.x - bl.x), std::fabs(bl.y - tl.y)};
        if (d.w <= 0 || d.h <= 0) return;
        const int flip = (h ? SDL_FLIP_HORIZONTAL : 0) | (v ? SDL_FLIP_VERTICAL : 0);
        Copy(t, &s, d, 0, nullptr, flip, color);
        ++counts_.images;
        return;
    }

    // Everything else as geometry over the unit square of the widget (u right, v up).
    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    const SDL_Color vc = ToSdl(color);
    // Builds the position from the widget's corner and its two edges, so rotation and skew carry
    // over. Texture v runs down, so it is 1 - uv.y unless flipped. With src.x = 32, src.w = 64 and
    // a texture 256 wide, u = 0.5 reads at 64 / 256 = 0.25.
    auto vertex = [&](Vec2 uv) {
        const Vec2 p = bl + (br - bl) * uv.x + (tl - bl) * uv.y;
        const float u = flipH ? 1 - uv.x : uv.x, v = flipV ? uv.y : 1 - uv.y;
        return SDL_Vertex{{p.x, p.y}, vc, {(src.x + u * src.w) / tw, (src.y + v * src.h) / th}};
    };
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    const float amount = w.fillType() == ImageWidget::NoFill ? 1.0f : w.fillAmount();
    const bool invert = w.invertFill();
    if (w.fillType() == ImageWidget::Radial360 && amount < 1) {
        // A fan from the centre along the square's edge, through every corner passed.
        const float end = 360 * amount;
        verts.push_back(vertex({0.5f, 0.5f}));
        verts.push_back(vertex(SquareEdge(0, invert)));
        // Strictly less than, so an end exactly on a corner isn't added twice. An amount of 0.5
        // ends at 180 and passes 45 and 135: five vertices with the centre, and three triangles.
        for (float corner = 45; corner < end; corner += 90) verts.push_back(vertex(SquareEdge(corner, invert)));
        verts.push_back(vertex(SquareEdge(end, invert)));
        for (int i = 1; i + 1 < static_cast<int>(verts.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    } else {
        // Bars crop the picture rather than squeeze it, since the same range drives position and
        // texture. A horizontal amount of 0.25 shows u from 0 to 0.25, or from 0.75 to 1 when
        // inverted. A radial fill of 1 or more also lands here, as the full square.
        float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
        if (w.fillType() == ImageWidget::HorizontalBar) {
            if (invert) u0 = 1 - amount; else u1 = amount;
        } else if (w.fillType() == ImageWidget::VerticalBar) {
            if (invert) v0 = 1 - amount; else v1 = amount;
        }
        verts = {vertex({u0, v0}), vertex({u0, v1}), vertex({u1, v1}), vertex({u1, v0})};
        indices = {0, 1, 2, 0, 2, 3};
    }
    // White, because the vertices already carry the widget's colour; tinting here as well would
    // apply it twice.
    Geometry(t, verts.data(), static_cast<int>(verts.size()), indices.data(), static_cast<int>(indices.size()),
             Color::White());
    ++counts_.images;
}

void SceneRenderer::DrawLabel(const Label& l, const Camera& cam) {
    const Color color = l.FinalColor();
    if (color.a <= 0 || l.text().empty()) return;
    ClipRect clip;
    if (!WidgetClip(l, cam, clip)) return;

    const Affine2& m = l.transform().LocalToWorld();
    // Virtual pixels per local unit (the mean of both axes, so a label squashed flat on either
    // vanishes); text is rasterised at the window's own pixel size.
    const float unit = std::sqrt(m.ApplyVector({1, 0}).Length() * m.ApplyVector({0, 1}).Length()) * Camera::kPixelsPerUnit;
    // Window pixels per local unit. Font size 24 at one virtual pixel per unit and scale 0.78125
    // gives 18.75, rasterised at 19.
    const float toWindow = unit * scale_;
    TextRenderer::Request req;
    req.text = l.text();
    req.pixelSize = static_cast<int>(std::lround(static_cast<float>(l.fontSize()) * toWindow));
    if (req.pixelSize < 2) return;  // a dialog scaling up from nothing
    // Bounds the size of the text image. Past this the label stops growing, because its drawn size
    // follows the image.
    req.pixelSize = std::min(req.pixelSize, 1024);
    // A positive limit never drops below 1, so it can't round down to the 0 used for labels
    // without a limit.
    req.wrapWidth = l.maxWidth() > 0 ? std::max(1, static_cast<int>(std::lround(l.maxWidth() * toWindow))) : 0;
    req.alignment = l.alignment();

    const std::array<Vec2, 4> wc = l.WorldCorners();
    // Screen bounding box of the label, used only to place the text, which is itself drawn without
    // rotation.
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
    for (const Vec2& c : wc) {
        const Vec2 q = cam.WorldToScreen(c);
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    ApplyClip(clip);

    const TextRenderer::Image img = text_->Get(req);
    if (!img.texture) {
        if (text_->fontAvailable()) return;  // nothing to show (an unprintable string)
        // No font: a block where the text would be, so the fault shows.
        const float h = static_cast<float>(l.fontSize()) * unit;
        // Estimates 0.55 of the font height for each byte of text, limited to the label's box but
        // never to less than one height.
        const float w = std::min(h * 0.55f * static_cast<float>(l.text().size()), std::max(x1 - x0, h));
        const float x = l.alignment() == Label::Left ? x0 : l.alignment() == Label::Right ? x1 - w : (x0 + x1 - w) / 2;
        Fill({x, (y0 + y1 - h) / 2, w, h}, ToSdl(color), SDL_BLENDMODE_BLEND);
        ++counts_.labels;
        return;
    }
    // The image is in window pixels; dividing by the scale cancels the renderer's, so the text
    // lands pixel for pixel.
    const float w = static_cast<float>(img.width) / scale_, h = static_cast<float>(img.height) / scale_;
    const float x = l.alignment() == Label::Left ? x0 : l.alignment() == Label::Right ? x1 - w : (x0 + x1 - w) / 2;
    const float y = (y0 + y1 - h) / 2;
    Color effect = l.effectColor();
    // Shadow and outline fade together with the label.
    effect.a *= color.a;
    if (l.shadow()) {
        // The offset grows with the text and is at least one window pixel: size 42 gives 3.
        const float off = std::max(1.0f, static_cast<float>(req.pixelSize) / 14) / scale_;
        Copy(img.texture, nullptr, {x + off, y + off, w, h}, 0, nullptr, 0, effect);
    }
    if (l.outline()) {
        TextRenderer::Request o = req;
        // Whole pixels, at least one: size 30 gives 2.
        o.outline = std::max(1, req.pixelSize / 12);
        const TextRenderer::Image ring = text_->Get(o);
        if (ring.texture) {
            // Shifts the ring up and left by its own thickness so that it surrounds the plain
            // text.
            const float pad = static_cast<float>(o.outline) / scale_;
            const SDL_FRect d{x - pad, y - pad, static_cast<float>(ring.width) / scale_,
                              static_cast<float>(ring.height) / scale_};
            Copy(ring.texture, nullptr, d, 0, nullptr, 0, effect);
        }
    }
    // Drawn last, so the text covers its shadow and ring.
    Copy(img.texture, nullptr, {x, y, w, h}, 0, nullptr, 0, color);
    ++counts_.labels;
}

}  // namespace kv
