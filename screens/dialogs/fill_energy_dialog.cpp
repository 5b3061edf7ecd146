/*
 * Sells energy for gems and then continues what the player was doing when it opened. OnOpen reads
 * how much energy is missing, works out both prices and keeps the arguments. The two buy buttons
 * meet in BuyEnergy, which either pays and closes into CarryOn, or closes into
 * ResumeBattleLeftStill when the gems fall short. Both follow-ups are handed to Close as its
 * completion action, so they belong after the closing and not to the button press.
 */
#include "screens/dialogs/fill_energy_dialog.hpp"

#include <string>
#include <system_error>

#include <charconv>

#include "battle/gameplay_controller.hpp"
#include "battle/level_data_controller.hpp"
#include "core/audio_controller.hpp"
#include "core/master.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite_widget.hpp"
#include "progression/stats_controller.hpp"
#include "screens/ui_controller.hpp"

KV_REGISTER_TYPE(FillEnergyDialog, DialogController) {
    t.Method("BuyOneEnergy_OnClick", &FillEnergyDialog::BuyOneEnergy_OnClick)
        .Method("BuyFullEnergyButton_OnClick", &FillEnergyDialog::BuyFullEnergyButton_OnClick);
}

namespace {
// Gives null when the child is missing or carries no Label, so users of the two label fields test
// them first. The warning is keyed by the label's name, so each missing label is reported once.
kv::Label* BindLabel(kv::GameObject* root, const char* name) {
    kv::GameObject* child = Master::GetChildByName(root, name);
    auto* label = child ? child->GetComponent<kv::Label>() : nullptr;
    if (!label) kv::Log::WarningOnce(std::string("FillEnergyDialog:") + name, std::string("FillEnergyDialog lacks the label \"") + name + "\"");
    return label;
}
}  // namespace

// The float product is cut, not rounded: a standard price of 15 gives 10.5 and so costs 10. With
// nothing missing the rate is skipped and the price is 0.
int FillEnergyDialog::FullRefillPrice(int energyMissing) {
    int price = energyMissing * StatsController::GemPerEnergy;
    if (energyMissing > 0) price = static_cast<int>(static_cast<float>(price) * kFullRefillRate);
    return price;
}

void FillEnergyDialog::AssignObjects() {
    gemValuePerEnergy = BindLabel(gameObject(), "GemValuePerEnergy");
    gemValueFullEnergy = BindLabel(gameObject(), "GemValueFullEnergy");
}

// The missing amount and its price are computed once here and do not follow later changes. The
// full refill button charges exactly these stored numbers, so the player pays the price that was
// shown.
void FillEnergyDialog::OnOpen(const std::vector<std::string>& args, std::function<void()> onClose) {
    DialogController::OnOpen(args, std::move(onClose));
    // Over the results the way-home lesson would point through this dialog at their buttons.
    HideLessonWhileOpen();
    // Kept in the dialog because CarryOn reads them only after a purchase has closed it.
    agruments = args;
    const StatsController* stats = Master::Stats.Get();
    energyNeedToFillFull = stats ? stats->MaxEnergy() - stats->Energy() : 0;
    gemRequireForFull = FullRefillPrice(energyNeedToFillFull);
    if (gemValueFullEnergy) gemValueFullEnergy->SetText(std::to_string(gemRequireForFull));
    if (gemValuePerEnergy) gemValuePerEnergy->SetText(std::to_string(StatsController::GemPerEnergy));
    // Has to come after gemRequireForFull is set, as the full refill is judged by that price.
    ShowWhatGemsCanPay();
}

