/*
 * Keeps two separate records of the battlefield: which object occupies each build position, and
 * which characters stand in each lane. SetLane creates the entries of both, with lanes and
 * positions numbered from 1, so it has to run before anything is placed or queried. Changing one
 * record does not change the other, so a unit that belongs in both must be entered in and removed
 * from each. Entries are weak references that read as null once their object is destroyed, and the
 * queries by tag pass over those.
 */
#include "battle/lane_controller.hpp"

#include <algorithm>

#include "battle/build_position.hpp"
#include "battle/level_data_controller.hpp"
#include "core/master.hpp"
#include "core/touch_controller.hpp"
#include "engine/core/log.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/grid.hpp"

KV_REGISTER_TYPE(LaneController, kv::Behaviour) {
    t.Field("unitsPositionRoot", &LaneController::unitsPositionRoot)
        .Field("maxLane", &LaneController::maxLane);
}

namespace {

const kv::Color kColorUnderPointer{0, 1, 1, 1};
const kv::Color kColorOther{1, 1, 1, 1};

std::string LevelName() {
    if (const LevelDataController* levels = Master::LevelData.Get())
        return "level " + std::to_string(levels->currentLevel);
    return "level unknown";
}

// Called after children have been added, since a grid can only arrange what it already holds.
// Objects without a grid, such as the bare fallback lanes, are left as they are.
void RelayGrid(kv::GameObject* obj) {
    if (!obj) return;
    if (auto* grid = obj->GetComponent<kv::Grid>()) grid->Reposition();
}

}  // namespace

void LaneController::Awake() {
    Master::Lane.SetIfEmpty(this);
}

// Layout ---------------------------------------------------------------------------------------

kv::GameObject* LaneController::CreateLane(int lane, kv::GameObject* root) {
    kv::GameObject* laneObject = nullptr;
    if (ObjectTemplate pf = Master::LoadTemplate(kLaneTemplate)) laneObject = pf.Instantiate(root, &world());
    if (!laneObject) {
        kv::Log::WarningOnce("LaneController lane template",
                             std::string("LaneController: no template \"Prefabs/") + kLaneTemplate +
                                 "\"; lanes are laid out as bare objects");
        laneObject = world().CreateObject("", root);
    }
    // Naming happens after both paths, so a lane from the template and a bare one can be found by
    // the same name.
    laneObject->SetName(kLaneNamePrefix + std::to_string(lane));
    return laneObject;
}

kv::GameObject* LaneController::CreatePosition(kv::GameObject* laneObject) {
    kv::GameObject* position = nullptr;
    if (ObjectTemplate pf = Master::LoadTemplate(kPositionTemplate))
        position = pf.Instantiate(laneObject, &world());
    if (!position) {
        kv::Log::WarningOnce("LaneController position template",
                             std::string("LaneController: no template \"Prefabs/") + kPositionTemplate +
                                 "\"; build positions are laid out as bare objects");
        position = world().CreateObject("Position", laneObject);
        // Only the bare object is tagged here; one made from the template keeps the tag it came
        // with.
        position->SetTag(kUnitPositionTag);
    }
    return position;
}

// Lays out lanes 1 to laneCount with the same number of positions in each: SetLane(5, 9) adds 5
// lanes and 45 position entries, all free.
void LaneController::SetLane(int laneCount, int maxPositionInLane) {
    kv::GameObject* root = unitsPositionRoot.Get();
    for (int L = 1; L <= laneCount; ++L) {
        listLanes[L];  // an empty list (an existing one is kept)
        kv::GameObject* laneObject = CreateLane(L, root);
        RelayGrid(root);
        positionOfLane[L] = laneObject;
        auto& positions = positionsInLane[L];
        for (int P = 1; P <= maxPositionInLane; ++P) {
            kv::GameObject* position = CreatePosition(laneObject);
            listUnitAtPosition.push_back({position, {}});
            positions[P] = position;
            // Positions start hidden; ShowUnitPositionsAvailable reveals the free ones.
            position->SetActive(false);
            BuildPosition* build = position->GetComponent<BuildPosition>();
            // The template may already carry the component. Adding it only when absent avoids a
            // second one and gives the bare object a place to store its lane.
            if (!build) build = position->AddComponent<BuildPosition>();
            build->lane = L;
        }
        RelayGrid(laneObject);
    }
    // Holds the highest lane number laid out so far: a call with 5 followed by one with 3 leaves
    // 5, so the search over all lanes still reaches lanes 4 and 5.
    numberOfLanes_ = std::max(numberOfLanes_, laneCount);
}

