#include "engine/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/world.hpp"

namespace kv {
namespace {

int DefaultDrawOrder(const GameObject& obj) {
    auto* sr = obj.GetComponent<SpriteRenderer>();
    return sr ? sr->sortingOrder() : 0;
}

bool ValidLayer(int l) { return l >= 0 && l < Layers::kCount; }

// Above this many newcomers in one pass, a full sort beats walking each one into place.
constexpr size_t kResortThreshold = 64;

}  // namespace

PhysicsWorld* PhysicsWorld::Install(World& world) {
    if (auto* existing = world.Service<PhysicsWorld>()) return existing;
    PhysicsWorld* p = world.EmplaceService<PhysicsWorld>(world);
    world.AddPhaseHook(Phase::Physics, [p] {
        if (p->world_.time().EffectiveTimeScale() > 0) p->RunPass();
    });
    // Colliders and bodies made before the module was installed join now.
    for (Collider2D* c : world.FindObjectsOfType<Collider2D>(true)) p->Register(c);
    for (Rigidbody2D* b : world.FindObjectsOfType<Rigidbody2D>(true)) p->Register(b);
    return p;
}

PhysicsWorld::PhysicsWorld(World& world) : world_(world) { ResetLayerTable(); }

PhysicsWorld::~PhysicsWorld() {
    for (Slot& s : slots_)
        if (s.collider) {
            s.collider->physics_ = nullptr;
            s.collider->proxy_ = -1;
        }
    for (Rigidbody2D* b : bodies_)
        if (b) {
            b->physics_ = nullptr;
            b->slot_ = -1;
        }
}

// Layer table --------------------------------------------------------------------------------

void PhysicsWorld::SetLayersTouch(int a, int b, bool touch) {
    if (!ValidLayer(a) || !ValidLayer(b)) return;
    if (touch) {
        touch_[a] |= Layers::Mask(b);
        touch_[b] |= Layers::Mask(a);
    } else {
        touch_[a] &= ~Layers::Mask(b);
        touch_[b] &= ~Layers::Mask(a);
    }
}

bool PhysicsWorld::LayersTouch(int a, int b) const {
    return ValidLayer(a) && ValidLayer(b) && (touch_[a] & Layers::Mask(b)) != 0;
}

void PhysicsWorld::ResetLayerTable() {
    for (uint32_t& m : touch_) m = kAllLayers;
}

// Registration -------------------------------------------------------------------------------

void PhysicsWorld::Register(Collider2D* c) {
    if (!c || c->physics_ || c->IsDestroyed()) return;
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[slot];
    s.collider = c;
    s.object = c->gameObject();
    s.id = c->CreationId();
    s.shape = Shape2D{};
    c->physics_ = this;
    c->proxy_ = static_cast<int32_t>(slot);
    // Not live until the next pass gives it a shape.
    entries_.push_back(Entry{0, 0, 0, 0, slot, 0, 0, 0});
    ++entriesAdded_;
}

void PhysicsWorld::Unregister(Collider2D* c) {
    if (!c || c->physics_ != this || c->proxy_ < 0) return;
    uint32_t slot = static_cast<uint32_t>(c->proxy_);
    slots_[slot] = Slot{};
    // The sweep entry still names this slot until the next compaction, so it cannot be
    // handed out before then.
    releasedSlots_.push_back(slot);
    needsCompact_ = true;
    c->physics_ = nullptr;
    c->proxy_ = -1;
}

void PhysicsWorld::Register(Rigidbody2D* b) {
    if (!b || b->physics_ || b->IsDestroyed()) return;
    b->physics_ = this;
    b->slot_ = static_cast<int32_t>(bodies_.size());
    bodies_.push_back(b);
}

void PhysicsWorld::Unregister(Rigidbody2D* b) {
    if (!b || b->physics_ != this || b->slot_ < 0) return;
    bodies_[static_cast<size_t>(b->slot_)] = nullptr;
    bodiesDirty_ = true;
    b->physics_ = nullptr;
    b->slot_ = -1;
}

size_t PhysicsWorld::ColliderCount() const { return slots_.size() - freeSlots_.size() - releasedSlots_.size(); }

// The pass -----------------------------------------------------------------------------------

void PhysicsWorld::Compact() {
    if (needsCompact_) {
        std::erase_if(entries_, [this](const Entry& e) { return slots_[e.slot].collider == nullptr; });
        freeSlots_.insert(freeSlots_.end(), releasedSlots_.begin(), releasedSlots_.end());
        releasedSlots_.clear();
        needsCompact_ = false;
    }
    if (bodiesDirty_) {
        std::erase(bodies_, nullptr);
        for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->slot_ = static_cast<int32_t>(i);
        bodiesDirty_ = false;
    }
}

void PhysicsWorld::UpdateEntries() {
    for (Entry& e : entries_) {
        Slot& s = slots_[e.slot];
        Collider2D* c = s.collider;
        e.live = 0;
        if (!c->IsActiveAndEnabled()) continue;
        s.shape = c->WorldShape();
        if (s.shape.kind == Shape2D::Kind::None) continue;
        int layer = s.object->layer();
        if (!ValidLayer(layer)) continue;
        e.minX = s.shape.minX;
        e.maxX = s.shape.maxX;
        e.minY = s.shape.minY;
        e.maxY = s.shape.maxY;
        e.layerBit = Layers::Mask(layer);
        e.touchMask = touch_[layer];
        e.live = 1;
    }
}

void PhysicsWorld::SortEntries() {
    // Entries that are not live keep their last key, so the order stays nearly sorted and
    // the insertion sort stays close to linear.
    auto less = [](const Entry& a, const Entry& b) { return a.minX < b.minX; };
    if (entriesAdded_ > kResortThreshold) {
        std::sort(entries_.begin(), entries_.end(), less);
    } else {
        for (size_t i = 1; i < entries_.size(); ++i) {
            if (!(entries_[i].minX < entries_[i - 1].minX)) continue;
            Entry e = entries_[i];
            size_t j = i;
            while (j > 0 && e.minX < entries_[j - 1].minX) {
                entries_[j] = entries_[j - 1];
                --j;
            }
            entries_[j] = e;
        }
    }
    entriesAdded_ = 0;
}

void PhysicsWorld::FindPairs() {
    pairs_.clear();
    const size_t n = entries_.size();
    const Entry* e = entries_.data();
    for (size_t i = 0; i < n; ++i) {
        const Entry& a = e[i];
        if (!a.live) continue;
        for (size_t j = i + 1; j < n && e[j].minX <= a.maxX; ++j) {
            const Entry& b = e[j];
            if (!b.live || b.maxY < a.minY || a.maxY < b.minY) continue;
            if (!(a.touchMask & b.layerBit)) continue;
            const Slot& sa = slots_[a.slot];
            const Slot& sb = slots_[b.slot];
            if (sa.object == sb.object) continue;
            if (!Shape2D::Overlap(sa.shape, sb.shape)) continue;
            if (sa.id < sb.id)
                pairs_.push_back({sa.id, sb.id, sa.collider, sb.collider});
            else
                pairs_.push_back({sb.id, sa.id, sb.collider, sa.collider});
        }
    }
    std::sort(pairs_.begin(), pairs_.end(),
              [](const Pair& x, const Pair& y) { return x.lo != y.lo ? x.lo < y.lo : x.hi < y.hi; });
}

void PhysicsWorld::RunPass() {
    Compact();
    const float dt = world_.time().DeltaTime();
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody2D* b = bodies_[i];
        if (b && b->IsActiveAndEnabled()) b->Advance(dt);
    }
    UpdateEntries();
    SortEntries();
    FindPairs();