// Uses the same limit as BuyEnergy: gems equal to the price are enough, so 14 gems leave a price
// of 14 in its normal look. It only switches to the unaffordable look and never back, so it suits
// a freshly opened dialog.
void FillEnergyDialog::ShowWhatGemsCanPay() {
    const StatsController* stats = Master::Stats.Get();
    const int gems = stats ? stats->Gem() : 0;
    const struct {
        const char* button;
        kv::Label* price;
        int gems;
    } sales[] = {{"BuyOneButton", gemValuePerEnergy.Get(), StatsController::GemPerEnergy},
                 {"BuyFullButton", gemValueFullEnergy.Get(), gemRequireForFull}};
    for (const auto& sale : sales) {
        if (gems >= sale.gems) continue;
        if (kv::GameObject* button = Master::GetChildByName(gameObject(), sale.button))
            if (auto* picture = button->GetComponent<kv::SpriteWidget>()) picture->SetSprite(kUnaffordableButton);
        if (sale.price) sale.price->SetColor(kUnaffordablePrice);
    }
}

void FillEnergyDialog::BuyOneEnergy_OnClick() {
    BuyEnergy(StatsController::GemPerEnergy, 1);
}

void FillEnergyDialog::BuyFullEnergyButton_OnClick() {
    BuyEnergy(gemRequireForFull, energyNeedToFillFull);
}

void FillEnergyDialog::CloseButton_OnClick() {
    if (isClosing) return;
    Master::PlaySoundButtonClick();
    // The battle is looked up when the action runs, not at the press; with no battle there is
    // nothing to leave.
    Close([] {
        if (GameplayController* battle = Master::Gameplay.Get()) battle->GoToMenu();
    });
}

// Takes a price and an amount, so both sales share one path. A press while the dialog is already
// closing buys nothing.
void FillEnergyDialog::BuyEnergy(int gemRequire, int energy) {
    if (isClosing) return;
    StatsController* stats = Master::Stats.Get();
    if (!stats || stats->Gem() < gemRequire) {
        Master::PlaySoundButtonClick();
        Close([this] { ResumeBattleLeftStill(); });
        return;
    }
    if (Master::Audio) Master::Audio->PlaySound(kBuySound);
    // The one-argument calls set a new total. Energy is added to the current amount, so what was
    // gained since the dialog opened is kept.
    stats->Energy(stats->Energy() + energy);
    stats->Gem(stats->Gem() - gemRequire);
    Close([this] { CarryOn(); });
}

// The opener's action runs first, because it may itself open a dialog or set time going; the tests
// below judge the state it leaves.
void FillEnergyDialog::ResumeBattleLeftStill() {
    if (onCloseComplete) onCloseComplete();
    // Opened from the pause dialog's Replay, which has closed already: nothing bought, nothing
    // else on screen, and the battle would stand still with no button to go on but pause.
    GameplayController* battle = Master::Gameplay.Get();
    if (!battle || Master::isLevelComplete || world().time().TimeScale() != 0.0f) return;
    // This dialog may still be listed while it closes, so it is left out; any other open dialog
    // keeps the battle paused.
    for (const auto& open : UIController::DialogsShowing())
        if (const kv::GameObject* other = open.Get(); other && other != gameObject()) return;
    battle->ResumeGame();
}

void FillEnergyDialog::CarryOn() {
    if (agruments.empty()) return;
    std::function<void()> load;
    // The load actions capture the world pointer and the level number, never the dialog, so they
    // do not depend on it still existing when the transition runs them.
    kv::World* w = &world();
    if (agruments[0] == kReplayScene) {
        load = [w] {
            // A paused battle stands at time scale 0, so the scale goes back to 1 before the scene
            // is loaded.
            w->time().SetTimeScale(1.0f);
            w->LoadScene(w->sceneName());
        };
    } else if (agruments[0] == kGoToLevel && agruments.size() > 1) {
        int level = 0;
        const std::string& text = agruments[1];
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), level);
        // The whole text must be a number: "12" gives 12, while "12a" stops before its end and is
        // refused.
        if (ec != std::errc() || end != text.data() + text.size()) {
            kv::Log::Warning("FillEnergyDialog: \"" + text + "\" is not a level number");
            return;
        }
        load = [w, level] {
            w->time().SetTimeScale(1.0f);
            if (LevelDataController* levels = Master::LevelData.Get()) levels->currentLevel = level;
            w->LoadScene(kPlayScene);
        };
    } else {
        return;
    }
    if (UIController* ui = Master::UI.Get())
        ui->Transition(std::move(load), nullptr);
    else
        load();
}
