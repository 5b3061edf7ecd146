// A heavy battle-like frame drawn offscreen (software renderer, 1280x720): 500 sprites with
// alpha, 60 labels and 20 fill widgets (cooldown dials and bars), through the engine's drawing
// path and, in the same run, as raw SDL calls drawing the same textures at the same rectangles.
// The engine's figure includes gathering, sorting and every per-item lookup; target: at most
// 1.15 x the raw figure.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/offscreen_target.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/resources/asset_cache.hpp"
#include "engine/resources/png_file.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite_widget.hpp"

namespace {

// The raw benchmark repeats literals from the setup: 7 for the sorting order, 0.6 for the fill and
// 22 for the font size. Change them in both places or the two frames stop matching.
constexpr int kSprites = 500, kLabels = 60, kFills = 20, kPictures = 8;
constexpr int kPicture = 64, kIcon = 80;

// Rectangles are screen pixels from the top left corner, y down. The raw pass reads just the alpha
// of color and takes the rest as white.
struct Placed {
    std::string path;
    SDL_FRect rect;
    kv::Color color;
};

// The scene and what raw SDL needs to draw the same thing.
struct Battle {
    std::filesystem::path dir;
    std::unique_ptr<kv::Resources> resources;
    std::unique_ptr<kv::AssetCache> assets;
    std::unique_ptr<kv::OffscreenTarget> target;
    kv::World world;
    std::vector<Placed> sprites, fills;
    std::vector<std::pair<std::string, SDL_FPoint>> labels;  // text, centre

    Battle() {
        kv::Log::SetQuiet(true);
        // The process id keeps two runs at the same time out of each other's folder, which the
        // destructor deletes.
        dir = std::filesystem::temp_directory_path() / ("korvane-render-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "Textures" / "Bench");
        for (int i = 0; i < kPictures; ++i) {
            // Soft-edged discs: every pixel blends.
            std::vector<uint8_t> px;
            for (int y = 0; y < kPicture; ++y)
                for (int x = 0; x < kPicture; ++x) {
                    // 31.5 is the middle of pixels 0 to 63. At (31, 31) d is about 0.022 and alpha
                    // 254; at a corner d is about 1.39 and alpha is 0.
                    const float d = std::hypot(x - 31.5f, y - 31.5f) / 32;
                    px.insert(px.end(), {static_cast<uint8_t>(40 + 25 * i), static_cast<uint8_t>(200 - 20 * i), 120,
                                         static_cast<uint8_t>(d < 1 ? 255 * (1 - d * d) : 0)});
                }
            kv::SavePng((dir / "Textures" / "Bench" / (std::to_string(i) + ".png")).string(), kPicture, kPicture, px);
        }
        resources = std::make_unique<kv::Resources>(std::vector<std::string>{dir.string()});
        assets = std::make_unique<kv::AssetCache>(*resources);
        target = std::make_unique<kv::OffscreenTarget>(*assets);

        kv::GameObject* root = world.CreateObject("Root");
        // One local unit becomes one pixel of the 720-line frame, the scale on which the raw
        // rectangles below are worked out.
        root->transform().SetLocalScale({1.0f / 360, 1.0f / 360, 1});
        auto* cam = world.CreateObject("Camera", root)->AddComponent<kv::Camera>();
        cam->SetBackgroundColor({0.1f, 0.12f, 0.15f, 1});
        for (int i = 0; i < kSprites; ++i) {
            // Fixed strides scatter the sprites the same way in each run, x within -600 to 599 and
            // y within -320 to 319. Sprite 10 lands at (370, 210).
            const float x = static_cast<float>((i * 97) % 1200 - 600), y = static_cast<float>((i * 53) % 640 - 320);
            kv::GameObject* o = world.CreateObject("Sprite", root);
            o->transform().SetLocalPosition({x, y});
            auto* sr = o->AddComponent<kv::SpriteRenderer>();
            sr->SetSprite("Textures/Bench/" + std::to_string(i % kPictures));
            sr->SetColor({1, 1, 1, 0.5f + 0.5f * static_cast<float>(i % 5) / 4});
            sr->SetSortingOrder(i % 7);
            // Moves the origin from the centre to the top left, turns y over and steps back half a
            // picture: (370, 210) gives 978, 118.
            sprites.push_back({sr->sprite(), {640 + x - 32, 360 - y - 32, kPicture, kPicture}, sr->color()});
        }
        for (int i = 0; i < kFills; ++i) {
            const float x = static_cast<float>(-600 + 60 * i), y = -300;
            kv::GameObject* o = world.CreateObject("Dial", root);
            o->transform().SetLocalPosition({x, y});
            auto* w = o->AddComponent<kv::SpriteWidget>();
            w->SetSprite("Textures/Bench/" + std::to_string(i % kPictures));
            w->SetSize({kIcon, kIcon});
            w->SetDepth(10);
            w->SetFillType(i % 2 ? kv::ImageWidget::Radial360 : kv::ImageWidget::HorizontalBar);
            w->SetFillAmount(0.6f);
            w->SetColor({1, 1, 1, 0.8f});
            fills.push_back({w->sprite(), {640 + x - 40, 360 - y - 40, kIcon, kIcon}, w->color()});
        }
        for (int i = 0; i < kLabels; ++i) {
            const float x = static_cast<float>((i % 6) * 200 - 500), y = static_cast<float>((i / 6) * 60 - 280);
            kv::GameObject* o = world.CreateObject("Label", root);
            o->transform().SetLocalPosition({x, y});
            auto* l = o->AddComponent<kv::Label>();
            // The numbers run from 100 to 513 with no repeat, so each label needs its own image.
            l->SetText("Damage " + std::to_string(100 + i * 7));
            l->SetFontSize(22);
            l->SetSize({180, 40});
            l->SetDepth(20);
            labels.push_back({l->text(), {640 + x, 360 - y}});
        }
        target->Draw(world);  // uploads and rasterises once
    }
    // The target goes first, while the assets it was built on and the world it drew still exist.
    // The files go last.
    ~Battle() {
        target.reset();
        world.Clear();
        std::filesystem::remove_all(dir);
    }
};

// Built on the first call and kept to the end of the program, so both benchmarks, and the
// library's repeated calls of each, share one scene. Calling it ahead of the timed loop keeps the
// setup out of the figure.
Battle& TheBattle() {
    static Battle b;
    return b;
}

void BM_EngineBattleFrame(benchmark::State& state) {
    Battle& b = TheBattle();
    for (auto _ : state) b.target->Draw(b.world);
    state.counters["sprites"] = static_cast<double>(b.target->scene().lastFrame().sprites);
    state.counters["labels"] = static_cast<double>(b.target->scene().lastFrame().labels);
}
BENCHMARK(BM_EngineBattleFrame)->Unit(benchmark::kMillisecond);

// Raw SDL: the same textures (the engine's own copies), rectangles and fills, pre-sorted.
void BM_RawSdlBattleFrame(benchmark::State& state) {
    Battle& b = TheBattle();
    SDL_Renderer* r = b.target->sdlRenderer();
    // Textures are looked up ahead of the loop, so the raw figure holds no lookup cost.
    auto texture = [&](const std::string& path) {
        return b.target->scene().textures().Get(b.assets->LoadSprite(path)->texture());
    };
    std::vector<std::pair<SDL_Texture*, int>> order(b.sprites.size());
    for (size_t i = 0; i < b.sprites.size(); ++i) order[i] = {texture(b.sprites[i].path), static_cast<int>(i)};
    // Repeats SetSortingOrder(i % 7). Being stable, it keeps creation order within a layer: 0, 7,
    // 14 and so on, then 1, 8, 15.
    std::stable_sort(order.begin(), order.end(), [](auto& x, auto& y) { return x.second % 7 < y.second % 7; });
    std::vector<SDL_Texture*> fillTex;
    for (const Placed& f : b.fills) fillTex.push_back(texture(f.path));
    std::vector<kv::TextRenderer::Image> text;
    for (auto& [s, at] : b.labels) text.push_back(b.target->scene().text().Get({s, 22, 0, 1, 0}));
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(v * 255)); };

