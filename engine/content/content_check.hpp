#pragma once
// The start-up content check (also `--check-content`): loads every scene, template and clip of
// every resource root, shadowed files included, and lists each fault with file, line and
// reason. Other modules add checks of their own with AddCheck.
//
// Missing pictures, sounds and clips are a second kind: after start a missing asset is only a
// warning and "none", so they never stop a start. RunAssets lists them for `--check-content`:
// every asset named in a template, scene or clip (fields marked with AddAssetField, and any text
// that is a path under Textures/, Audios/, Animations/ or Prefabs/), plus the paths the game
// builds from catalogue identifiers, added with AddAssetCheck.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/xml/source_error.hpp"

namespace kv {

class Resources;

class ContentCheck {
public:
    using Check = std::function<void(const Resources& resources, std::vector<SourceError>& faults)>;

    enum class Asset {
        Picture,          // a picture file
        PictureOrFolder,  // a picture, or a folder of frames
        Sound,
        Clip,             // an animation clip name, "Animations/" + name
        Template,         // a template name, "Prefabs/" + name
        Scene,            // a scene name, "Scenes/" + name
    };

    // Faults in root order, then kind (scenes, templates, clips), then path order. Empty: the
    // content is whole. Builds into a private world; no hook of the content runs.
    static std::vector<SourceError> Run(const Resources& resources);
    static void AddCheck(Check check);

    // Missing assets: content references first (same order as Run), then the added checks.
    static std::vector<SourceError> RunAssets(const Resources& resources);
    static void AddAssetCheck(Check check);
    // A text field of a component type (subclasses included) or of a record type that names an
    // asset; `prefix` goes before the value ("Audios/Sounds/" for a sound named "snd_click").
    // An empty value names nothing.
    static void AddAssetField(std::string typeName, std::string field, Asset kind, std::string prefix = {});

    static bool AssetExists(const Resources& resources, std::string_view path, Asset kind);
    // Adds "missing <kind> \"path\" (<what>)" at `file` unless the asset exists; true when found.
    static bool Require(const Resources& resources, std::string_view path, Asset kind, const std::string& file,
                        int line, std::string_view what, std::vector<SourceError>& faults);
};

}  // namespace kv
