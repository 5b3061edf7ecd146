/*
 * Loads pictures by resource path and shares them as textures, sprites or whole folders of either.
 * Sprites are built over the texture of the same path, and folders go through a cached list of
 * names and then the same per-path lookups. Found pictures, failed lookups and folder listings are
 * all remembered under the normalised path, so a file added after a failed lookup stays unseen
 * until Reload. Reload swaps pixels inside the existing Texture objects, so sprites and other
 * holders get the new picture without asking again.
 */
#include "engine/resources/asset_cache.hpp"

#include <algorithm>
#include <type_traits>

#include "engine/core/log.hpp"
#include "engine/resources/png_file.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/world.hpp"

namespace kv {

namespace {
// "12" passes; "3a", "-1" and the empty string do not.
bool AllDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}
// "Enemies/Walk/3" gives "3"; a key without a slash is returned whole.
std::string LastSegment(const std::string& key) {
    const size_t slash = key.rfind('/');
    return slash == std::string::npos ? key : key.substr(slash + 1);
}
}  // namespace

AssetCache::AssetCache(Resources& resources)
    : resources_(resources), placeholder_(std::make_shared<const Texture>(Texture::MakePlaceholder())) {}

// Calling this again returns the cache already in the world. Resources is installed first when
// absent, because the constructor needs one.
AssetCache* AssetCache::Install(World& world) {
    if (auto* existing = world.Service<AssetCache>()) return existing;
    Resources* r = world.Service<Resources>();
    if (!r) r = Resources::Install(world);
    return world.EmplaceService<AssetCache>(*r);
}

// A file that cannot be decoded still yields a texture, the placeholder, so callers get null only
// for a file that was not found.
Texture AssetCache::Decode(const std::string& key, const std::string& fullPath) {
    std::string error;
    if (auto t = LoadPng(fullPath, &error)) return std::move(*t);
    Log::WarningOnce("picture-broken:" + key,
                     "cannot decode picture \"" + key + "\" (" + fullPath + "): " + error);
    return Texture::MakePlaceholder(fullPath);
}

// The cache keeps the texture non-const so that Reload can replace its pixels; the public loaders
// hand it out as const.
std::shared_ptr<Texture> AssetCache::GetTexture(std::string_view path, bool warn) {
    std::string key = Resources::NormalizePath(path);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    auto missing = [&]() -> std::shared_ptr<Texture> {
        if (warn) Log::WarningOnce("picture:" + key, "missing picture \"" + std::string(path) + "\"");
        return nullptr;
    };
    // A remembered miss skips the search but still goes through missing(), so an earlier quiet
    // lookup does not swallow the warning of a later loud one.
    if (key.empty() || misses_.count(key)) return missing();
    auto file = resources_.Find(key, Resources::kPictureExtensions);
    if (!file) {
        misses_.insert(key);
        return missing();
    }
    // Decode needs key, so it has to run before the next line moves key into the map.
    auto tex = std::make_shared<Texture>(Decode(key, file->fullPath));
    textures_.emplace(std::move(key), tex);
    return tex;
}

// A failed lookup stores nothing here; GetTexture already remembers the miss.
std::shared_ptr<const Sprite> AssetCache::GetSprite(std::string_view path, bool warn) {
    std::string key = Resources::NormalizePath(path);
    if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
    auto tex = GetTexture(path, warn);
    if (!tex) return nullptr;
    auto sprite = std::make_shared<const Sprite>(std::shared_ptr<const Texture>(tex), LastSegment(key));
    sprites_.emplace(std::move(key), sprite);
    return sprite;
}

std::shared_ptr<const Texture> AssetCache::LoadTexture(std::string_view path) { return GetTexture(path, true); }
std::shared_ptr<const Texture> AssetCache::TryLoadTexture(std::string_view path) { return GetTexture(path, false); }
std::shared_ptr<const Sprite> AssetCache::LoadSprite(std::string_view path) { return GetSprite(path, true); }
std::shared_ptr<const Sprite> AssetCache::TryLoadSprite(std::string_view path) { return GetSprite(path, false); }

// Loads nothing and records no miss. A file that exists but cannot be decoded still counts as
// existing.
bool AssetCache::Exists(std::string_view path) const {
    std::string key = Resources::NormalizePath(path);
    if (key.empty()) return false;
    if (textures_.count(key)) return true;
    if (misses_.count(key)) return false;
    return resources_.Exists(key, Resources::kPictureExtensions);
}

