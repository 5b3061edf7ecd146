#pragma once
// The physics service: exact overlap reports, queries and free bodies. Never a collision
// solver.
//
// Install: PhysicsWorld::Install(world) adds the service and its pass in Phase::Physics (after
// the timers). Colliders and bodies attached before or after join it; without it they are
// inert. The pass is skipped while the effective time scale is 0.
//
// A pass: free bodies move (Rigidbody2D), every live collider (enabled, object active in the
// hierarchy) takes its exact world shape, a sweep-and-prune over x (run per horizontal band,
// as lanes share x) finds overlapping pairs, and pairs that did not overlap at the previous
// pass begin contact. A pair also begins when a
// collider was enabled or its object activated while overlapping, or when a layer change lets
// two layers touch; it begins again only after it stopped overlapping, so rescaling, moving or
// re-shaping an overlapping pair never re-fires it. Colliders on the same object never pair.
//
// Contact messages: the begins of a pass are queued, sorted by the lower collider creation
// number of the pair, then the higher, and delivered as
//   World::SendMessage(obj, "OnTriggerEnter2D", otherObj)       (kContactMessage)
// first to the lower collider's object, then to the other's. A delivery is dropped when either
// collider was removed or disabled, or its object destroyed or deactivated, earlier in the same
// dispatch: a bullet that destroys itself on its first hit hits only that enemy.
//
// Contact groups: two colliders of the same non-zero group never pair.
//
// Layers: a symmetric layer-vs-layer table (default: every layer touches every layer). The
// object's layer is read at every pass, so changing it refilters its pairs.
//
// Queries see the current transforms and flags (not the last pass), include triggers and skip
// inactive objects, disabled colliders and degenerate shapes.
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/raycast_hit2d.hpp"
#include "engine/physics/shape2d.hpp"

namespace kv {

class World;
class GameObject;
class Collider2D;
class Rigidbody2D;

class PhysicsWorld {
public:
    static constexpr const char* kContactMessage = "OnTriggerEnter2D";
    static constexpr uint32_t kAllLayers = 0xffffffffu;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Adds the service and the Physics phase hook (once per world); returns the service.
    static PhysicsWorld* Install(World& world);

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Layer table ----------------------------------------------------------------------
    void SetLayersTouch(int a, int b, bool touch);
    bool LayersTouch(int a, int b) const;
    // Every layer touches every layer again.
    void ResetLayerTable();

    // The pass ---------------------------------------------------------------------------
    // One pass now, with the frame's scaled step for bodies. The phase hook calls it once per
    // logic frame unless the time scale is 0.
    void RunPass();
    // Whether the pair overlapped at the last pass.
    bool IsTouching(const Collider2D* a, const Collider2D* b) const;
    // Overlapping pairs at the last pass.
    size_t ContactCount() const { return touchingCount_; }
    size_t ColliderCount() const;

    // Queries ----------------------------------------------------------------------------
    // Every collider the ray enters within maxDistance, nearest first (ties: older first). A
    // collider containing the origin is reported at distance 0. `direction` need not be unit
    // length; a zero direction reports only the colliders containing the origin.
    std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float maxDistance = kInfinity,
                                         uint32_t layerMask = kAllLayers) const;
    std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float maxDistance = kInfinity,
                                        uint32_t layerMask = kAllLayers) const;
    // Every collider containing the world point, top-most first: higher world z, then higher
    // draw order, then the newer object (then the newer collider).
    std::vector<Collider2D*> OverlapPointAll(Vec2 point, uint32_t layerMask = kAllLayers) const;
    Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = kAllLayers) const;
    // Every collider touching the world circle, oldest first.
    std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, uint32_t layerMask = kAllLayers) const;

    // Draw order used by point queries; empty restores the default (the object's
    // SpriteRenderer sorting order, else 0).
    using DrawOrderFn = std::function<int(const GameObject&)>;
    void SetDrawOrderFn(DrawOrderFn fn);

    // Registration (called by colliders and bodies) ---------------------------------------
    void Register(Collider2D* c);
    void Unregister(Collider2D* c);
    void Register(Rigidbody2D* b);
    void Unregister(Rigidbody2D* b);

