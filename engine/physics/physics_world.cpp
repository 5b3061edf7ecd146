/*
 * Moves free bodies, finds which colliders overlap, reports the pairs that have just begun to, and
 * answers ray, point and circle queries. RunPass drives the work as a chain in which the steps
 * feed one another: bounds by slot, entries sorted by x, live colliders split into bands, found
 * pairs, and finally messages. Queries bypass that chain and walk the slots directly, sharing only
 * the cached shapes, so they see present transforms. IsTouching instead answers from the pairs the
 * last pass stored.
 */
#include "engine/physics/physics_world.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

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

// A layer number indexes touch_, so one outside the range has to be refused before the table is
// read or written.
bool ValidLayer(int l) { return l >= 0 && l < Layers::kCount; }

// Above this many newcomers in one pass, a full sort beats walking each one into place.
constexpr size_t kResortThreshold = 64;

// Bitwise: a changed sign of zero or a NaN rebuilds, as the shape might differ.
bool SameBits(Vec2 a, Vec2 b) {
    // With ==, a NaN field would never match and the shape would be rebuilt at every call;
    // compared by bits, an unchanged NaN matches itself.
    return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
           std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y);
}

}  // namespace

PhysicsWorld* PhysicsWorld::Install(World& world) {
    // A second call must stop here, or a second hook would run two passes per frame.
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

// Unhooks the survivors so that none keeps a pointer to a dead service. A null physics_ also lets
// Register accept them again.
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
        // Both directions are written together, which keeps the table symmetric: separating 2 and
        // 5 clears bit 5 in touch_[2] and bit 2 in touch_[5]. FindPairs relies on this and tests
        // one direction only.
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
    // The reference is taken only after the possible growth above, since emplace_back may move all
    // the slots.
    Slot& s = slots_[slot];
    s.collider = c;
    s.object = c->gameObject();
    s.id = c->CreationId();
    s.shape = Shape2D{};
    c->physics_ = this;
    c->proxy_ = static_cast<int32_t>(slot);
    // Not live until the next pass gives it a shape.
    entries_.push_back(Entry{0, 0, 0, 0, slot});
    // Newcomers are appended out of x order; the count tells SortEntries when there are enough of
    // them to justify a full sort.
    ++entriesAdded_;
}

void PhysicsWorld::Unregister(Collider2D* c) {
    if (!c || c->physics_ != this || c->proxy_ < 0) return;
    uint32_t slot = static_cast<uint32_t>(c->proxy_);
    // The null collider left here is what Compact looks for, and it makes queries skip the slot at
    // once.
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
    // The place is emptied, not erased, so the slot_ numbers of the other bodies and the index
    // loop in RunPass stay valid until Compact closes the gap.
    bodies_[static_cast<size_t>(b->slot_)] = nullptr;
    bodiesDirty_ = true;
    b->physics_ = nullptr;
    b->slot_ = -1;
}

size_t PhysicsWorld::ColliderCount() const { return slots_.size() - freeSlots_.size() - releasedSlots_.size(); }

// The pass -----------------------------------------------------------------------------------

void PhysicsWorld::Compact() {
    if (needsCompact_) {
        // Entries go before their slots are released. If a slot were reused while an old entry
        // still named it, the new collider would be swept twice. Erasing keeps the remaining
        // order, so the list stays nearly sorted.
        std::erase_if(entries_, [this](const Entry& e) { return slots_[e.slot].collider == nullptr; });
        freeSlots_.insert(freeSlots_.end(), releasedSlots_.begin(), releasedSlots_.end());
        releasedSlots_.clear();
        needsCompact_ = false;
    }
    if (bodiesDirty_) {
        std::erase(bodies_, nullptr);
        // Closing gaps shifts the later bodies: from [A, null, C], C moves from 2 to 1 and its
        // slot_ must follow, or Unregister would clear the wrong place.
        for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->slot_ = static_cast<int32_t>(i);
        bodiesDirty_ = false;
    }
}

