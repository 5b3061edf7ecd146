#pragma once
// What the template loaders of the registry hand out: the name of an object template that
// exists under "Prefabs/". An empty one is "none". Callers create scene objects from it.
#include <string>

namespace kv {
class GameObject;
class World;
}  // namespace kv

class ObjectTemplate {
  public:
    ObjectTemplate() = default;
    explicit ObjectTemplate(std::string name) : name_(std::move(name)) {}

    // The template name below "Prefabs/" ("Characters/Units/Unit_03"); empty for none.
    const std::string& name() const { return name_; }
    bool IsNone() const { return name_.empty(); }
    explicit operator bool() const { return !name_.empty(); }

    // A new instance under `parent` (null: a new root) in `world` (null: the current world).
    // None, or a world without a content loader, yields null.
    kv::GameObject* Instantiate(kv::GameObject* parent = nullptr, kv::World* world = nullptr) const;

    bool operator==(const ObjectTemplate&) const = default;

  private:
    std::string name_;
};
