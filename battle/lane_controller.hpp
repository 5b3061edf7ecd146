#pragma once
// The battlefield grid of the level being played: lanes numbered from 1, each with a row of
// build positions numbered from 1, and two registers: what stands on each build position, and
// which characters (units, enemies, scientists) are in each lane, in order of arrival.
// Registered in Master::Lane (battle scene).
//
// Lane lists may hold objects destroyed since they were added: every query skips those (and
// empty entries), but they stay in the list until removed. A lane that was never laid out has
// no list: the walk over lanes 1..maxLane treats it as empty; a single-lane operation on it
// warns, naming the level, and does nothing (answers with an empty list or false).
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/scene/behaviour.hpp"

namespace kv {
class GameObject;
}  // namespace kv

class LaneController : public kv::Behaviour {
    KV_COMPONENT(LaneController)
  public:
    static constexpr const char* kLaneTemplate = "UnitPosition/Lane";
    static constexpr const char* kPositionTemplate = "UnitPosition/Position";
    static constexpr const char* kLaneNamePrefix = "Lane_";
    static constexpr const char* kIconName = "Icon";
    static constexpr const char* kUnitTag = "Unit";
    static constexpr const char* kEnemyTag = "Enemy";
    static constexpr const char* kUnitPositionTag = "UnitPosition";
    static constexpr int kDefaultMaxLane = 3;

    using ObjectList = std::vector<kv::Ref<kv::GameObject>>;
    // One key of listUnitAtPosition: a build position and its occupant (empty: free).
    struct PositionEntry {
        kv::Ref<kv::GameObject> position;
        kv::Ref<kv::GameObject> occupant;
    };

    // Settings -----------------------------------------------------------------------------
    kv::Ref<kv::GameObject> unitsPositionRoot;
    int maxLane = kDefaultMaxLane;

    // Registers ----------------------------------------------------------------------------
    std::map<int, kv::Ref<kv::GameObject>> positionOfLane;
    std::map<int, std::map<int, kv::Ref<kv::GameObject>>> positionsInLane;
    std::map<int, ObjectList> listLanes;
    // Every build position of the level, in creation order.
    std::vector<PositionEntry> listUnitAtPosition;

    // Lays out lanes 1..maxLane with positions 1..maxPositionInLane each, under
    // unitsPositionRoot (none: as scene roots). Does not change the maxLane setting.
    void SetLane(int maxLane, int maxPositionInLane);

    // Occupants. A position that is not a build position of the level is left alone (warning).
    void SetUnitAtPosition(kv::GameObject* position, kv::GameObject* unit);
    void RemoveUnitAtPosition(kv::GameObject* position);
    // Clears the first position, in creation order, whose occupant is obj.
    void RemoveObjectAtPosition(kv::GameObject* obj);
    // The occupant of a build position; null when free or not a build position.
    kv::GameObject* GetUnitAtPosition(kv::GameObject* position) const;

    // Shows every free position and hides every occupied one.
    void ShowUnitPositionsAvailable();
    void HideUnitPosition();
    // Tints the "Icon" sprite of the position under the pointer cyan and every other white; the
    // last object of the touch dispatcher's list decides. No dispatcher or nothing under the
    // pointer: the colours stay.
    void ChangeColorPosition();

    // Lane lists.
    void SetCharacterAtLane(kv::GameObject* character, int lane);
    void RemoveCharacterAtLane(int lane, kv::GameObject* obj);
    // The lane's own list; an empty one for a lane not laid out.
    const ObjectList& GetCharactersInLane(int lane);
    std::vector<kv::GameObject*> GetCharactersInLaneByTag(int lane, std::string_view tag);
    // Lanes 1..maxLane, lane by lane.
    std::vector<kv::GameObject*> GetCharactersAtAllLaneByTag(std::string_view tag) const;
    bool isExistCharacterByTagInLane(int lane, std::string_view tag);
    // Lanes 1..the number of lanes of the level being played (the lanes SetLane laid out).
    bool isExistCharacterByTagInAllLane(std::string_view tag) const;

    // The number of lanes the last SetLane laid out (0 before).
    int NumberOfLanes() const { return numberOfLanes_; }

    void Awake() override;

  private:
    PositionEntry* FindEntry(kv::GameObject* position);
    const PositionEntry* FindEntry(kv::GameObject* position) const;
    // The lane's list, or null (with a warning naming `operation` and the level).
    ObjectList* LaneList(int lane, std::string_view operation);
    static void AppendLiveByTag(const ObjectList& list, std::string_view tag,
                                std::vector<kv::GameObject*>& out);
    static bool HasLiveByTag(const ObjectList& list, std::string_view tag);
    kv::GameObject* CreateLane(int lane, kv::GameObject* root);
    kv::GameObject* CreatePosition(kv::GameObject* laneObject);

    int numberOfLanes_ = 0;
};
