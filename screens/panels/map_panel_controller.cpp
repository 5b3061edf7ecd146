/*
 * Rebuilds the map's level buttons on opening, keeps the scrolling strip within its range and,
 * during the first-battle lesson, holds the pointer on the first level's button. OnOpen calls
 * SetLevelButton first, because the pointer's offset is measured from the button made there.
 * followsLessonArrow_ then hands the job to LateUpdate, which moves the pointer and drops the flag
 * when the lesson goes on. Update clamps the strip whether or not a lesson runs. A content check
 * compares the slots in the menu scene with the level catalogue.
 */
#include "screens/panels/map_panel_controller.hpp"

#include <charconv>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "battle/level_data_collection.hpp"
#include "battle/level_data_controller.hpp"
#include "core/master.hpp"
#include "engine/content/content_check.hpp"
#include "engine/core/log.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/xml/xml_document.hpp"
#include "engine/xml/xml_element.hpp"
#include "screens/panels/level_button.hpp"
#include "screens/tutorial_controller.hpp"

KV_REGISTER_TYPE(MapPanelController, kv::Behaviour) {
    t.Field("levelButtons", &MapPanelController::levelButtons)
        .Field("levelSelectPanel", &MapPanelController::levelSelectPanel)
        .Method("OnOpen", &MapPanelController::OnOpen)
        .Method("SetLevelButton", &MapPanelController::SetLevelButton);
}

namespace {

// The first-battle lesson's step that points at the first level.
constexpr int kTutorialMapStep = 1;
// The slot's name as a level number; 0 when it is not one.
int SlotLevel(std::string_view name) {
    // The whole name must be digits: "12" gives 12, while "12a", an empty name or a number too big
    // for int gives 0. A name like "-3" does give -3, so SetLevelButton skips everything below 1.
    int n = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    return ec == std::errc() && end == name.data() + name.size() ? n : 0;
}

// Depth first, the first element <Object name="...">.
kv::XmlElement FindObject(const kv::XmlElement& from, std::string_view name) {
    // An element is tested before its own descendants. The empty element returned at the end
    // converts to false, which is how the recursion and the caller recognise a miss.
    for (const kv::XmlElement& child : from.Children()) {
        if (child.name() == "Object" && child.AttributeOr("name", "") == name) return child;
        if (kv::XmlElement found = FindObject(child, name)) return found;
    }
    return {};
}

// A level of the catalogue without a slot on the map could never be chosen: the start-up check
// (and --check-content) names each one.
const bool kMapSlotCheck = [] {
    kv::ContentCheck::AddCheck([](const kv::Resources& resources, std::vector<kv::SourceError>& faults) {
        kv::SourceError error;
        const std::optional<LevelDataCollection> levels = LevelDataCollection::Load(resources, &error);
        const std::optional<kv::Resources::File> menu =
            resources.Find(MapPanelController::kMenuScenePath, kv::Resources::kTextExtensions);
        if (!levels || !menu) return;  // the catalogue's own check reports a bad catalogue
        auto doc = kv::XmlDocument::Load(menu->fullPath, &error);
        if (!doc) return;  // scene faults are reported by the scene check
        const kv::XmlElement slots = FindObject(doc->Root(), MapPanelController::kLevelButtonsName);
        // Names that are not numbers enter the set as 0, which the loop from 1 never asks for.
        std::set<int> present;
        if (slots)
            for (const kv::XmlElement& slot : slots.Children("Object"))
                present.insert(SlotLevel(slot.AttributeOr("name", "")));
        const int total = static_cast<int>(levels->ListLevelData.size());
        for (int level = 1; level <= total; ++level)
            if (!present.count(level))
                faults.push_back(kv::SourceError{menu->fullPath, slots ? slots.line() : 0,
                                                 "the map has no slot for level " + std::to_string(level)});
    });
    return true;
}();
}  // namespace

// References that are already set, for instance through the registered fields, are kept; the
// lookup by name fills only the empty ones.
void MapPanelController::Awake() {
    kv::GameObject* self = gameObject();
    if (!levelButtons) levelButtons = Master::GetChildByName(self, kLevelButtonsName);
    if (!levelSelectPanel) levelSelectPanel = Master::GetChildByName(self, kLevelSelectName);
    if (!levelButtons) kv::Log::Warning("MapPanelController: no \"" + std::string(kLevelButtonsName) + "\" below " + self->name());
    if (!levelSelectPanel) kv::Log::Warning("MapPanelController: no \"" + std::string(kLevelSelectName) + "\" below " + self->name());
}

void MapPanelController::OnOpen() {
    SetLevelButton();
    // Cleared before the early returns, so a visit outside the lesson leaves the pointer alone.
    followsLessonArrow_ = false;
    // The first-battle lesson: from the headquarters' map button to the first level's button.
    TutorialController* tutorial = Master::Tutorial.Get();
    if (!tutorial || !tutorial->CheckAndContinueNextStepTutorial(
                         TutorialController::TutorialsIndex::BuildUnitInGameplay, kTutorialMapStep))
        return;
    // The content places the pointer for the strip at its start; the strip may stand elsewhere
    // (dragged on an earlier visit), so the offset is taken from where the button would be then.
    kv::GameObject* arrow = tutorial->GetArrow();
    kv::GameObject* button = FirstLevelButton();
    kv::GameObject* strip = levelSelectPanel.Get();
    if (!arrow || !button || !strip) return;
    // The strip's start is taken to be its parent's origin. If the strip stands 2 to the left,
    // shift.x is -2; a button now at x 1 has its home at 3, and a pointer placed at 3.5 gets the
    // offset 0.5. LateUpdate then puts it at 1.5, beside the button as it stands now.
    kv::Vec3 shift = strip->transform().position();
    if (kv::GameObject* parent = strip->parent()) shift = shift - parent->transform().TransformPoint({0, 0, 0});
    const kv::Vec3 home = button->transform().position() - shift;
    lessonArrowOffset_ = arrow->transform().position() - home;
    followsLessonArrow_ = true;
    // Applied at once, so the pointer does not wait at the content's position for the next pass.
    LateUpdate();
}

