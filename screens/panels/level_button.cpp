/*
 * Turns a bare button object into the map's entry for one level. SetAttribute looks up the child
 * objects by name, reads the player's progress, and then either strips and hides the button or
 * paints its background and stars. The order inside it matters, because the later steps work from
 * the references and flags set by the earlier ones. Nothing here follows progress by itself: a
 * button shows the state at the time of its last SetAttribute.
 */
#include "screens/panels/level_button.hpp"

#include <string>
#include <vector>

#include "battle/level_data_controller.hpp"
#include "core/master.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/texture_widget.hpp"
#include "screens/dialogs/dialog_controller.hpp"
#include "screens/tutorial_controller.hpp"
#include "screens/ui_controller.hpp"

KV_REGISTER_TYPE(LevelButton, kv::Behaviour) {
    t.Field("levelIndex", &LevelButton::levelIndex).Method("onClick", &LevelButton::onClick);
}

namespace {
// Progress as the map sees it; without a level catalogue a fresh player with no levels.
struct Progress {
    int lastLevel = 0;
    int lastLevelHard = 0;
    int totalLevel = 0;
};

// With the defaults, level 1 passes the reach test in SetAttribute (0 + 1 >= 1) but fails the
// catalogue test (1 <= 0), so buttons numbered from 1 up end hidden.
Progress ReadProgress() {
    Progress p;
    if (const LevelDataController* levels = Master::LevelData.Get()) {
        p.lastLevel = levels->lastLevel;
        p.lastLevelHard = levels->lastLevelHard();
        p.totalLevel = levels->totalLevel;
    }
    return p;
}
}  // namespace

void LevelButton::AssignChildren() {
    kv::GameObject* self = gameObject();
    if (kv::GameObject* bg = Master::GetChildByName(self, "BG")) bgTexture = bg->GetComponent<kv::TextureWidget>();
    if (kv::GameObject* label = Master::GetChildByName(self, "LevelIndex"))
        levelIndexLabel = label->GetComponent<kv::Label>();
    // The children count from 1 and the arrays from 0: "Star_Normal_1" goes to starsNormal[0].
    for (size_t i = 0; i < 3; ++i) {
        starsNormal[i] = Master::GetChildByName(self, "Star_Normal_" + std::to_string(i + 1));
        starsHard[i] = Master::GetChildByName(self, "Star_Hard_" + std::to_string(i + 1));
    }
    starsNormalMain = Master::GetChildByName(self, "StarsNormalMain");
    starsHardMain = Master::GetChildByName(self, "StarsHardMain");
}

// With 40 levels, lastLevel 40 and lastLevelHard 3, levels 1 to 4 qualify; with lastLevel 39 none
// does.
bool LevelButton::IsHardPlayable() const {
    const Progress p = ReadProgress();
    return p.lastLevel >= p.totalLevel && p.lastLevelHard + 1 >= levelIndex;
}

void LevelButton::SetAttribute(int index) {
    levelIndex = index;
    AssignChildren();
    if (kv::Label* label = levelIndexLabel.Get()) label->SetText(std::to_string(levelIndex));
    for (size_t i = 0; i < 3; ++i) {
        if (kv::GameObject* s = starsNormal[i].Get()) s->SetActive(false);
        if (kv::GameObject* s = starsHard[i].Get()) s->SetActive(false);
    }

    // With lastLevel 5 of 40 levels, buttons 1 to 6 are active and 7 is not.
    const Progress p = ReadProgress();
    // A slot beyond the catalogue has no level to open, however far the player has come.
    isActive = p.lastLevel + 1 >= levelIndex && levelIndex <= p.totalLevel;
    isHardLevel = IsHardPlayable();

    SetCollider();
    if (isActive) {
        SetBackground();
        SetStar();
    } else {
        gameObject()->SetActive(false);
    }
}

// Destroying is final: a later SetAttribute neither restores the touch handling nor shows the
// object again. A level that has become reachable needs a new button from the template, which is
// how the map panel does it.
void LevelButton::SetCollider() {
    if (isActive) return;
    kv::GameObject* self = gameObject();
    for (kv::Collider2D* c : self->GetComponentsInChildren<kv::Collider2D>(true)) world().Destroy(c);
    for (kv::Button* b : self->GetComponentsInChildren<kv::Button>(true)) world().Destroy(b);
}

void LevelButton::SetBackground() {
    kv::TextureWidget* bg = bgTexture.Get();
    if (!bg) return;
    bg->SetTexture(IsHardPlayable() ? kBackgroundHard : kBackgroundNormal);
}

void LevelButton::SetStar() {
    int normal = 0;
    int hard = 0;
    if (const LevelDataController* levels = Master::LevelData.Get()) {
        normal = levels->GetStarAtLevel(levelIndex);
        hard = levels->GetStarAtLevelHard(levelIndex);
    }
    // The counts act as thresholds: 2 stars switch on indices 0 and 1 and switch off index 2.
    for (int i = 0; i < 3; ++i) {
        if (kv::GameObject* s = starsNormal[static_cast<size_t>(i)].Get()) s->SetActive(i < normal);
        if (kv::GameObject* s = starsHard[static_cast<size_t>(i)].Get()) s->SetActive(i < hard);
    }
    // isHardLevel was settled in SetAttribute, so calling SetStar alone uses the value from then.
    if (kv::GameObject* group = starsHardMain.Get()) group->SetActive(isHardLevel);
}

void LevelButton::onClick() {
    Master::PlaySoundButtonClick();
    UIController* ui = Master::UI.Get();
    if (!ui) return;
    ui->ShowDialog(kLevelSelectDialog, {std::to_string(levelIndex)}, nullptr, nullptr,
                   DialogController::ShowDialogType::FromTop, true, kDialogDuration, true);
    // The dialog shows the lesson's next step once it is in.
    if (const TutorialController* tutorial = Master::Tutorial.Get(); tutorial && tutorial->isDoingTutorial)
        if (kv::GameObject* step = tutorial->currentStepGO.Get()) step->SetActive(false);
}
