/*
 * Checks content in two passes. Run has ContentLoader check the scene, template and clip files for
 * faults in the files themselves; RunAssets reads them again and reports the assets they name that
 * cannot be found. In the asset pass AssetWalker pulls text values out of components, the table of
 * marked fields tells what kind of asset a text names, and Require looks it up and records a
 * fault. Checks and marks live in static tables shared by the whole process, so they must be added
 * before a pass runs.
 */
#include "engine/content/content_check.hpp"

#include <map>
#include <utility>

#include "engine/content/content_loader.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/world.hpp"
#include "engine/xml/xml_document.hpp"
#include "engine/xml/xml_element.hpp"

namespace kv {
namespace {
// A function-local static is built on first call, so registering from another file's static
// initialiser works whatever order those initialisers run in.
std::vector<ContentCheck::Check>& Checks() {
    static std::vector<ContentCheck::Check> c;
    return c;
}
std::vector<ContentCheck::Check>& AssetChecks() {
    static std::vector<ContentCheck::Check> c;
    return c;
}

// What a marked field names, and the text put in front of its value to form the path to look up.
struct AssetField {
    ContentCheck::Asset kind;
    std::string prefix;
};
using AssetFieldMap = std::map<std::pair<std::string, std::string>, AssetField, std::less<>>;
AssetFieldMap& AssetFields() {
    static AssetFieldMap m;
    return m;
}

// The engine's own asset fields; game modules mark theirs next to their checks.
[[maybe_unused]] const bool kEngineAssetFields = [] {
    using A = ContentCheck::Asset;
    // Runs during static initialisation, which works because AssetFields builds its map on first
    // use.
    ContentCheck::AddAssetField("SpriteRenderer", "sprite", A::Picture);
    ContentCheck::AddAssetField("SpriteWidget", "sprite", A::Picture);
    ContentCheck::AddAssetField("TextureWidget", "texture", A::Picture);
    for (const char* f : {"normalSprite", "hoverSprite", "pressedSprite", "disabledSprite"})
        ContentCheck::AddAssetField("Button", f, A::Picture);
    ContentCheck::AddAssetField("AudioSource", "clip", A::Sound);
    ContentCheck::AddAssetField("AnimatorState", "clip", A::Clip);
    return true;
}();

const char* KindName(ContentCheck::Asset kind) {
    switch (kind) {
        case ContentCheck::Asset::Picture: return "picture";
        case ContentCheck::Asset::PictureOrFolder: return "picture or frame folder";
        case ContentCheck::Asset::Sound: return "sound";
        case ContentCheck::Asset::Clip: return "animation clip";
        case ContentCheck::Asset::Template: return "template";
        case ContentCheck::Asset::Scene: return "scene";
    }
    // Reached only by a value outside the enum. With no default case, compilers can warn when a
    // new kind is left out above.
    return "asset";
}

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// Returns the text of a plain string value, or null for anything else. The type name test is what
// makes the cast below valid, since the value is held untyped. The pointer refers into the value,
// so it must not be kept after the content file is gone.
const std::string* PlainText(const ContentFile::Value& v) {
    if (v.kind != ContentFile::Value::Kind::Plain || !v.parser || !v.plain || v.parser->typeName != "string")
        return nullptr;
    return static_cast<const std::string*>(v.plain.get());
}

// Walks the text values of one checked file and reports the assets they name that are missing.
class AssetWalker {
public:
    // Keeps references, so the resources, the file name and the fault list must outlive the
    // walker.
    AssetWalker(const Resources& resources, const std::string& file, std::vector<SourceError>& faults)
        : resources_(resources), file_(file), faults_(faults) {}

    // Goes depth first: a node's own components, then its children, then its overrides, and faults
    // come out in that order.
    void Walk(const ContentFile::Node& node) {
        for (auto& cs : node.components)
            for (auto& fs : cs.fields) Field(*cs.type, fs);
        for (auto& c : node.children) Walk(c);
        for (auto& o : node.overrides) Walk(o);
    }

private:
    // Component fields are looked up by the component's type and its bases, but fields inside a
    // list's records by the record's own name alone. Values that are not plain strings are passed
    // over. The line handed on is that of the value, so a fault in a long list points at the right
    // element.
    void Field(const TypeInfo& type, const ContentFile::FieldSet& fs) {
        const std::string& field = fs.field->name;
        if (!fs.isList) {
            if (auto* text = PlainText(fs.value)) Text(FindForType(type, field), *text, fs.value.line, field, type.name);
            return;
        }
        const RecordInfo* record = TypeRegistry::FindRecord(fs.field->elementType);
        for (auto& el : fs.elements) {
            if (!el.isRecord) {
                if (auto* text = PlainText(el.value)) Text(FindForType(type, field), *text, el.value.line, field, type.name);
                continue;
            }
            for (auto& [rf, v] : el.record) {
                auto* text = PlainText(v);
                if (!text || !record) continue;
                Text(Find(record->name, rf->name), *text, v.line, rf->name, record->name);
            }
        }
    }

