#pragma once
// Builds objects from ContentFiles into a World. The caller brackets a build with
// World::BeginBuild/EndBuild, so Awake runs once the whole tree exists, in file order. Each file
// is a scope: its object references and click lists resolve against its own objects as soon as
// its tree (nested instances included) is whole, before an outer file's overrides apply.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/content_file.hpp"
#include "engine/xml/source_error.hpp"

namespace kv {

class World;
class GameObject;
class Component;

class TreeBuilder {
public:
    // Gives the compiled template of a name, or null with the error.
    using TemplateSource = std::function<std::shared_ptr<const ContentFile>(const std::string& name, SourceError& error)>;

    TreeBuilder(World& world, TemplateSource templates) : world_(world), templates_(std::move(templates)) {}

    // The template's root under `parent` (null: a new root); null with `error` on a fault, and
    // then nothing of it is left in the world.
    GameObject* BuildTemplate(const ContentFile& file, GameObject* parent, SourceError& error);
    // Every root of a scene file, in file order; false with `error` on a fault (nothing left).
    bool BuildScene(const ContentFile& file, std::vector<GameObject*>& roots, SourceError& error);

private:
    struct Pending {
        Component* component;
        const ContentFile::FieldSet* set;
    };
    struct Scope {
        const ContentFile* file = nullptr;
        GameObject* root = nullptr;          // template scope
        std::vector<GameObject*> roots;      // scene scope
        std::vector<Pending> pending;
    };

    GameObject* Instantiate(const std::string& name, GameObject* parent, const std::string& where, int line);
    GameObject* BuildNode(Scope& scope, const ContentFile::Node& node, GameObject* parent);
    bool ApplyAttributes(const ContentFile::Node& node, GameObject* obj);
    bool ApplyComponents(Scope& scope, const ContentFile::Node& node, GameObject* obj, bool edit);
    bool ApplyEdits(Scope& scope, const ContentFile::Node& node, GameObject* obj);
    void ApplyPlain(void* address, const ContentFile::FieldSet& set);
    bool Resolve(Scope& scope);
    bool ResolveValue(Scope& scope, const ContentFile::Value& v, void* address, std::string_view what);
    GameObject* FindInScope(const Scope& scope, const std::vector<std::string>& path) const;
    bool Fail(const ContentFile& file, int line, std::string reason);

    World& world_;
    TemplateSource templates_;
    std::vector<std::string> stack_;  // templates being built, for cycles
    SourceError error_;
    bool failed_ = false;
};

}  // namespace kv