// Occupants ------------------------------------------------------------------------------------

LaneController::PositionEntry* LaneController::FindEntry(kv::GameObject* position) {
    // A destroyed position also reads as null, so without this check a null argument could match
    // its entry.
    if (!position) return nullptr;
    for (auto& e : listUnitAtPosition)
        if (e.position.Get() == position) return &e;
    return nullptr;
}

const LaneController::PositionEntry* LaneController::FindEntry(kv::GameObject* position) const {
    // Shares the one search loop. The cast is harmless because that loop changes nothing and the
    // result is handed back as const.
    return const_cast<LaneController*>(this)->FindEntry(position);
}

void LaneController::SetUnitAtPosition(kv::GameObject* position, kv::GameObject* unit) {
    PositionEntry* e = FindEntry(position);
    if (!e) {
        kv::Log::Warning("LaneController: " + LevelName() + ": \"" + (position ? position->name() : "none") +
                         "\" is not a build position; nothing is placed on it");
        return;
    }
    // Replaces whatever occupant was recorded, without a check; a caller that must not overwrite
    // asks GetUnitAtPosition first.
    e->occupant = unit;
}

void LaneController::RemoveUnitAtPosition(kv::GameObject* position) {
    if (PositionEntry* e = FindEntry(position)) e->occupant = nullptr;
}

// For callers that know the occupant but not its position. The search stops at the first match, so
// it relies on an object occupying one position at a time.
void LaneController::RemoveObjectAtPosition(kv::GameObject* obj) {
    // Free positions hold a null occupant, so a null argument would otherwise match the first of
    // them.
    if (!obj) return;
    for (auto& e : listUnitAtPosition)
        if (e.occupant.Get() == obj) {
            e.occupant = nullptr;
            return;
        }
}

kv::GameObject* LaneController::GetUnitAtPosition(kv::GameObject* position) const {
    const PositionEntry* e = FindEntry(position);
    // Null has three causes: the position is unknown, it is free, or its occupant has been
    // destroyed.
    return e ? e->occupant.Get() : nullptr;
}

void LaneController::ShowUnitPositionsAvailable() {
    for (auto& e : listUnitAtPosition) {
        kv::GameObject* position = e.position.Get();
        if (!position) continue;
        position->SetActive(true);
        // An occupant destroyed without being removed leaves its position free.
        if (e.occupant.Get()) position->SetActive(false);
    }
}

void LaneController::HideUnitPosition() {
    for (auto& e : listUnitAtPosition)
        if (kv::GameObject* position = e.position.Get()) position->SetActive(false);
}

void LaneController::ChangeColorPosition() {
    TouchController* touch = Master::Touch.Get();
    if (!touch) return;
    for (const auto& under : touch->listObjectsAtMousePosition) {
        kv::GameObject* obj = under.Get();
        if (!obj) continue;
        for (auto& e : listUnitAtPosition) {
            kv::GameObject* position = e.position.Get();
            if (!position) continue;
            // The tint goes on the icon child, not on the position itself; a position without that
            // child or its sprite is passed over.
            kv::GameObject* icon = position->FindChild(kIconName);
            kv::SpriteRenderer* sprite = icon ? icon->GetComponent<kv::SpriteRenderer>() : nullptr;
            if (sprite) sprite->SetColor(position == obj ? kColorUnderPointer : kColorOther);
        }
    }
}

// Lane lists -----------------------------------------------------------------------------------