    static const AssetField* Find(const std::string& type, const std::string& field) {
        auto& m = AssetFields();
        auto it = m.find(std::pair<std::string, std::string>(type, field));
        return it == m.end() ? nullptr : &it->second;
    }
    // Starts at the most derived type and climbs, so a mark on a base covers its derived types,
    // and a mark on the derived type wins over it.
    static const AssetField* FindForType(const TypeInfo& type, const std::string& field) {
        for (const TypeInfo* t = &type; t; t = t->base)
            if (auto* f = Find(t->name, field)) return f;
        return nullptr;
    }

    // A mark decides alone: it gives the kind, and the path is its prefix plus the text. Without
    // one the leading folder picks the kind, and a text that matches none of the four is ignored.
    // Animations/run loses its first 11 characters and becomes run, because AssetExists puts
    // Animations/ back in front; the other paths are passed whole.
    void Text(const AssetField* marked, const std::string& text, int line, const std::string& field,
              const std::string& owner) {
        // An empty text counts as no asset chosen, even in a marked field.
        if (text.empty()) return;
        const std::string what = "field \"" + field + "\" of " + owner;
        if (marked) {
            ContentCheck::Require(resources_, marked->prefix + text, marked->kind, file_, line, what, faults_);
            return;
        }
        // A text no one marked still names an asset when it is written as a resource path.
        if (StartsWith(text, "Textures/"))
            ContentCheck::Require(resources_, text, ContentCheck::Asset::PictureOrFolder, file_, line, what, faults_);
        else if (StartsWith(text, "Audios/"))
            ContentCheck::Require(resources_, text, ContentCheck::Asset::Sound, file_, line, what, faults_);
        else if (StartsWith(text, "Animations/"))
            ContentCheck::Require(resources_, text.substr(11), ContentCheck::Asset::Clip, file_, line, what, faults_);
        else if (StartsWith(text, "Prefabs/"))
            ContentCheck::Require(resources_, text, ContentCheck::Asset::Template, file_, line, what, faults_);
    }