const Shape2D& PhysicsWorld::ShapeOf(const Slot& s) const {
    const Collider2D* c = s.collider;
    const Transform& t = s.object->transform();
    const uint64_t version = t.WorldVersion();
    const Vec2 offset = c->offset_;
    const Vec2 extent = c->ShapeExtent();
    // Whichever comes first after a change, a pass or a query, pays for the rebuild. A collider
    // type whose BuildShape reads a further field must reflect it in ShapeExtent, or the old shape
    // would be kept. The returned reference points into slots_, so it does not outlast a growth of
    // that vector.
    if (version != s.version || !SameBits(offset, s.offset) || !SameBits(extent, s.extent)) {
        s.shape = c->BuildShape(t.LocalToWorld());
        s.version = version;
        s.offset = offset;
        s.extent = extent;
    }
    return s.shape;
}

void PhysicsWorld::UpdateEntries() {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // Colliders in slot order (about creation order, so memory order), then the sweep entries
    // pick their bounds up: walking the colliders in x order would jump across the heap.
    bounds_.resize(slots_.size());
    for (size_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        Bounds& b = bounds_[i];
        // Each slot starts as not live, with an inverted y range; the early exits below simply
        // leave it that way.
        b = {0, 0, kInf, -kInf, 0, 0, 0};
        const Collider2D* c = s.collider;
        if (!c || !c->enabled() || c->IsDestroyed() || !s.object->activeInHierarchy() ||
            !ValidLayer(s.object->layer()))
            continue;
        const Shape2D& shape = ShapeOf(s);
        if (shape.kind == Shape2D::Kind::None) continue;
        const int layer = s.object->layer();
        b = {shape.minX, shape.maxX, shape.minY, shape.maxY, Layers::Mask(layer), touch_[layer], c->contactGroup_};
    }
    for (Entry& e : entries_) {
        const Bounds& b = bounds_[e.slot];
        // Written so that a NaN in either y bound fails the test and counts as not live.
        if (b.minY <= b.maxY) {
            e.minX = b.minX;
            e.maxX = b.maxX;
            e.minY = b.minY;
            e.maxY = b.maxY;
        } else {
            e.minY = kInf;
            e.maxY = -kInf;
            // minX is left alone so the entry keeps its place in the order, and a collider
            // switched off and on again on the spot needs no move.
            e.maxX = e.minX;
        }
    }
}

void PhysicsWorld::SortEntries() {
    auto less = [](const Entry& a, const Entry& b) { return a.minX < b.minX; };
    if (entriesAdded_ > kResortThreshold) {
        std::sort(entries_.begin(), entries_.end(), less);
    } else {
        // Most entries stay in place. Those out of order with a neighbour (a bullet back at its
        // muzzle, an enemy back at the end of its queue, one overtaking another) are taken out,
        // sorted and merged back: a block move per jumper cost more with a hundred of them.
        const size_t n = entries_.size();
        movers_.clear();
        size_t kept = 0;
        for (size_t i = 0; i < n; ++i) {
            const Entry& e = entries_[i];
            // An entry stays if it is not below the last one kept and not above its right
            // neighbour. For minX 1, 9, 3, 4 the 9 is taken out because 3 follows it, leaving 1,
            // 3, 4, and the merge puts 9 back at the end. Since kept never passes i, the
            // compaction in place overwrites nothing still to be read.
            const bool afterKept = kept == 0 || !(e.minX < entries_[kept - 1].minX);
            const bool beforeNext = i + 1 == n || !(entries_[i + 1].minX < e.minX);
            if (afterKept && beforeNext)
                entries_[kept++] = e;
            else
                movers_.push_back(e);
        }
        if (!movers_.empty()) {
            std::sort(movers_.begin(), movers_.end(), less);
            merged_.resize(n);
            // Both inputs are sorted by now, as std::merge requires, and its output may not
            // overlap them; hence the second buffer, which is then swapped in and reused.
            std::merge(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(kept), movers_.begin(),
                       movers_.end(), merged_.begin(), less);
            entries_.swap(merged_);
        }
    }
    entriesAdded_ = 0;
    // live_ inherits the x order of entries_, on which the early exit in FindPairs depends. Layer
    // bits and group are copied along so that the pair loop need not go back to bounds_.
    live_.clear();
    for (const Entry& e : entries_) {
        if (!(e.minY <= e.maxY)) continue;
        const Bounds& b = bounds_[e.slot];
        live_.push_back(BandEntry{e.minX, e.maxX, e.minY, e.maxY, e.slot, b.layerBit, b.touchMask, b.group});
    }
}