private:
    // The shape is kept with what it was built from (the transform's world version, the
    // collider's offset and size) and rebuilt only when one of them changed; passes and
    // queries share it.
    struct Slot {
        Collider2D* collider = nullptr;
        const GameObject* object = nullptr;
        uint64_t id = 0;
        mutable uint64_t version = 0;  // 0: never built
        mutable Vec2 offset, extent;
        mutable Shape2D shape;
    };
    // Sweep entry, kept sorted by minX across passes (nearly sorted from frame to frame). An
    // entry that is not live keeps its last minX as its sort key and an empty y range.
    struct Entry {
        float minX, maxX, minY, maxY;
        uint32_t slot;
    };
    // Bounds of each slot this pass (minY > maxY: not live) and its layer's bits.
    struct Bounds {
        float minX, maxX, minY, maxY;
        uint32_t layerBit, touchMask;
        int32_t group;
    };
    // A live collider this pass. Listed in x order, then band after band: the sweep runs per
    // horizontal band (lanes share x, not y): a collider is listed, still in x order, in every
    // band its bounds reach, and a pair is tested only in the band holding the lower edge of
    // their common y range. The narrow phase reads the shape from the slot.
    struct BandEntry {
        float minX, maxX, minY, maxY;
        uint32_t slot;
        uint32_t layerBit, touchMask;
        int32_t group;
    };
    struct Begin {
        uint64_t lo, hi;
        Collider2D* a;  // the lower creation number
        Collider2D* b;
    };

    // The collider's shape for its current transform and fields.
    const Shape2D& ShapeOf(const Slot& s) const;

    void Compact();
    void UpdateEntries();
    void SortEntries();
    void BuildBands();
    void FindPairs();
    int BandOf(float y) const;
    void Dispatch();
    bool Visible(const Collider2D* c, uint32_t layerMask) const;

    World& world_;
    uint32_t touch_[32];

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;     // reusable now
    std::vector<uint32_t> releasedSlots_;  // reusable after the next compaction
    std::vector<Entry> entries_;
    std::vector<Entry> movers_, merged_;  // scratch of the sort
    std::vector<Bounds> bounds_;  // by slot
    std::vector<BandEntry> live_;  // in x order
    std::vector<BandEntry> bandEntries_;  // band after band
    std::vector<uint32_t> bandStart_;     // first entry of each band, then the end
    std::vector<uint32_t> bandFill_;      // scratch
    std::vector<std::pair<uint16_t, uint16_t>> bandRange_;  // scratch: bands of each live entry
    float bandOrigin_ = 0, bandScale_ = 0;
    size_t entriesAdded_ = 0;
    bool needsCompact_ = false;

    // The pairs overlapping at the last pass, grouped by the slot of their older collider (a
    // pass finds a pair's earlier state among a handful of neighbours, in a table small
    // enough to stay in cache), and the pairs of this pass as they are found.
    struct PairKey {
        uint64_t lo, hi;  // creation numbers, lo < hi
    };
    struct FoundPair {
        uint32_t loSlot;
        PairKey key;
    };
    bool TouchedLastPass(uint32_t loSlot, PairKey key) const;
    void KeepPairs();
    std::vector<uint32_t> lastStart_;  // by slot, then the end
    std::vector<PairKey> lastPairs_;
    std::vector<FoundPair> found_;
    size_t touchingCount_ = 0;
    std::vector<Begin> begins_;  // this pass, then sorted for delivery
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> events_;  // scratch of Dispatch

    std::vector<Rigidbody2D*> bodies_;
    bool bodiesDirty_ = false;

    DrawOrderFn drawOrder_;
};

}  // namespace kv
