/*
 * Finds content files by name, compiles them and builds them into a World. Templates and scenes go
 * through Compiled, which keeps each result, good or faulty, in a map per kind until ClearCache;
 * TreeBuilder asks it for nested templates too. The Check functions instead read the exact path
 * they are given, bypassing the cache for that file, and remove what they build. Each build sits
 * between BeginBuild and EndBuild, and EndBuild is reached even when the build fails.
 */
#include "engine/content/content_loader.hpp"

#include "engine/animation/clip_library.hpp"
#include "engine/content/clip_reader.hpp"
#include "engine/content/content_compiler.hpp"
#include "engine/content/tree_builder.hpp"
#include "engine/core/log.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/world.hpp"
#include "engine/xml/xml_document.hpp"

namespace kv {
namespace {
const std::vector<std::string> kXml = {".xml"};
const char* Folder(ContentFile::Kind k) { return k == ContentFile::Kind::Template ? "Prefabs/" : "Scenes/"; }
const char* What(ContentFile::Kind k) { return k == ContentFile::Kind::Template ? "template" : "scene"; }
}  // namespace

// Services already in the world are reused, though an existing ClipLibrary gets its loader set to
// this one. The callbacks hold a raw pointer to the loader, so it must live as long as they can be
// called.
ContentLoader* ContentLoader::Install(World& world) {
    Resources* res = world.Service<Resources>();
    if (!res) res = Resources::Install(world);
    ContentLoader* loader = world.EmplaceService<ContentLoader>(*res);
    world.SetSceneBuilder([loader](World& w, const std::string& name) {
        SourceError e;
        if (loader->BuildScene(w, name, &e)) return true;
        Log::Error(e.Message());
        return false;
    });
    ClipLibrary* clips = world.Service<ClipLibrary>();
    if (!clips) clips = world.EmplaceService<ClipLibrary>();
    clips->SetLoader([loader](const std::string& name) {
        SourceError e;
        auto clip = loader->LoadClip(name, &e);
        // Keyed by clip name, so a clip that is asked for repeatedly logs its fault once; the
        // scene builder above logs every failure.
        if (!clip) Log::WarningOnce("clip:" + name, e.Message());
        return clip;
    });
    return loader;
}

// Tells whether the file exists, not whether it is valid. Both "" and "Prefabs/" come down to an
// empty name and give false.
bool ContentLoader::HasTemplate(std::string_view name) const {
    std::string n = ContentFile::TemplateName(name);
    return !n.empty() && resources_.Exists("Prefabs/" + n, kXml);
}

// Faults are cached as well, so a file that was missing or broken is read again only after this
// call. Compiled files still held elsewhere stay alive through their shared_ptr.
void ContentLoader::ClearCache() {
    templates_.clear();
    scenes_.clear();
}

// Reads from disk on every call and stores nothing. The compiler keeps only a reference to the
// `exists` callback, which is enough because it lives no longer than this call.
std::shared_ptr<const ContentFile> ContentLoader::CompileFile(ContentFile::Kind kind, const std::string& name,
                                                              const std::string& path, SourceError& error) {
    auto doc = XmlDocument::Load(path, &error);
    if (!doc) return nullptr;
    auto exists = [this](const std::string& t) { return HasTemplate(t); };
    return ContentCompiler::Compile(*doc, kind, name, exists, error);
}

// Null means a fault, with `error` set. On success `error` is not touched. An unknown name is
// cached like any other fault.
std::shared_ptr<const ContentFile> ContentLoader::Compiled(ContentFile::Kind kind, const std::string& name,
                                                           SourceError& error) {
    auto& cache = kind == ContentFile::Kind::Template ? templates_ : scenes_;
    if (auto it = cache.find(name); it != cache.end()) {
        if (!it->second.file) error = it->second.error;
        return it->second.file;
    }
    Cached c;
    auto found = resources_.Find(Folder(kind) + name, kXml);
    if (!found)
        c.error = {Folder(kind) + name, 0, std::string("unknown ") + What(kind) + " \"" + name + "\""};
    else
        c.file = CompileFile(kind, name, found->fullPath, c.error);
    if (!c.file) error = c.error;
    // Copied before `c` is moved into the map, since the move empties c.file.
    auto file = c.file;
    cache.emplace(name, std::move(c));
    return file;
}

// Must be called between BeginBuild and EndBuild; it opens no build itself.
GameObject* ContentLoader::Build(World& world, const ContentFile& file, GameObject* parent, SourceError& error) {
    TreeBuilder builder(world, [this](const std::string& n, SourceError& e) {
        return Compiled(ContentFile::Kind::Template, n, e);
    });
    return builder.BuildTemplate(file, parent, error);
}

// `err` collects the fault from either step, compiling or building, and reaches the caller only
// when there is no root. `error` may be null.
GameObject* ContentLoader::TryInstantiate(World& world, std::string_view name, GameObject* parent,
                                          SourceError* error) {
    std::string n = ContentFile::TemplateName(name);
    SourceError err;
    auto file = Compiled(ContentFile::Kind::Template, n, err);
    GameObject* root = nullptr;
    if (file) {
        world.BeginBuild();
        root = Build(world, *file, parent, err);
        world.EndBuild();
    }
    if (!root && error) *error = err;
    return root;
}

GameObject* ContentLoader::Instantiate(World& world, std::string_view name, GameObject* parent) {
    SourceError err;
    GameObject* root = TryInstantiate(world, name, parent, &err);
    // The key uses the shortened name, so "Prefabs/UI/Button" and "UI/Button" share one warning.
    if (!root) Log::WarningOnce("template:" + ContentFile::TemplateName(name), err.Message());
    return root;
}

// Unlike template names, a scene name is used as given: "Play" is looked up as "Scenes/Play", but
// "Scenes/Play" would become "Scenes/Scenes/Play".
bool ContentLoader::BuildScene(World& world, std::string_view name, SourceError* error) {
    SourceError err;
    auto file = Compiled(ContentFile::Kind::Scene, std::string(name), err);
    bool ok = false;
    if (file) {
        TreeBuilder builder(world, [this](const std::string& n, SourceError& e) {
            return Compiled(ContentFile::Kind::Template, n, e);
        });
        std::vector<GameObject*> roots;
        world.BeginBuild();
        ok = builder.BuildScene(*file, roots, err);
        world.EndBuild();
    }
    if (!ok && error) *error = err;
    return ok;
}

// Clips have no cache here, so each call finds and parses the file again.
std::optional<AnimationClip> ContentLoader::LoadClip(std::string_view name, SourceError* error) {
    std::string n(name);
    auto found = resources_.Find("Animations/" + n, kXml);
    if (!found) {
        if (error) *error = {"Animations/" + n, 0, "unknown animation clip \"" + n + "\""};
        return std::nullopt;
    }
    SourceError err;
    auto doc = XmlDocument::Load(found->fullPath, &err);
    std::optional<AnimationClip> clip;
    if (doc) clip = ClipReader::Read(*doc, n, &resources_, err);
    if (!clip && error) *error = err;
    return clip;
}

// Because the file comes by path, a shadowed one can be checked even though its name would resolve
// to another. Nested templates still resolve by name and do enter the cache.
std::optional<SourceError> ContentLoader::CheckTemplateFile(World& scratch, const std::string& name,
                                                            const std::string& path) {
    SourceError err;
    auto file = CompileFile(ContentFile::Kind::Template, name, path, err);
    if (!file) return err;
    scratch.BeginBuild();
    GameObject* root = Build(scratch, *file, nullptr, err);
    // Removed before the build ends: no hook of the checked content runs.
    if (root) scratch.Destroy(root);
    scratch.EndBuild();
    scratch.Clear();
    if (!root) return err;
    return std::nullopt;
}

std::optional<SourceError> ContentLoader::CheckSceneFile(World& scratch, const std::string& name,
                                                         const std::string& path) {
    SourceError err;
    auto file = CompileFile(ContentFile::Kind::Scene, name, path, err);
    if (!file) return err;
    TreeBuilder builder(scratch, [this](const std::string& n, SourceError& e) {
        return Compiled(ContentFile::Kind::Template, n, e);
    });
    std::vector<GameObject*> roots;
    scratch.BeginBuild();
    bool ok = builder.BuildScene(*file, roots, err);
    // Runs whether or not the build succeeded, and before EndBuild for the same reason as in
    // CheckTemplateFile.
    for (GameObject* r : roots) scratch.Destroy(r);
    scratch.EndBuild();
    scratch.Clear();
    if (!ok) return err;
    return std::nullopt;
}

// Needs no world, as a clip is only read and not built.
std::optional<SourceError> ContentLoader::CheckClipFile(const std::string& name, const std::string& path) {
    SourceError err;
    auto doc = XmlDocument::Load(path, &err);
    if (!doc) return err;
    if (!ClipReader::Read(*doc, name, &resources_, err)) return err;
    return std::nullopt;
}

}  // namespace kv