// Maps y to a band, clamped at both ends. With origin 0 and three bands over a height of 90, y 45
// gives 1.5 and so band 1, while y 90 gives 3 and is clamped to band 2. The result never falls as
// y rises, so a collider's bands form one unbroken run from BandOf(minY) to BandOf(maxY).
int PhysicsWorld::BandOf(float y) const {
    float b = (y - bandOrigin_) * bandScale_;
    int last = static_cast<int>(bandStart_.size()) - 2;
    if (!(b > 0)) return 0;
    return b >= static_cast<float>(last) ? last : static_cast<int>(b);
}

void PhysicsWorld::BuildBands() {
    const size_t n = live_.size();
    float lo = std::numeric_limits<float>::infinity(), hi = -lo;
    double heights = 0;
    for (const BandEntry& l : live_) {
        lo = std::min(lo, l.minY);
        hi = std::max(hi, l.maxY);
        heights += l.maxY - l.minY;
    }
    // About sqrt(n)/2 bands, enough to split lanes apart, but none much lower than the average
    // collider: a collider listed in many bands costs more than the bands save.
    int bands = 1;
    while (bands < 32 && bands * bands * 4 < static_cast<int>(n)) ++bands;
    const double meanHeight = n ? heights / static_cast<double>(n) : 0;
    // For 400 live colliders the loop stops at 10 bands. If they span 300 units with a mean height
    // of 40, this cuts the number to 300 / 60 = 5. The outer max keeps one band when the span is
    // less than one and a half mean heights.
    if (meanHeight > 0) bands = std::max(1, std::min(bands, static_cast<int>((hi - lo) / (1.5 * meanHeight))));
    bandOrigin_ = lo;
    // With no live collider lo is above hi, and with a flat set they are equal; either way the
    // scale is 0, which avoids the division and leaves a single band.
    bandScale_ = hi > lo ? static_cast<float>(bands) / (hi - lo) : 0;
    bandStart_.assign(static_cast<size_t>(bands) + 1, 0);
    // Counting sort by band keeps each band in x order.
    bandRange_.resize(n);
    for (size_t k = 0; k < n; ++k) {
        const BandEntry& sh = live_[k];
        const int b0 = BandOf(sh.minY), b1 = BandOf(sh.maxY);
        bandRange_[k] = {static_cast<uint16_t>(b0), static_cast<uint16_t>(b1)};
        // Counts are stored one place up so that the running sum below turns them into start
        // positions: two entries in band 0 and three in band 1 make 0, 2, 3 and then 0, 2, 5. The
        // last value is the total, counting a collider once for each band it reaches.
        for (int b = b0; b <= b1; ++b) ++bandStart_[static_cast<size_t>(b) + 1];
    }
    for (size_t b = 1; b < bandStart_.size(); ++b) bandStart_[b] += bandStart_[b - 1];
    bandEntries_.resize(bandStart_.back());
    std::vector<uint32_t>& fill = bandFill_;
    // A write cursor per band, copied so that advancing it leaves bandStart_ intact for FindPairs.
    fill.assign(bandStart_.begin(), bandStart_.end() - 1);
    for (size_t k = 0; k < n; ++k) {
        const BandEntry& be = live_[k];
        for (int b = bandRange_[k].first; b <= bandRange_[k].second; ++b) bandEntries_[fill[static_cast<size_t>(b)]++] = be;
    }
}

bool PhysicsWorld::TouchedLastPass(uint32_t loSlot, PairKey key) const {
    if (static_cast<size_t>(loSlot) + 1 >= lastStart_.size()) return false;  // a slot new since
    // Both numbers are compared, not just the higher one, because the slot may have passed to
    // another collider since. If collider 7 left slot 3 and collider 50 took it, the pairs filed
    // there still carry 7 and do not match.
    for (uint32_t k = lastStart_[loSlot], end = lastStart_[loSlot + 1]; k < end; ++k)
        if (lastPairs_[k].hi == key.hi && lastPairs_[k].lo == key.lo) return true;
    return false;
}

