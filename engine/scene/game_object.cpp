/*
 * Maintains the scene tree and the active state derived from it. Each object caches
 * activeInHierarchy_, which is its own flag combined with its parent's cached value; SetActive and
 * SetParent both end in RefreshActive, which updates the subtree and has the World run the hooks.
 * An object is listed either in its parent's children_ or in the world's roots, and Detach takes
 * it out of whichever applies. Components are owned here until RemoveComponent hands them to the
 * World.
 */
#include "engine/scene/game_object.hpp"

#include <algorithm>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/world.hpp"

namespace kv {

GameObject::GameObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayerRecursively(int l) {
    layer_ = l;
    for (auto* c : children_) c->SetLayerRecursively(l);
}

void GameObject::SetActive(bool on) {
    if (IsDestroyed() || activeSelf_ == on) return;
    activeSelf_ = on;
    // A root has no parent to hide it, so its parent state counts as active.
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    // Flip the whole affected subtree first, so hooks see a consistent tree, then run hooks
    // in hierarchy order; a hook may change the tree, so each object is re-checked.
    std::vector<GameObject*> changed;
    auto flip = [&](auto&& self, GameObject* o, bool pa) -> void {
        bool s = pa && o->activeSelf_;
        // A child switched off by its own flag stays inactive either way, so the descent stops
        // there and nothing below it is reported.
        if (s == o->activeInHierarchy_) return;
        o->activeInHierarchy_ = s;
        // Makes waits taken before this moment stale, even if the object is shown again before the
        // timers next run.
        if (!s) ++o->deactivationEpoch_;
        changed.push_back(o);
        for (auto* c : o->children_) self(self, c, s);
    };
    flip(flip, this, parentActive);
    for (GameObject* o : changed) {
        // Passes over an object that an earlier hook destroyed or switched back, and one still
        // being built.
        if (o->IsDestroyed() || o->activeInHierarchy_ != now || o->building_) continue;
        if (now)
            world_->OnActivated(o);
        else
            world_->OnDeactivated(o);
    }
}

void GameObject::Detach() {
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
        parent_ = nullptr;
        transform_.OnParentChanged();  // a destroyed object is read as a root from now on
    } else {
        world_->DetachRoot(this);
    }
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (IsDestroyed() || newParent == parent_) return;
    if (newParent && newParent->IsDestroyed()) return;
    // Walks up from the new parent: moving a under its own grandchild c meets a on the way and
    // changes nothing.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // The world pose depends on the current parent, so it has to be read before Detach.
    Vec3 worldPos = transform_.position();
    float worldRot = transform_.rotation();
    Vec3 worldScale = transform_.lossyScale();
    Detach();
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(this);
        // The flag is dropped as soon as the object goes under a parent.
        dontDestroyOnLoad_ = false;
    } else {
        world_->AttachRoot(this);
    }
    transform_.OnParentChanged();
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        // Local scale is world scale divided by the parent's: world 6 under a parent of 2 gives 3.
        // On an axis where the parent's scale is 0 the old local value stays, which avoids
        // dividing by zero.
        Vec3 ps = newParent ? newParent->transform_.lossyScale() : Vec3{1, 1, 1};
        auto div = [](float a, float b, float keep) { return b != 0 ? a / b : keep; };
        Vec3 ls = transform_.localScale();
        transform_.SetLocalScale({div(worldScale.x, ps.x, ls.x), div(worldScale.y, ps.y, ls.y),
                                  div(worldScale.z, ps.z, ls.z)});
    }
    // Comes last so that hooks run with the new parent and the final pose in place.
    RefreshActive(newParent ? newParent->activeInHierarchy_ : true);
}

void GameObject::SetSiblingIndex(size_t index) {
    auto& sib = parent_ ? parent_->children_ : const_cast<std::vector<GameObject*>&>(world_->roots());
    auto it = std::find(sib.begin(), sib.end(), this);
    if (it == sib.end()) return;
    sib.erase(it);
    // The limit is taken after the erase, so a large index means last place. With a, b, c, moving
    // a to 2 leaves b, c and then gives b, c, a.
    index = std::min(index, sib.size());
    sib.insert(sib.begin() + static_cast<std::ptrdiff_t>(index), this);
}

size_t GameObject::GetSiblingIndex() const {
    const auto& sib = parent_ ? parent_->children_ : world_->roots();
    auto it = std::find(sib.begin(), sib.end(), this);
    // An object not found in the list yields the list's size.
    return static_cast<size_t>(it - sib.begin());
}

GameObject* GameObject::root() {
    GameObject* r = this;
    while (r->parent_) r = r->parent_;
    return r;
}

// Takes one path part per step and follows the first child of that name without backtracking: with
// two children "a", "a/b" looks only in the first. An empty path returns this object.
GameObject* GameObject::FindChild(std::string_view path) const {
    if (IsDestroyed()) return nullptr;
    const GameObject* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto* c : cur->children_)
            if (c->name_ == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

GameObject* GameObject::FindInDescendants(std::string_view n) {
    // A destroyed subtree is out of the scene, even while its memory lives until the frame ends.
    if (IsDestroyed()) return nullptr;
    if (name_ == n) return this;
    for (auto* c : children_)
        if (auto* f = c->FindInDescendants(n)) return f;
    return nullptr;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create) return nullptr;
    return AddComponent(type.create());
}

Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
    if (IsDestroyed() || !c) return nullptr;
    Component* raw = c.get();
    // The owner is set before registration and OnAttached, so both can reach the object through
    // the component.
    raw->owner_ = this;
    components_.push_back(std::move(c));
    world_->RegisterComponent(raw);
    raw->OnAttached();
    // Tested after OnAttached, which may have destroyed the component or changed the object's
    // state.
    if (!building_ && activeInHierarchy_ && !raw->IsDestroyed())
        if (auto* b = dynamic_cast<Behaviour*>(raw)) world_->WakeBehaviour(b);
    return raw;
}

void GameObject::RemoveComponent(Component* c) {
    auto it = std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == c; });
    if (it == components_.end()) return;
    // Ownership is moved out before the erase, which would otherwise delete the component here
    // instead of leaving that to the World's queue. A component that is not on this object is
    // ignored.
    std::unique_ptr<Component> owned = std::move(*it);
    components_.erase(it);
    world_->QueueFree(std::move(owned));
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (auto& c : components_)
        if (!c->IsDestroyed() && c->Type().IsA(&type)) return c.get();
    return nullptr;
}

}  // namespace kv