    // Pairs new since the last pass begin; both lists are sorted by (lower, higher) number.
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> events;
    std::vector<std::pair<uint64_t, uint64_t>> now;
    now.reserve(pairs_.size());
    size_t k = 0;
    for (const Pair& p : pairs_) {
        std::pair<uint64_t, uint64_t> key{p.lo, p.hi};
        while (k < touching_.size() && touching_[k] < key) ++k;
        if (k == touching_.size() || touching_[k] != key) events.emplace_back(p.a, p.b);
        now.push_back(key);
    }
    touching_.swap(now);
    if (!events.empty()) Dispatch(events);
}

void PhysicsWorld::Dispatch(std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>>& events) {
    auto deliver = [](const Ref<Collider2D>& self, const Ref<Collider2D>& other) {
        Collider2D* s = self.Get();
        Collider2D* o = other.Get();
        if (!s || !o || !s->IsActiveAndEnabled() || !o->IsActiveAndEnabled()) return;
        World::SendMessage(s->gameObject(), kContactMessage, o->gameObject());
    };
    for (auto& [a, b] : events) {
        deliver(a, b);
        deliver(b, a);
    }
}

bool PhysicsWorld::IsTouching(const Collider2D* a, const Collider2D* b) const {
    if (!a || !b || a == b) return false;
    std::pair<uint64_t, uint64_t> key = std::minmax(a->CreationId(), b->CreationId());
    return std::binary_search(touching_.begin(), touching_.end(), key);
}

