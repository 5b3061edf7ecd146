/*
 * Handles the two answers to the rating request. Accepting marks the request as answered, opens
 * the store link and closes; declining goes straight to the base close handler. OnOpen passes the
 * continuation to the base class, so this class never runs it itself.
 */
#include "screens/dialogs/rating_dialog.hpp"

#include "core/audio_controller.hpp"
#include "core/master.hpp"
#include "core/pref_keys.hpp"
#include "engine/platform/url_opener.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/scene/world.hpp"
#include "progression/stats_controller.hpp"

KV_REGISTER_TYPE(RatingDialog, DialogController) {
    t.Method("YesButton_OnClick", &RatingDialog::YesButton_OnClick)
        .Method("NoButton_OnClick", &RatingDialog::NoButton_OnClick);
}

void RatingDialog::OnAwake() {
    isAutoPlaySound = false;
}

void RatingDialog::OnOpen(const std::vector<std::string>& agruments, std::function<void()> onClose) {
    DialogController::OnOpen(agruments, std::move(onClose));
    if (Master::Audio) Master::Audio->PlaySound(kSound);
}

void RatingDialog::YesButton_OnClick() {
    if (isClosing) return;
    Master::PlaySoundButtonClick();
    // The flag is kept twice: here for the running session, below for later starts. Either is
    // written even if the other's service is absent.
    if (StatsController* stats = Master::Stats.Get()) stats->isClickedRating = true;
    if (auto* prefs = world().Service<kv::PreferenceStore>()) {
        prefs->SetInt(PrefKeys::isClickedRating, 1);
        prefs->Save();
    }
    if (const Master* registry = Master::instance.Get()) {
        // Any platform other than iOS takes the Google Play link.
        const std::string& link =
            registry->platform == Master::Platform::iOS ? registry->linkAppStore : registry->linkGooglePlay;
        // An empty link or a missing opener only skips the page; the dialog still closes below.
        if (auto* opener = world().Service<kv::UrlOpener>(); opener && !link.empty()) opener->Open(link);
    }
    Close();
}

void RatingDialog::NoButton_OnClick() {
    CloseButton_OnClick();
}
