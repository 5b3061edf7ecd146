/*
 * Holds the shared state and helpers that the rest of the game reaches statically: controller
 * slots, battle flags, template lookup, delayed actions and frame animation. The first registry
 * object to wake takes the instance slot, and it then hosts the waits that come without a host.
 * Animation is built on those waits: PlayAnimation prepares a list of paths, and each
 * doPlayAnimation step shows one frame and schedules the next. The rating and connection checks
 * open dialogs through the UI slot and still give an answer when it is empty.
 */
#include "core/master.hpp"

#include <cmath>

#include "core/audio_controller.hpp"
#include "progression/stats_controller.hpp"
#include "screens/ui_controller.hpp"

#include "engine/content/content_loader.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/internet_probe.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources/asset_cache.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/sprite_widget.hpp"
#include "engine/ui/texture_widget.hpp"

KV_CONTENT_ENUM(Master::Platform);

KV_REGISTER_TYPE(Master, kv::Behaviour) {
    t.Field("timesLevelCompleteToShowRatingDialog", &Master::timesLevelCompleteToShowRatingDialog)
        .Field("platform", &Master::platform)
        .Field("linkGooglePlay", &Master::linkGooglePlay)
        .Field("linkAppStore", &Master::linkAppStore)
        .Field("linkGooglePlayDeveloperStore", &Master::linkGooglePlayDeveloperStore)
        .Field("linkAppsStoreDeveloperStore", &Master::linkAppsStoreDeveloperStore)
        .Field("linkInMarket", &Master::linkInMarket);
}

// Flags ----------------------------------------------------------------------------------

void Master::SetGameStarted() {
    isGameStart = true;
    isLevelComplete = false;
}

void Master::SetLevelCompleted() {
    isLevelComplete = true;
    isGameStart = false;
}

// With both flags false the battle is neither running nor decided, a state the other two setters
// never produce.
void Master::ResetBattleFlags() {
    isGameStart = false;
    isLevelComplete = false;
}

void Master::ResetStatics() {
    // The slots are static and outlive any world, so each one has to be emptied by hand; a new
    // slot needs its line here.
    instance.Clear();
    Audio.Clear();
    Touch.Clear();
    Effect.Clear();
    UnitData.Clear();
    EnemyData.Clear();
    SkillData.Clear();
    QuestData.Clear();
    Stats.Clear();
    Gameplay.Clear();
    UI.Clear();
    UIGameplay.Clear();
    UIMenu.Clear();
    Background.Clear();
    Lane.Clear();
    LevelData.Clear();
    Level.Clear();
    Tutorial.Clear();
    PushNotification.Clear();
    ResetBattleFlags();
    defaultPanelMenu = kDefaultPanelMenu;
}

// Life cycle -------------------------------------------------------------------------------

void Master::Awake() {
    world().DontDestroyOnLoad(gameObject());
    // A slot whose object was destroyed reads empty, so a later registry can take over. Only a
    // second live one is removed, and it returns before touching the slot.
    if (Master* first = instance.Get(); first && first != this) {
        world().Destroy(gameObject());
        return;
    }
    instance.Set(this);
}

void Master::Start() {
    // These assignments replace whatever the content file set for the two fields, so a value read
    // before Start can differ from one read after it.
    platform = Platform::Android;
    linkInMarket = linkGooglePlay;
}

void Master::OnDestroy() {
    // This also drops actions that callers queued without naming a host, since those wait on this
    // object.
    StopAllWaits();
}

kv::World* Master::GameWorld() {
    // The registry's world comes first, and the current world serves before a registry exists. The
    // result can be null, which callers check.
    if (Master* m = instance.Get()) return &m->world();
    return kv::World::Current();
}

// Templates --------------------------------------------------------------------------------

ObjectTemplate Master::LoadTemplate(std::string_view path) {
    kv::World* world = GameWorld();
    if (!world) return {};
    auto* loader = world->Service<kv::ContentLoader>();
    if (!loader) return {};
    std::string name = "Prefabs/";
    name += path;
    if (!loader->HasTemplate(name)) return {};
    // The check needs the full name but the handle takes the path without its prefix, and 8 is the
    // length of "Prefabs/". "Skills/Skill_7" is looked up as "Prefabs/Skills/Skill_7" and stored
    // as "Skills/Skill_7".
    return ObjectTemplate(name.substr(8));
}

ObjectTemplate Master::LoadUnitTemplate(std::string_view unitID) {
    return LoadTemplate("Characters/Units/Unit_" + std::string(unitID));
}