// A missing folder is cached as an empty optional, which keeps it distinct from a folder that
// exists but holds no pictures. The returned pointer leads into folders_, so it must not be kept
// across a Reload.
const AssetCache::Listing* AssetCache::GetListing(std::string_view folder, bool warn) {
    std::string key = Resources::NormalizePath(folder);
    auto it = folders_.find(key);
    if (it == folders_.end()) {
        std::optional<Listing> listing;
        if (auto root = resources_.FolderRoot(folder)) {
            Listing l;
            for (auto& name : resources_.ListFolder(key)) {
                // Only pictures of the listed root: a name that is another kind of file there
                // must not pull a same-named picture from a later root.
                auto f = resources_.Find(key.empty() ? name : key + "/" + name, Resources::kPictureExtensions);
                if (!f || f->root != *root) continue;
                l.allNumeric = l.allNumeric && AllDigits(name);
                l.names.push_back(name);
            }
            // With names 1, 2 and 10 the numeric sort puts 10 last, where a text sort would put it
            // before 2. One name such as "idle" turns the sort off, and the order from ListFolder
            // stays.
            if (l.allNumeric) Resources::SortNumerically(l.names);
            listing = std::move(l);
        }
        it = folders_.emplace(key, std::move(listing)).first;
    }
    if (!it->second) {
        if (warn)
            Log::WarningOnce("picture-folder:" + key, "missing picture folder \"" + std::string(folder) + "\"");
        return nullptr;
    }
    return &*it->second;
}

// found tells a missing folder from an empty one. names and items are filled together, so equal
// indices belong to the same picture. Single pictures are looked up quietly; warn concerns only
// the folder.
template <class T>
AssetCache::Folder<T> AssetCache::LoadFolder(std::string_view folder, bool warn) {
    Folder<T> out;
    const Listing* l = GetListing(folder, warn);
    if (!l) return out;
    out.found = true;
    out.allNumeric = l->allNumeric;
    const std::string key = Resources::NormalizePath(folder);
    for (const auto& name : l->names) {
        const std::string path = key.empty() ? name : key + "/" + name;
        std::shared_ptr<const T> item;
        if constexpr (std::is_same_v<T, Sprite>)
            item = GetSprite(path, false);
        else
            item = GetTexture(path, false);
        // Gone since the listing was taken: leave it out rather than hand out a hole.
        if (!item) continue;
        out.names.push_back(name);
        out.items.push_back(std::move(item));
    }
    return out;
}

AssetCache::SpriteFolder AssetCache::LoadAllSprites(std::string_view folder) { return LoadFolder<Sprite>(folder, true); }
AssetCache::SpriteFolder AssetCache::TryLoadAllSprites(std::string_view folder) {
    return LoadFolder<Sprite>(folder, false);
}
AssetCache::TextureFolder AssetCache::LoadAllTextures(std::string_view folder) {
    return LoadFolder<Texture>(folder, true);
}
AssetCache::TextureFolder AssetCache::TryLoadAllTextures(std::string_view folder) {
    return LoadFolder<Texture>(folder, false);
}

size_t AssetCache::UnloadUnused() {
    size_t dropped = 0;
    // Sprites first: a sprite held only here still holds its texture.
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        // A count of 1 means only this map holds the sprite. Erasing it releases its hold on the
        // texture, whose count can then fall to 1 for the loop below; such a pair adds 2 to the
        // result.
        if (it->second.use_count() == 1) {
            it = sprites_.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.use_count() == 1) {
            it = textures_.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

// The remembered misses and listings go first, and each cached key is then searched afresh, so a
// picture may now come from a different file than before.
void AssetCache::Reload() {
    resources_.ClearCache();
    misses_.clear();
    folders_.clear();
    for (auto it = textures_.begin(); it != textures_.end();) {
        auto file = resources_.Find(it->first, Resources::kPictureExtensions);
        if (!file) {
            // The sprite under the same key must go too, or GetSprite would keep returning it for
            // a picture that no longer exists. Outside holders keep their old objects.
            sprites_.erase(it->first);
            it = textures_.erase(it);
            continue;
        }
        // The object stays and only its content changes, so pointers already handed out remain
        // valid. A file that has become undecodable turns into the placeholder.
        it->second->ReplacePixels(Decode(it->first, file->fullPath));
        ++it;
    }
}

}  // namespace kv