    const Resources& resources_;
    const std::string& file_;
    std::vector<SourceError>& faults_;
};

void CheckContentFile(const Resources& resources, ContentLoader& loader, ContentFile::Kind kind,
                      const Resources::Entry& e, std::vector<SourceError>& faults) {
    SourceError error;
    auto file = loader.ReadFile(kind, e.name, e.fullPath, error);
    if (!file) return;  // a fault of the first kind, reported by Run
    AssetWalker walker(resources, e.fullPath, faults);
    for (auto& root : file->roots) walker.Walk(root);
}

// Covers frames given one by one. Frame folders are not looked at here, since ClipReader itself
// fails on a folder that does not exist.
void CheckClipFrames(const Resources& resources, const Resources::Entry& e, std::vector<SourceError>& faults) {
    SourceError error;
    auto doc = XmlDocument::Load(e.fullPath, &error);
    if (!doc) return;
    for (const XmlElement& frame : doc->Root().Children("Frame")) {
        auto sprite = frame.Attribute("sprite");
        if (!sprite || sprite->empty()) continue;
        int line = frame.AttributeLine("sprite");
        // A line of 0 means the attribute's own line is not known, so the element's line is used.
        ContentCheck::Require(resources, *sprite, ContentCheck::Asset::Picture, e.fullPath, line ? line : frame.line(),
                              "frame of clip \"" + e.name + "\"", faults);
    }
}
}  // namespace

void ContentCheck::AddCheck(Check check) { Checks().push_back(std::move(check)); }
void ContentCheck::AddAssetCheck(Check check) { AssetChecks().push_back(std::move(check)); }

// Marking the same type and field again replaces the earlier kind and prefix.
void ContentCheck::AddAssetField(std::string typeName, std::string field, Asset kind, std::string prefix) {
    AssetFields()[{std::move(typeName), std::move(field)}] = AssetField{kind, std::move(prefix)};
}

// Clips, templates and scenes are looked up inside their own folder with .xml, while picture and
// sound paths are taken as they stand. The clip Hero/run is therefore sought as
// Animations/Hero/run, but a sound's path must already include its folder.
bool ContentCheck::AssetExists(const Resources& resources, std::string_view path, Asset kind) {
    static const std::vector<std::string> kXml = {".xml"};
    switch (kind) {
        case Asset::Picture: return resources.Exists(path, Resources::kPictureExtensions);
        case Asset::PictureOrFolder: {
            // Textures/walk/ and Textures/walk name the same asset, so the slashes go before both
            // lookups.
            std::string_view folder = path;
            while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
            return resources.Exists(folder, Resources::kPictureExtensions) || resources.FolderExists(folder);
        }
        case Asset::Sound: return resources.Exists(path, Resources::kSoundExtensions);
        case Asset::Clip: return resources.Exists("Animations/" + std::string(path), kXml);
        case Asset::Template: return resources.Exists("Prefabs/" + ContentFile::TemplateName(path), kXml);
        case Asset::Scene: return resources.Exists("Scenes/" + std::string(path), kXml);
    }
    return false;
}

// Returns whether the asset exists and adds one fault if not, so a caller may ignore the result. A
// typical reason reads: missing sound "Audios/jump" (field "clip" of AudioSource).
bool ContentCheck::Require(const Resources& resources, std::string_view path, Asset kind, const std::string& file,
                           int line, std::string_view what, std::vector<SourceError>& faults) {
    if (AssetExists(resources, path, kind)) return true;
    std::string reason = std::string("missing ") + KindName(kind) + " \"" + std::string(path) + "\"";
    if (!what.empty()) reason += " (" + std::string(what) + ")";
    faults.push_back({file, line, std::move(reason)});
    return false;
}

// The outer loop groups the faults by resource root: with two roots, those from the scenes,
// templates and clips of root 0 all come before those of root 1. Added checks run last and append
// to the same list.
std::vector<SourceError> ContentCheck::Run(const Resources& resources) {
    std::vector<SourceError> faults;
    ContentLoader loader(resources);
    // A throwaway world for the scene and template checks, dropped on return, so no running world
    // is involved.
    World scratch;
    auto scenes = resources.ListAllRecursive("Scenes", ".xml");
    auto templates = resources.ListAllRecursive("Prefabs", ".xml");
    auto clips = resources.ListAllRecursive("Animations", ".xml");
    for (size_t root = 0; root < resources.roots().size(); ++root) {
        for (auto& e : scenes)
            if (e.root == root)
                if (auto f = loader.CheckSceneFile(scratch, e.name, e.fullPath)) faults.push_back(*f);
        for (auto& e : templates)
            if (e.root == root)
                if (auto f = loader.CheckTemplateFile(scratch, e.name, e.fullPath)) faults.push_back(*f);
        for (auto& e : clips)
            if (e.root == root)
                if (auto f = loader.CheckClipFile(e.name, e.fullPath)) faults.push_back(*f);
    }
    for (auto& check : Checks()) check(resources, faults);
    return faults;
}

// An empty result says nothing about files that cannot be read, because those are skipped here; it
// takes both passes to cover the content.
std::vector<SourceError> ContentCheck::RunAssets(const Resources& resources) {
    std::vector<SourceError> faults;
    ContentLoader loader(resources);
    auto scenes = resources.ListAllRecursive("Scenes", ".xml");
    auto templates = resources.ListAllRecursive("Prefabs", ".xml");
    auto clips = resources.ListAllRecursive("Animations", ".xml");
    for (size_t root = 0; root < resources.roots().size(); ++root) {
        for (auto& e : scenes)
            if (e.root == root) CheckContentFile(resources, loader, ContentFile::Kind::Scene, e, faults);
        for (auto& e : templates)
            if (e.root == root) CheckContentFile(resources, loader, ContentFile::Kind::Template, e, faults);
        for (auto& e : clips)
            if (e.root == root) CheckClipFrames(resources, e, faults);
    }
    for (auto& check : AssetChecks()) check(resources, faults);
    return faults;
}

}  // namespace kv
