/*
 * Turns label strings into white SDL textures and keeps them for reuse. Get looks in the string
 * cache first and only on a miss asks Font, which starts SDL_ttf and opens each size and outline
 * pair when first needed. NextFrame advances the frame counter that Get stamps on entries, and its
 * sweep destroys the stale ones. The textures stay owned by this class, so a caller must not
 * destroy a returned Image's texture or keep it across frames.
 */
#include "engine/render/text_renderer.hpp"

#include <algorithm>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/log.hpp"
#include "engine/resources/resources.hpp"

namespace kv {
namespace {
// Frames an unused string stays cached (a label shown every other second keeps its texture).
constexpr uint64_t kKeepFrames = 180;
// An entry last used at frame 10 survives the sweep at 180 (age 170) and goes at 240 (age 230).
constexpr uint64_t kSweepEvery = 60;
}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), fontPath_(fontPath.empty() ? DefaultFontPath(nullptr) : std::move(fontPath)) {}

// Fonts are closed before TTF_Quit shuts the library down, and TTF_Quit runs only to balance a
// TTF_Init that succeeded here.
TextRenderer::~TextRenderer() {
    for (auto& [key, e] : entries_)
        if (e.image.texture) SDL_DestroyTexture(e.image.texture);
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttfStarted_) TTF_Quit();
}

std::string TextRenderer::DefaultFontPath(const Resources* resources) {
    if (resources)
        if (auto f = resources->Find(kResourceFont, Resources::kFontExtensions)) return f->fullPath;
    return kSystemFont;
}

// Probes with a plain 16 pixel font, so asking may itself start SDL_ttf and open the file.
bool TextRenderer::fontAvailable() { return Font(16, 0) != nullptr; }

TTF_Font* TextRenderer::Font(int pixelSize, int outline) {
    // One failure is final for every size, even those already open; strings cached earlier are
    // still served, because Get searches its entries before coming here.
    if (fontFailed_) return nullptr;
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            fontFailed_ = true;
            Log::WarningOnce("ttf-init", std::string("text cannot be drawn: ") + TTF_GetError());
            return nullptr;
        }
        ttfStarted_ = true;
    }
    // The slot is reserved before the font is opened, so a failed open has to erase it again or a
    // null font would stay in the map.
    auto [it, added] = fonts_.try_emplace({pixelSize, outline}, nullptr);
    if (!added) return it->second;
    TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    if (!f) {
        fontFailed_ = true;
        Log::WarningOnce("font:" + fontPath_, "cannot open the font " + fontPath_ + ": " + TTF_GetError() +
                                                  "; labels show as blocks");
        fonts_.erase(it);
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(f, outline);
    it->second = f;
    return f;
}

TextRenderer::Image TextRenderer::Get(const Request& r) {
    if (r.text.empty() || r.pixelSize <= 0) return {};
    auto it = entries_.find(r);
    if (it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.image;
    }
    TTF_Font* font = Font(r.pixelSize, r.outline);
    if (!font) return {};
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = nullptr;
    if (r.wrapWidth > 0) {
        TTF_SetFontWrappedAlign(font, r.alignment == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                      : r.alignment == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                         : TTF_WRAPPED_ALIGN_CENTER);
        // An outline widens every line by the ring on both sides; wrapping the ring at the plain
        // width would break its lines elsewhere than the text's, and it would show doubled.
        const int wrap = r.wrapWidth + 2 * std::max(0, r.outline);
        s = TTF_RenderUTF8_Blended_Wrapped(font, r.text.c_str(), white, static_cast<Uint32>(wrap));
    } else {
        s = TTF_RenderUTF8_Blended(font, r.text.c_str(), white);
    }
    // Counts attempts, so a string SDL_ttf could not render is included.
    ++rasterised_;
    Entry e;
    e.lastUsed = frame_;
    if (s) {
        e.image.texture = SDL_CreateTextureFromSurface(renderer_, s);
        e.image.width = s->w;
        e.image.height = s->h;
        SDL_FreeSurface(s);
        if (e.image.texture) SDL_SetTextureBlendMode(e.image.texture, SDL_BLENDMODE_BLEND);
    }
    // A failed string is cached too: trying again every frame would not help.
    return entries_.emplace(r, e).first->second.image;
}

void TextRenderer::NextFrame() {
    ++frame_;
    if (frame_ % kSweepEvery != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // The subtraction cannot wrap: lastUsed is copied from frame_, which only grows.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.image.texture) SDL_DestroyTexture(it->second.image.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace kv
