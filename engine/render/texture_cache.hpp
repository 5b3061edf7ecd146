#pragma once
// The renderer-side copies of kv::Texture pictures, one per texture id. A texture is uploaded on
// first use and again when its generation changes (a reload); copies whose picture nobody holds
// any more are freed by Sweep. Every cache belongs to one SDL renderer.
#include <cstdint>
#include <memory>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace kv {

class Texture;

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Null for an empty picture or when the renderer refuses it.
    SDL_Texture* Get(const std::shared_ptr<const Texture>& texture);
    // Frees the copies of pictures that have expired.
    void Sweep();

    size_t size() const { return entries_.size(); }
    // Uploads so far (first uses and reloads).
    uint64_t uploads() const { return uploads_; }

private:
    struct Entry {
        std::weak_ptr<const Texture> source;
        SDL_Texture* texture = nullptr;
        uint64_t generation = 0;
    };
    bool Upload(const Texture& from, Entry& into);

    SDL_Renderer* renderer_;
    std::unordered_map<uint64_t, Entry> entries_;
    uint64_t uploads_ = 0;
};

}  // namespace kv
