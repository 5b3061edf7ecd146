#pragma once
// Templates, scenes and animation clips from the resource search path (grammar:
// docs/content-format.md). Each file is read and checked once and then cached, faults included.
//   - Templates: "Prefabs/<name>.xml"; the name is the path below Prefabs/ without extension
//     ("Characters/Enemies/Enemy_07"; a leading "Prefabs/" is accepted). An instance's root is
//     named after the last segment ("Enemy_07").
//   - Scenes: "Scenes/<name>.xml", loaded by name ("Play").
//   - Clips: "Animations/<name>.xml", handed to the ClipLibrary.
// A build runs inside World::BeginBuild/EndBuild: Awake runs after the whole tree exists, in
// file order (for an active tree, inside Instantiate). A fault leaves nothing in the world.
//
// Install: ContentLoader::Install(world) adds the service (and a Resources service with the
// default roots if there is none), becomes the world's scene builder and the ClipLibrary's
// loader (adding a ClipLibrary service if there is none). No phase hooks.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/animation/animation_clip.hpp"
#include "engine/content/content_file.hpp"
#include "engine/xml/source_error.hpp"

namespace kv {

class World;
class GameObject;
class Resources;

class ContentLoader {
public:
    explicit ContentLoader(const Resources& resources) : resources_(resources) {}
    static ContentLoader* Install(World& world);

    const Resources& resources() const { return resources_; }

    // Silent.
    bool HasTemplate(std::string_view name) const;
    // A new instance under `parent` (null: a new root). An unknown or faulty template warns
    // once per name and yields null.
    GameObject* Instantiate(World& world, std::string_view name, GameObject* parent = nullptr);
    // The same without the warning: the fault goes to `error`.
    GameObject* TryInstantiate(World& world, std::string_view name, GameObject* parent, SourceError* error);
    // Builds a scene's roots into the world (the caller clears the old scene).
    bool BuildScene(World& world, std::string_view name, SourceError* error);
    std::optional<AnimationClip> LoadClip(std::string_view name, SourceError* error);

    // The content check: reads one file from disk and builds it into `scratch` without running
    // any hook, then removes what it built. Nested templates still come by name.
    std::optional<SourceError> CheckTemplateFile(World& scratch, const std::string& name, const std::string& path);
    std::optional<SourceError> CheckSceneFile(World& scratch, const std::string& name, const std::string& path);
    std::optional<SourceError> CheckClipFile(const std::string& name, const std::string& path);
    // One file read from disk and checked, not built and not cached (the asset check walks its
    // values); null with `error` set on a fault.
    std::shared_ptr<const ContentFile> ReadFile(ContentFile::Kind kind, const std::string& name,
                                                const std::string& path, SourceError& error) {
        return CompileFile(kind, name, path, error);
    }

    void ClearCache();

private:
    struct Cached {
        std::shared_ptr<const ContentFile> file;
        SourceError error;
    };
    std::shared_ptr<const ContentFile> Compiled(ContentFile::Kind kind, const std::string& name, SourceError& error);
    std::shared_ptr<const ContentFile> CompileFile(ContentFile::Kind kind, const std::string& name,
                                                   const std::string& path, SourceError& error);
    GameObject* Build(World& world, const ContentFile& file, GameObject* parent, SourceError& error);

    const Resources& resources_;
    std::unordered_map<std::string, Cached> templates_;
    std::unordered_map<std::string, Cached> scenes_;
};

}  // namespace kv