// Has to follow FindPairs, which compares against the table overwritten here, and to precede
// Dispatch, so that a handler calling IsTouching or running a pass of its own meets the pairs of
// this pass.
void PhysicsWorld::KeepPairs() {
    // A counting sort by slot.
    lastStart_.assign(slots_.size() + 1, 0);
    for (const FoundPair& f : found_) ++lastStart_[f.loSlot + 1];
    for (size_t i = 1; i < lastStart_.size(); ++i) lastStart_[i] += lastStart_[i - 1];
    lastPairs_.resize(found_.size());
    // bandFill_ is borrowed as the write cursor; BuildBands has finished with it by now.
    bandFill_.assign(lastStart_.begin(), lastStart_.end() - 1);
    for (const FoundPair& f : found_) lastPairs_[bandFill_[f.loSlot]++] = f.key;
}

void PhysicsWorld::FindPairs() {
    begins_.clear();
    found_.clear();
    touchingCount_ = 0;
    const BandEntry* e = bandEntries_.data();
    for (size_t band = 0; band + 1 < bandStart_.size(); ++band) {
        const size_t end = bandStart_[band + 1];
        for (size_t i = bandStart_[band]; i < end; ++i) {
            const BandEntry& a = e[i];
            // Entries in a band rise in minX, so the first one starting beyond a.maxX ends the
            // search for this collider.
            for (size_t j = i + 1; j < end && e[j].minX <= a.maxX; ++j) {
                const BandEntry& b = e[j];
                if (a.group != 0 && a.group == b.group) continue;  // cheapest test first: crowds
                if (b.maxY < a.minY || a.maxY < b.minY) continue;
                // Two colliders may share several bands, and without this test the pair would be
                // counted and reported in each. With bands 30 high from 0, y ranges 0 to 50 and 20
                // to 80 share bands 0 and 1; the common range starts at 20, so only band 0 goes
                // on.
                if (static_cast<size_t>(BandOf(std::max(a.minY, b.minY))) != band) continue;  // tested elsewhere
                if (!(a.touchMask & b.layerBit)) continue;
                const Slot& la = slots_[a.slot];
                const Slot& lb = slots_[b.slot];
                // The cached shapes are read directly, without ShapeOf, because UpdateEntries
                // refreshed those of the live colliders earlier in this pass.
                if (la.object == lb.object || !Shape2D::Overlap(la.shape, lb.shape)) continue;
                ++touchingCount_;
                // Which of the two comes first in x can change between passes. Ordering by
                // creation number gives the pair the same key each time, so it is recognised as
                // already touching.
                const bool aFirst = la.id < lb.id;
                const Slot& lo = aFirst ? la : lb;
                const Slot& hi = aFirst ? lb : la;
                const uint32_t loSlot = aFirst ? a.slot : b.slot;
                const PairKey key{lo.id, hi.id};
                found_.push_back({loSlot, key});
                // Pairs new since the last pass begin.
                if (!TouchedLastPass(loSlot, key)) begins_.push_back({lo.id, hi.id, lo.collider, hi.collider});
            }
        }
    }
}

void PhysicsWorld::RunPass() {
    Compact();
    const float dt = world_.time().DeltaTime();
    // Bodies move before any bounds are read, so contacts reflect their new positions. The index
    // and the null test let the loop survive bodies_ growing or losing a member while one
    // advances. Each call applies the frame's whole step, so running two passes in one frame moves
    // the bodies twice.
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody2D* b = bodies_[i];
        if (b && b->IsActiveAndEnabled()) b->Advance(dt);
    }
    UpdateEntries();
    SortEntries();
    BuildBands();
    FindPairs();
    KeepPairs();
    if (!begins_.empty()) Dispatch();
}