ObjectTemplate Master::LoadEnemyTemplate(std::string_view enemyID) {
    return LoadTemplate("Characters/Enemies/Enemy_" + std::string(enemyID));
}

ObjectTemplate Master::LoadSkillTemplate(std::string_view skillID) {
    return LoadTemplate("Skills/Skill_" + std::string(skillID));
}

kv::GameObject* Master::GetChildByName(kv::GameObject* parent, std::string_view childName) {
    // A destroyed parent gives null and does not fall through to the world search, which could
    // return a like-named object from elsewhere.
    if (parent) return parent->IsDestroyed() ? nullptr : parent->FindInDescendants(childName);
    kv::World* world = GameWorld();
    return world ? world->FindByName(childName) : nullptr;
}

// Deferred actions ---------------------------------------------------------------------------

void Master::WaitAndDo(float time, std::function<void()> onComplete, kv::Behaviour* host,
                       bool isRunWithoutTimeSale) {
    // A destroyed host drops the action. Testing this before the fallback keeps the registry from
    // running work that belonged to a dead object.
    if (host && host->IsDestroyed()) return;
    if (!host) host = instance.Get();
    if (!host) return;
    // The wrapper lets callers pass an empty function, as calling an empty std::function throws.
    host->WaitAndDo(
        time,
        [action = std::move(onComplete)] {
            if (action) action();
        },
        isRunWithoutTimeSale);
}

void Master::WaitAndDoIE(float time, std::function<void()> onComplete, kv::Behaviour* host,
                         bool isRunWithoutTimeScale) {
    WaitAndDo(time, std::move(onComplete), host, isRunWithoutTimeScale);
}

void Master::WaitForRealSeconds(float time, std::function<void()> onComplete, kv::Behaviour* host) {
    WaitAndDo(time, std::move(onComplete), host, true);
}

// Frame animation ----------------------------------------------------------------------------

void Master::PlayAnimation(kv::Component* imageComponent, const std::string& pathToTuxturesAnimation,
                           int startIndex, int endIndex, float delay, bool isLoop,
                           std::function<void()> onComplete, kv::Behaviour* host) {
    // Cancelling belongs here and not in doPlayAnimation, which runs again for every frame and
    // would wipe out waits the host started in the meantime.
    if (host && !host->IsDestroyed()) host->StopAllWaits();
    if (!imageComponent || imageComponent->IsDestroyed()) return;
    kv::World& world = imageComponent->world();
    auto* assets = world.Service<kv::AssetCache>();
    if (!assets) return;

    // The cache already orders a folder of whole-number names by value.
    std::vector<std::string> names;
    bool numeric = true;
    // The kind of component decides which loader lists the folder, with no fallback to the other
    // kind as in FrameAnimation::PlayAnimation.
    if (dynamic_cast<kv::SpriteRenderer*>(imageComponent) ||
        dynamic_cast<kv::SpriteWidget*>(imageComponent)) {
        auto folder = assets->LoadAllSprites(pathToTuxturesAnimation);
        names = std::move(folder.names);
        numeric = folder.allNumeric;
    } else {
        auto folder = assets->LoadAllTextures(pathToTuxturesAnimation);
        names = std::move(folder.names);
        numeric = folder.allNumeric;
    }
    if (!numeric)
        kv::Log::WarningOnce("frames:" + pathToTuxturesAnimation,
                             "frame names of " + pathToTuxturesAnimation + " are not all whole numbers");

    // The list is shared because every step captures it: copying a step then copies a pointer, not
    // all the paths.
    auto frames = std::make_shared<std::vector<std::string>>();
    frames->reserve(names.size());
    for (auto& n : names) frames->push_back(pathToTuxturesAnimation + "/" + n);
    doPlayAnimation(startIndex, imageComponent, std::move(frames), startIndex, endIndex, delay, isLoop,
                    std::move(onComplete), host);
}

// A null image or a component of another type matches no branch and is left alone.
void Master::ShowFrame(kv::Component* image, const std::string& path) {
    if (auto* r = dynamic_cast<kv::SpriteRenderer*>(image))
        r->SetSprite(path);
    else if (auto* t = dynamic_cast<kv::TextureWidget*>(image))
        t->SetTexture(path);
    else if (auto* s = dynamic_cast<kv::SpriteWidget*>(image))
        s->SetSprite(path);
}

