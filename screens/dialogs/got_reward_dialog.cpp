/*
 * Displays amounts that the opener passes as text; it pays nothing itself. OnOpen plays the sound
 * and effect, fills both labels, removes a part with no amount and centres the row. The button
 * closes through UIController, or destroys the dialog directly when there is none, and the
 * opener's action is passed on either way.
 */
#include "screens/dialogs/got_reward_dialog.hpp"

#include <charconv>
#include <system_error>

#include "core/audio_controller.hpp"
#include "core/effect_controller.hpp"
#include "core/master.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/grid.hpp"
#include "engine/ui/label.hpp"
#include "screens/ui_controller.hpp"

KV_REGISTER_TYPE(GotRewardDialog, DialogController) {
    t.Method("GotItButton_OnClick", &GotRewardDialog::GotItButton_OnClick);
}

namespace {
kv::GameObject* Bind(kv::GameObject* root, const char* name) {
    kv::GameObject* child = Master::GetChildByName(root, name);
    if (!child)
        kv::Log::WarningOnce(std::string("GotRewardDialog:") + name, std::string("GotRewardDialog lacks the child \"") + name + "\"");
    return child;
}
}  // namespace

// The whole text must be a number that fits an int: "12" gives 12, while "12x", an empty text or a
// number too large gives 0.
int GotRewardDialog::Amount(const std::string& text) {
    int n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    return ec == std::errc() && end == text.data() + text.size() ? n : 0;
}

void GotRewardDialog::AssignObjects() {
    if (kv::GameObject* o = Bind(gameObject(), "Reward")) reward = o->GetComponent<kv::Grid>();
    gem = Bind(gameObject(), "Gem");
    star = Bind(gameObject(), "Star");
    if (kv::GameObject* o = Bind(gameObject(), "GemValueLabel")) gemValueLabel = o->GetComponent<kv::Label>();
    if (kv::GameObject* o = Bind(gameObject(), "StarValueLabel")) starValueLabel = o->GetComponent<kv::Label>();
}

void GotRewardDialog::OnAwake() {
    // The reward sound is the opening sound.
    isAutoPlaySound = false;
}

void GotRewardDialog::OnOpen(const std::vector<std::string>& args, std::function<void()> onClose) {
    DialogController::OnOpen(args, std::move(onClose));
    if (AudioController* audio = Master::Audio.Get()) audio->PlaySound(kRewardSound);
    if (EffectController* effects = Master::Effect.Get())
        effects->CreateEffect(kEffect, gameObject()->transform().position(), kEffectTime);

    // A missing argument counts as "0", so its part is removed like any other without an amount.
    const std::string gemText = args.size() > 0 ? args[0] : "0";
    const std::string starText = args.size() > 1 ? args[1] : "0";
    if (kv::Label* l = gemValueLabel.Get()) l->SetText(gemText);
    if (kv::Label* l = starValueLabel.Get()) l->SetText(starText);
    // The number only decides whether the part stays; the label shows the text exactly as it was
    // passed.
    if (Amount(gemText) <= 0 && gem) world().Destroy(gem.Get());
    if (Amount(starText) <= 0 && star) world().Destroy(star.Get());
    if (kv::Grid* grid = reward.Get()) {
        // The grid lays out rightwards from its origin: centre what is left.
        const int shown = static_cast<int>(grid->gameObject()->children().size());
        kv::Vec3 p = grid->gameObject()->transform().localPosition();
        // Shifts the row left by half the distance between its first and last cell: two cells 200
        // wide give -100, a single cell gives 0.
        p.x = -0.5f * grid->cellWidth() * static_cast<float>(shown > 0 ? shown - 1 : 0);
        grid->gameObject()->transform().SetLocalPosition(p);
        grid->Reposition();
    }
}

void GotRewardDialog::GotItButton_OnClick() {
    if (isClosing) return;
    // Set by hand because this path does not go through Close; without it a second press would run
    // the closing again.
    isClosing = true;
    Master::PlaySoundButtonClick();
    if (UIController* ui = Master::UI.Get()) {
        ui->CloseDialog(gameObject(), kCloseSpeed, onCloseComplete, CloseDialogType::Center);
        return;
    }
    // Copied before the dialog is destroyed, so the call afterwards does not depend on the
    // dialog's own field.
    std::function<void()> action = onCloseComplete;
    world().Destroy(gameObject());
    if (action) action();
}