// Queries ------------------------------------------------------------------------------------

bool PhysicsWorld::Visible(const Collider2D* c, uint32_t layerMask) const {
    return c && c->IsActiveAndEnabled() && (layerMask & Layers::Mask(c->gameObject()->layer())) != 0;
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float maxDistance,
                                                   uint32_t layerMask) const {
    std::vector<RaycastHit2D> hits;
    if (!(maxDistance >= 0)) return hits;
    float len = direction.Length();
    Vec2 dir = len > 0 ? direction / len : Vec2{};
    for (const Slot& s : slots_) {
        if (!Visible(s.collider, layerMask)) continue;
        Shape2D shape = s.collider->WorldShape();
        RaycastHit2D h;
        if (len > 0) {
            if (!shape.Raycast(origin, dir, maxDistance, h.distance, h.normal)) continue;
        } else {
            if (!shape.Contains(origin)) continue;
            h.distance = 0;
        }
        h.collider = s.collider;
        h.gameObject = s.collider->gameObject();
        h.point = origin + dir * h.distance;
        hits.push_back(h);
    }
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) {
        if (x.distance != y.distance) return x.distance < y.distance;
        return x.collider->CreationId() < y.collider->CreationId();
    });
    return hits;
}

std::optional<RaycastHit2D> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float maxDistance,
                                                  uint32_t layerMask) const {
    auto hits = RaycastAll(origin, direction, maxDistance, layerMask);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vec2 point, uint32_t layerMask) const {
    struct Hit {
        Collider2D* c;
        float z;
        int order;
    };
    std::vector<Hit> hits;
    for (const Slot& s : slots_) {
        if (!Visible(s.collider, layerMask)) continue;
        if (!s.collider->WorldShape().Contains(point)) continue;
        const GameObject& obj = *s.collider->gameObject();
        int order = drawOrder_ ? drawOrder_(obj) : DefaultDrawOrder(obj);
        hits.push_back({s.collider, obj.transform().position().z, order});
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& x, const Hit& y) {
        if (x.z != y.z) return x.z > y.z;
        if (x.order != y.order) return x.order > y.order;
        uint64_t xo = x.c->gameObject()->CreationId(), yo = y.c->gameObject()->CreationId();
        if (xo != yo) return xo > yo;
        return x.c->CreationId() > y.c->CreationId();
    });
    std::vector<Collider2D*> out;
    out.reserve(hits.size());
    for (const Hit& h : hits) out.push_back(h.c);
    return out;
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, uint32_t layerMask) const {
    auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, uint32_t layerMask) const {
    std::vector<Collider2D*> out;
    Shape2D probe = Shape2D::WorldCircle(center, radius);
    if (probe.kind == Shape2D::Kind::None) return out;
    for (const Slot& s : slots_) {
        if (!Visible(s.collider, layerMask)) continue;
        if (Shape2D::Overlap(probe, s.collider->WorldShape())) out.push_back(s.collider);
    }
    std::sort(out.begin(), out.end(),
              [](const Collider2D* x, const Collider2D* y) { return x->CreationId() < y->CreationId(); });
    return out;
}

void PhysicsWorld::SetDrawOrderFn(DrawOrderFn fn) { drawOrder_ = std::move(fn); }

}  // namespace kv