void Master::doPlayAnimation(int index, kv::Component* imageComponent,
                             std::shared_ptr<const std::vector<std::string>> frames, int startIndex,
                             int endIndex, float delay, bool isLoop, std::function<void()> onComplete,
                             kv::Behaviour* host, bool isRunWithoutTimeScale) {
    // The component may be destroyed during the delay. The reference then reads null and the run
    // ends without calling onComplete.
    kv::Ref<kv::Component> image(imageComponent);
    // The step runs only while its host lives, so the raw host pointer is safe inside it.
    auto step = [=]() mutable {
        kv::Component* img = image.Get();
        if (!img) return;
        const int count = static_cast<int>(frames->size());
        // For a range 0..2 without looping, steps one to three show frames 0, 1 and 2, and the
        // fourth finds index 3 and completes. A range 0..9 over 4 frames ends at index 4 in the
        // same way.
        if (index > endIndex || index >= count) {
            if (!isLoop) {
                if (onComplete) onComplete();
                return;
            }
            // Wrapping falls through to the display below, so a loop has no empty delay between
            // passes. The index is tested again there because startIndex may itself lie outside
            // the folder.
            index = startIndex;
        }
        // The range may reach past the folder: a frame that is not there is never shown.
        if (index <= endIndex && index >= 0 && index < count) {
            ShowFrame(img, (*frames)[static_cast<size_t>(index)]);
        }
        ++index;
        // Each step queues a new wait holding its own copy of the index. Only one is pending per
        // run, so cancelling the host's waits ends the whole chain.
        doPlayAnimation(index, img, frames, startIndex, endIndex, delay, isLoop, onComplete, host,
                        isRunWithoutTimeScale);
    };
    WaitAndDo(delay, std::move(step), host, isRunWithoutTimeScale);
}

// Small services ------------------------------------------------------------------------------

void Master::PlaySoundButtonClick() {
    if (Audio) Audio->PlaySound(kClickSound, kClickVolume);
}

// Growth compounds: 100 raised twice by 10 percent goes to 110, then 121. With times at 0 or below
// the value is only rounded, and 0.25 becomes 0.2 because 2.5 rounds to the even 2.
float Master::IncreaseValues(float value, int times, float increasePercent) {
    for (int i = 0; i < times; ++i) {
        const float next = value + value * increasePercent / 100.0f;
        // Once the value stops changing (0, or grown out of range) the rest of the rounds change
        // nothing: a hand-edited count near 2^31 must not spin for seconds.
        if (next == value) break;
        value = next;
        // NaN never equals itself, so the equality test above cannot end the loop for it; this one
        // does.
        if (!std::isfinite(value)) break;
    }
    // nearbyint rounds halves to even in the default rounding mode.
    return std::nearbyint(value * 10.0f) / 10.0f;
}

bool Master::ShouldShowRatingDialog(bool isClickedRating, int timesLevelComplete, int period) {
    // The period is tested before the modulo, where 0 would divide by zero. With a period of 5 the
    // rule holds at 5, 10 and 15 levels.
    if (isClickedRating || period <= 0) return false;
    return timesLevelComplete % period == 0;
}

void Master::CheckShowRatingDialog(std::function<void()> actionAfterClose) {
    // Without the wallet in Stats there is nothing to count, and without a screen controller in
    // UI there is nowhere to open the dialog: either way the caller goes on at once.
    const StatsController* stats = Stats.Get();
    UIController* ui = UI.Get();
    if (stats && ui &&
        ShouldShowRatingDialog(stats->isClickedRating, stats->TimesLevelComplete(),
                               timesLevelCompleteToShowRatingDialog)) {
        // The action is handed to the dialog, and the return keeps it from also running now.
        ui->ShowDialog(UIController::Dialog::ListDialogs::RatingDialog, {}, nullptr, std::move(actionAfterClose),
                       DialogController::ShowDialogType::FromTop, true, 0.3f, true);
        return;
    }
    if (actionAfterClose) actionAfterClose();
}

namespace {
constexpr const char* kInternetNotice = "CheckInternetConnection";
}  // namespace

// The call does not wait for the notice to close: it returns false at once, even when there is no
// UI to show it.
bool Master::CheckInternetConnection() {
    if (isInternetConnected()) return true;
    if (UIController* ui = UI.Get())
        ui->ShowDialog(kInternetNotice, {}, nullptr, nullptr, DialogController::ShowDialogType::FromTop, true, 0.4f,
                       true);
    return false;
}

bool Master::isInternetConnected() {
    auto* probe = world().Service<kv::InternetProbe>();
    // A missing probe counts as connected, so the notice does not appear in a setup without one.
    return probe ? probe->IsConnected() : true;
}