void PhysicsWorld::Dispatch() {
    // Pairs are found in band and x order, which shifts as things move; sorting makes the delivery
    // order depend on creation numbers alone.
    std::sort(begins_.begin(), begins_.end(),
              [](const Begin& x, const Begin& y) { return x.lo != y.lo ? x.lo < y.lo : x.hi < y.hi; });
    // Handlers may add colliders or run queries, never this list: take weak handles first, as
    // a handler may also destroy what a later event names.
    // A handler may run a pass of its own: the scratch is taken, not shared.
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> events;
    events.swap(events_);
    events.clear();
    for (const Begin& b : begins_) events.emplace_back(b.a, b.b);
    // The raw collider pointers are dropped before any handler runs; from here on only the weak
    // handles are used.
    begins_.clear();
    auto deliver = [](const Ref<Collider2D>& self, const Ref<Collider2D>& other) {
        Collider2D* s = self.Get();
        Collider2D* o = other.Get();
        // Tested anew for each direction, so what the first handler does to either collider can
        // still cancel the message going the other way.
        if (!s || !o || !s->IsActiveAndEnabled() || !o->IsActiveAndEnabled()) return;
        World::SendMessage(s->gameObject(), kContactMessage, o->gameObject());
    };
    for (auto& [a, b] : events) {
        deliver(a, b);
        deliver(b, a);
    }
    events.clear();
    // A nested dispatch may have left a buffer of its own in events_; the larger of the two is
    // kept for next time.
    if (events.capacity() > events_.capacity()) events_.swap(events);
}

bool PhysicsWorld::IsTouching(const Collider2D* a, const Collider2D* b) const {
    if (!a || !b || a == b) return false;
    const uint64_t x = a->CreationId(), y = b->CreationId();
    const Collider2D* lo = x < y ? a : b;
    // Built lowest number first, as FindPairs stores it, so the order of the arguments does not
    // matter.
    const PairKey key{std::min(x, y), std::max(x, y)};
    if (lo->physics_ == this && lo->proxy_ >= 0) return TouchedLastPass(static_cast<uint32_t>(lo->proxy_), key);
    // Removed since: look through every pair.
    for (const PairKey& k : lastPairs_)
        if (k.lo == key.lo && k.hi == key.hi) return true;
    return false;
}

// Queries ------------------------------------------------------------------------------------

bool PhysicsWorld::Visible(const Collider2D* c, uint32_t layerMask) const {
    // The null test is what skips free and released slots when queries walk slots_.
    return c && c->IsActiveAndEnabled() && (layerMask & Layers::Mask(c->gameObject()->layer())) != 0;
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float maxDistance,
                                                   uint32_t layerMask) const {
    std::vector<RaycastHit2D> hits;
    // The negated form turns away NaN as well as negative distances, while infinity passes.
    if (!(maxDistance >= 0)) return hits;
    float len = direction.Length();
    // Normalising makes distances world units whatever the length passed in: (3, 4) becomes (0.6,
    // 0.8), and a limit of 10 still means 10 units, not 50.
    Vec2 dir = len > 0 ? direction / len : Vec2{};
    for (const Slot& s : slots_) {
        if (!Visible(s.collider, layerMask)) continue;
        const Shape2D& shape = ShapeOf(s);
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
    // Slots are in no spatial order, so the nearest hit is known only once they have all been
    // tested.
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
        if (!ShapeOf(s).Contains(point)) continue;
        const GameObject& obj = *s.collider->gameObject();
        // The order is fetched once per hit and stored, so a custom callback is not run again
        // inside the sort's comparisons.
        int order = drawOrder_ ? drawOrder_(obj) : DefaultDrawOrder(obj);
        hits.push_back({s.collider, obj.transform().position().z, order});
    }
    // The later keys decide only on ties: two hits at z 0 with orders 3 and 5 put the 5 first,
    // however new the other object is.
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
    // A degenerate probe matches nothing, so the slots are not walked at all.
    if (probe.kind == Shape2D::Kind::None) return out;
    for (const Slot& s : slots_) {
        if (!Visible(s.collider, layerMask)) continue;
        if (Shape2D::Overlap(probe, ShapeOf(s))) out.push_back(s.collider);
    }
    // Slots are reused, so walking them does not give creation order; a young collider may sit in
    // an early slot.
    std::sort(out.begin(), out.end(),
              [](const Collider2D* x, const Collider2D* y) { return x->CreationId() < y->CreationId(); });
    return out;
}

void PhysicsWorld::SetDrawOrderFn(DrawOrderFn fn) { drawOrder_ = std::move(fn); }

}  // namespace kv