LaneController::ObjectList* LaneController::LaneList(int lane, std::string_view operation) {
    // Uses find because operator[] would silently create the missing lane and hide the mistake.
    auto it = listLanes.find(lane);
    if (it != listLanes.end()) return &it->second;
    const std::string message = "LaneController: " + LevelName() + ": lane " + std::to_string(lane) +
                                " is not laid out; " + std::string(operation) + " is skipped";
    // The text doubles as the key, so each combination of level, lane and operation is reported
    // once, even when the call repeats every frame.
    kv::Log::WarningOnce(message, message);
    return nullptr;
}

void LaneController::AppendLiveByTag(const ObjectList& list, std::string_view tag,
                                     std::vector<kv::GameObject*>& out) {
    // Matches are appended and out is not cleared, which lets GetCharactersAtAllLaneByTag gather
    // several lanes into one vector.
    for (const auto& entry : list)
        if (kv::GameObject* obj = entry.Get())
            if (obj->tag() == tag) out.push_back(obj);
}

bool LaneController::HasLiveByTag(const ObjectList& list, std::string_view tag) {
    for (const auto& entry : list)
        if (kv::GameObject* obj = entry.Get())
            if (obj->tag() == tag) return true;
    return false;
}

void LaneController::SetCharacterAtLane(kv::GameObject* character, int lane) {
    if (!character) return;
    // There is no check for duplicates: a character entered twice is listed twice and needs two
    // removals.
    if (ObjectList* list = LaneList(lane, "SetCharacterAtLane(\"" + character->name() + "\")"))
        list->push_back(character);
}

void LaneController::RemoveCharacterAtLane(int lane, kv::GameObject* obj) {
    ObjectList* list = LaneList(lane, "RemoveCharacterAtLane");
    if (!list || !obj) return;
    auto it = std::find_if(list->begin(), list->end(),
                           [obj](const kv::Ref<kv::GameObject>& r) { return r.Get() == obj; });
    // Erasing shifts the later entries and invalidates iterators into the list. Code that removes
    // while looping should walk the copy from GetCharactersInLaneByTag, as
    // GameplayController::InstantWin does.
    if (it != list->end()) list->erase(it);
}

const LaneController::ObjectList& LaneController::GetCharactersInLane(int lane) {
    // Static, so the returned reference stays valid when the lane does not exist.
    static const ObjectList kEmpty;
    // This is the live list, not a copy: it changes with later calls and can contain references to
    // destroyed objects, so callers must check each entry.
    if (ObjectList* list = LaneList(lane, "GetCharactersInLane")) return *list;
    return kEmpty;
}

std::vector<kv::GameObject*> LaneController::GetCharactersInLaneByTag(int lane, std::string_view tag) {
    std::vector<kv::GameObject*> out;
    if (ObjectList* list = LaneList(lane, "GetCharactersInLaneByTag")) AppendLiveByTag(*list, tag, out);
    return out;
}

std::vector<kv::GameObject*> LaneController::GetCharactersAtAllLaneByTag(std::string_view tag) const {
    std::vector<kv::GameObject*> out;
    for (int L = 1; L <= maxLane; ++L) {
        // Looks the lane up directly instead of through LaneList, so a number up to maxLane that
        // was not laid out is skipped without a warning. Results come in ascending lane order.
        auto it = listLanes.find(L);
        if (it != listLanes.end()) AppendLiveByTag(it->second, tag, out);
    }
    return out;
}

bool LaneController::isExistCharacterByTagInLane(int lane, std::string_view tag) {
    ObjectList* list = LaneList(lane, "isExistCharacterByTagInLane");
    // A lane that is not laid out counts as having no such character.
    return list && HasLiveByTag(*list, tag);
}

bool LaneController::isExistCharacterByTagInAllLane(std::string_view tag) const {
    // GameplayController::CheckLevelComplete calls this with the enemy tag, so one living enemy
    // still listed in a lane keeps the battle from being won. The search ends at the first match
    // and builds no vector.
    for (int L = 1; L <= numberOfLanes_; ++L) {
        auto it = listLanes.find(L);
        if (it != listLanes.end() && HasLiveByTag(it->second, tag)) return true;
    }
    return false;
}
