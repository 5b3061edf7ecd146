#pragma once
// Pictures by resource path without extension ("Textures/UI/x2Speed"), shared by every holder.
//
// Misses: TryLoad* is silent, Load* warns once per path; both return null and cache the miss, so
// probing an optional picture every frame costs one hash lookup. A file that exists but cannot be
// decoded is a content fault: it warns once (from either form) and yields a placeholder-backed
// asset (isPlaceholder()), so frame folders keep their length and indices and the fault shows.
//
// A texture and the whole-picture sprite of the same path share one Texture. Handles stay valid
// for as long as they are held: UnloadUnused drops only assets nobody else holds, and Reload
// re-reads files into the same objects (same id, next generation). The drawing backend can keep
// weak handles by Texture::id and free what has expired.
//
// Install: AssetCache::Install(world) adds the service (and a Resources service if there is
// none); no phase hooks.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/resources/sprite.hpp"
#include "engine/resources/texture.hpp"

namespace kv {

class Resources;
class World;

class AssetCache {
public:
    // The pictures of one folder, from the first root that has it (roots never mix frames).
    // Ordered by value when every name is a whole number ("2" before "10"), otherwise by name.
    // Files that are not pictures are left out.
    template <class T>
    struct Folder {
        bool found = false;       // some root has the folder
        bool allNumeric = true;   // every picture's name is a whole number (also when empty)
        std::vector<std::string> names;
        std::vector<std::shared_ptr<const T>> items;  // never null; same order as names
        size_t size() const { return items.size(); }
        bool empty() const { return items.empty(); }
    };
    using SpriteFolder = Folder<Sprite>;
    using TextureFolder = Folder<Texture>;

    explicit AssetCache(Resources& resources);
    static AssetCache* Install(World& world);

    std::shared_ptr<const Texture> LoadTexture(std::string_view path);
    std::shared_ptr<const Texture> TryLoadTexture(std::string_view path);
    // The whole picture, pivot at the centre, one pixel per local unit, named after the last
    // segment of the path.
    std::shared_ptr<const Sprite> LoadSprite(std::string_view path);
    std::shared_ptr<const Sprite> TryLoadSprite(std::string_view path);
    // Silent: whether a picture file is there (decodable or not).
    bool Exists(std::string_view path) const;

    // A missing folder: Load* warns once, Try* is silent; both give found == false.
    SpriteFolder LoadAllSprites(std::string_view folder);
    SpriteFolder TryLoadAllSprites(std::string_view folder);
    TextureFolder LoadAllTextures(std::string_view folder);
    TextureFolder TryLoadAllTextures(std::string_view folder);

    // The checker the backend may draw for anything it cannot show otherwise.
    const std::shared_ptr<const Texture>& Placeholder() const { return placeholder_; }

    // Drops sprites, then textures, that only this cache holds; returns how many. Misses stay.
    size_t UnloadUnused();
    // Forgets misses and folder listings and re-reads every loaded picture in place; a file that
    // has gone leaves the cache (its holders keep the last pixels).
    void Reload();

    size_t textureCount() const { return textures_.size(); }
    size_t spriteCount() const { return sprites_.size(); }
    Resources& resources() const { return resources_; }

private:
    struct Listing {
        std::vector<std::string> names;  // pictures only, in frame order
        bool allNumeric = true;
    };

    std::shared_ptr<Texture> GetTexture(std::string_view path, bool warn);
    std::shared_ptr<const Sprite> GetSprite(std::string_view path, bool warn);
    const Listing* GetListing(std::string_view folder, bool warn);
    // Decodes the file; a decode failure warns once and yields the placeholder checker.
    Texture Decode(const std::string& key, const std::string& fullPath);
    template <class T>
    Folder<T> LoadFolder(std::string_view folder, bool warn);

    Resources& resources_;
    std::shared_ptr<const Texture> placeholder_;
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
    std::unordered_map<std::string, std::shared_ptr<const Sprite>> sprites_;
    std::unordered_set<std::string> misses_;
    std::unordered_map<std::string, std::optional<Listing>> folders_;
};

}  // namespace kv
