/*
 * Keeps one SDL texture per picture id and refreshes it when the picture's generation moves on.
 * Get finds or creates the entry and calls Upload when it is new or out of date; Sweep later drops
 * entries whose picture has expired. Entries hold their picture weakly, so this cache never keeps
 * one alive.
 */
#include "engine/render/texture_cache.hpp"

#include <SDL.h>

#include "engine/resources/texture.hpp"

namespace kv {

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

TextureCache::~TextureCache() {
    for (auto& [id, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

bool TextureCache::Upload(const Texture& from, Entry& into) {
    ++uploads_;
    if (from.width() <= 0 || from.height() <= 0) return false;
    int w = 0, h = 0;
    // A static texture cannot change size, so a reload from 64x64 to 128x64 destroys the old copy
    // and creates another; at equal size the copy is reused and only its pixels are rewritten.
    if (into.texture && SDL_QueryTexture(into.texture, nullptr, nullptr, &w, &h) == 0 &&
        (w != from.width() || h != from.height())) {
        SDL_DestroyTexture(into.texture);
        into.texture = nullptr;
    }
    if (!into.texture) {
        into.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         from.width(), from.height());
        if (!into.texture) return false;
        SDL_SetTextureBlendMode(into.texture, SDL_BLENDMODE_BLEND);
        // Pictures are drawn scaled by the letterbox and by object scale.
        SDL_SetTextureScaleMode(into.texture, SDL_ScaleModeLinear);
    }
    // The pitch is bytes per row: four per RGBA pixel, so a 100 pixel wide picture gives 400.
    SDL_UpdateTexture(into.texture, nullptr, from.pixels().data(), from.width() * 4);
    into.generation = from.generation();
    // The renderer has its own copy now; the file gives the pixels again if they are needed.
    from.ReleasePixels();
    return true;
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<const Texture>& texture) {
    if (!texture) return nullptr;
    auto [it, added] = entries_.try_emplace(texture->id());
    Entry& e = it->second;
    if (added) {
        e.source = texture;
        if (!Upload(*texture, e)) return nullptr;
    } else if (e.generation != texture->generation()) {
        if (!Upload(*texture, e)) return nullptr;
    }
    return e.texture;
}

void TextureCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace kv