    for (auto _ : state) {
        // The camera's background in bytes: 0.1, 0.12 and 0.15 times 255 round to 26, 31 and 38.
        SDL_SetRenderDrawColor(r, 26, 31, 38, 255);
        SDL_RenderClear(r);
        for (auto& [t, i] : order) {
            const Placed& p = b.sprites[i];
            SDL_SetTextureColorMod(t, 255, 255, 255);
            // Modulation is state of the texture, and the sprites share eight of them: 0 and 8 use
            // the same one with alpha 128 and 223, so it is set before each copy.
            SDL_SetTextureAlphaMod(t, byte(p.color.a));
            SDL_RenderCopyF(r, t, nullptr, &p.rect);
        }
        for (size_t i = 0; i < b.fills.size(); ++i) {
            const SDL_FRect& d = b.fills[i].rect;
            // Geometry is tinted by its vertices, so the alpha goes here; 0.8 becomes 204.
            const SDL_Color c{255, 255, 255, byte(b.fills[i].color.a)};
            std::vector<SDL_Vertex> v;
            std::vector<int> idx;
            // u runs right and w runs up, both 0 to 1. SDL's y and texture v run down, hence 1 - w
            // in both.
            auto at = [&](float u, float w) {
                return SDL_Vertex{{d.x + u * d.w, d.y + (1 - w) * d.h}, c, {u, 1 - w}};
            };
            if (i % 2) {  // 0.6 of a turn: centre, top, the two right corners, then the end on the bottom edge
                const float a = 0.6f * 2 * 3.14159265f;
                // Dividing by the larger component pushes the end point from the circle out to the
                // square's edge. At 216 degrees sine is -0.588 and cosine -0.809, giving u of
                // about 0.137 and w of 0.
                const float m = std::max(std::fabs(std::sin(a)), std::fabs(std::cos(a)));
                v = {at(0.5f, 0.5f), at(0.5f, 1), at(1, 1), at(1, 0),
                     at(0.5f + std::sin(a) * 0.5f / m, 0.5f + std::cos(a) * 0.5f / m)};
                idx = {0, 1, 2, 0, 2, 3, 0, 3, 4};
            } else {
                v = {at(0, 0), at(0, 1), at(0.6f, 1), at(0.6f, 0)};
                idx = {0, 1, 2, 0, 2, 3};
            }
            SDL_SetTextureColorMod(fillTex[i], 255, 255, 255);
            SDL_SetTextureAlphaMod(fillTex[i], 255);
            SDL_RenderGeometry(r, fillTex[i], v.data(), static_cast<int>(v.size()), idx.data(),
                               static_cast<int>(idx.size()));
        }
        for (size_t i = 0; i < text.size(); ++i) {
            const SDL_FPoint at = b.labels[i].second;
            const SDL_FRect d{at.x - text[i].width / 2.0f, at.y - text[i].height / 2.0f,
                              static_cast<float>(text[i].width), static_cast<float>(text[i].height)};
            SDL_SetTextureColorMod(text[i].texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(text[i].texture, 255);
            SDL_RenderCopyF(r, text[i].texture, nullptr, &d);
        }
        // SDL may queue draw calls; flushing makes this iteration carry out its own work within
        // the timing.
        SDL_RenderFlush(r);
    }
}
BENCHMARK(BM_RawSdlBattleFrame)->Unit(benchmark::kMillisecond);

}  // namespace