// The button is a child of its slot, so the lookup has to reach deeper than the direct children of
// levelButtons. It finds nothing until SetLevelButton has named the button.
kv::GameObject* MapPanelController::FirstLevelButton() const {
    kv::GameObject* slots = levelButtons.Get();
    return slots ? Master::GetChildByName(slots, std::string(kButtonPrefix) + "1") : nullptr;
}

void MapPanelController::LateUpdate() {
    if (!followsLessonArrow_) return;
    const TutorialController* tutorial = Master::Tutorial.Get();
    // Once the lesson or its step has changed, following stops until another OnOpen starts it.
    if (!tutorial || !tutorial->IsDoing(TutorialController::TutorialsIndex::BuildUnitInGameplay) ||
        tutorial->currentStepIndex != kTutorialMapStep) {
        followsLessonArrow_ = false;
        return;
    }
    kv::GameObject* arrow = tutorial->GetArrow();
    const kv::GameObject* button = FirstLevelButton();
    // A missing pointer or button only skips this pass; the flag stays set and following resumes
    // when both are back.
    if (!arrow || !button) return;
    const kv::Vec3 at = button->transform().position();
    const kv::Vec3 z = arrow->transform().position();
    // Only x and y follow the button; the pointer keeps its own z and with it its depth.
    arrow->transform().SetPosition({at.x + lessonArrowOffset_.x, at.y + lessonArrowOffset_.y, z.z});
    // The pointer is hidden while the button is scrolled out of view, so it never points at an
    // empty spot.
    arrow->SetActive(kv::Panel::IsPointVisible(button, at.xy()));
}

void MapPanelController::SetLevelButton() {
    kv::GameObject* slots = levelButtons.Get();
    if (!slots) return;
    int lastLevel = 0;
    int lastLevelHard = 0;
    bool hardUnlocked = false;
    if (const LevelDataController* levels = Master::LevelData.Get()) {
        lastLevel = levels->lastLevel;
        lastLevelHard = levels->lastLevelHard();
        hardUnlocked = levels->isUnlockedHardLevel;
    }
    // With lastLevel 7 this is 8; once hard mode is unlocked, lastLevelHard 3 makes it 4, whatever
    // lastLevel is.
    const int nextLevel = (hardUnlocked ? lastLevelHard : lastLevel) + 1;
    const ObjectTemplate buttonTemplate = Master::LoadTemplate(kLevelButtonTemplate);

    float targetX = 0.0f;
    // The slots are copied: destroying a button changes no slot list, but stay safe.
    const std::vector<kv::GameObject*> children = slots->children();
    for (kv::GameObject* slot : children) {
        // A slot carries one button, left by the previous call, so removing the first child is
        // enough. This happens before the name is tested, so a slot whose name is no level number
        // loses its first child too.
        if (!slot->children().empty()) world().Destroy(slot->children().front());
        const int n = SlotLevel(slot->name());
        if (n <= 0) continue;
        if (kv::GameObject* button = buttonTemplate.Instantiate(slot, &world())) {
            button->SetName(kButtonPrefix + std::to_string(n));
            if (LevelButton* b = button->GetComponent<LevelButton>()) b->SetAttribute(n);
        }
        // When no slot has this number, as after the last level, targetX stays 0 and the strip
        // springs back to its start.
        if (n == nextLevel) targetX = slot->transform().localPosition().x;
    }

    const int completed = hardUnlocked ? lastLevelHard : lastLevel;
    if (completed < kAutoScrollFromLevel) return;
    kv::GameObject* strip = levelSelectPanel.Get();
    if (!strip) return;
    // The strip moves against the slot: a slot at x 900 sends it to -900. A target beyond kMinX is
    // cut short by Update, which also stops the spring.
    if (kv::ScrollView* view = strip->GetComponent<kv::ScrollView>()) view->SpringTo(kv::Vec3(-targetX, 0, 0), kSpringStrength);
}

// The strip may stand anywhere from kMinX to 0, and inside that range nothing is touched. Outside
// it, x goes to the nearer end and y and z are reset to 0.
void MapPanelController::Update() {
    kv::GameObject* strip = levelSelectPanel.Get();
    if (!strip) return;
    const kv::Vec3 p = strip->transform().localPosition();
    float clampedX = 0.0f;
    if (p.x > 0.0f) {
        clampedX = 0.0f;
    } else if (p.x < kMinX) {
        clampedX = kMinX;
    } else {
        return;
    }
    strip->transform().SetLocalPosition(kv::Vec3(clampedX, 0, 0));
    // A spring left running would pull the strip out of range again.
    if (kv::ScrollView* view = strip->GetComponent<kv::ScrollView>()) view->StopSpring();
    // The clip offset runs opposite to the strip, so the visible window stays still while the
    // content moves: at kMinX the offset is -kMinX.
    if (kv::Panel* panel = strip->GetComponent<kv::Panel>()) panel->SetClipOffset(kv::Vec2(-clampedX, 0));
}
