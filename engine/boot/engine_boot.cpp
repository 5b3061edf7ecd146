/*
 * Sets the world's seed and clock, makes the data folder, then installs the services one after
 * another. Later installs build on earlier ones: audio finds its files through Resources, and
 * timed rewards are stored through the preferences. Making the folder is the one step that returns
 * false, and it comes before the first service, so a failed call leaves the seed and clock set but
 * nothing installed.
 */
#include "engine/boot/engine_boot.hpp"

#include <filesystem>

#include "engine/animation/animation_system.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/content/content_loader.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/internet_probe.hpp"
#include "engine/platform/notifications.hpp"
#include "engine/platform/preference_key_value_store.hpp"
#include "engine/platform/timed_rewards.hpp"
#include "engine/platform/url_opener.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/widget_input.hpp"

namespace kv {

bool EngineBoot::Install(World& world, const EngineOptions& o, std::string* error) {
    world.Seed(o.seed);
    // An explicit start wins even with a window. A headless run without one starts from the
    // system's present time but is tied to the world's time.
    if (o.clockStart)
        world.clock().UseSimulated(*o.clockStart, &world.time());
    else if (o.headless)
        world.clock().UseSimulated(WallClock::SystemNow(), &world.time());
    else
        world.clock().UseSystem();

    if (!o.dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(o.dataDir, ec);
        // A folder that already exists does not set ec, so repeated starts pass.
        if (ec) {
            if (error) *error = "cannot create the data folder " + o.dataDir + ": " + ec.message();
            return false;
        }
    }

    Resources* resources = Resources::Install(world, o.resourceRoots);
    ContentLoader::Install(world);
    // Input edges, then widget presses (their phase hooks run in install order).
    Input::Install(world);
    WidgetInput::Install(world);
    PhysicsWorld::Install(world);
    AnimationSystem::Install(world);
    Tweens::Install(world);
    // The lookup keeps the raw resources pointer, so that object has to stay alive as long as
    // audio can call it.
    AudioSystem::Install(world, o.headless, [resources](const std::string& name) -> std::optional<std::string> {
        if (auto f = resources->Find(name, Resources::kSoundExtensions)) return f->fullPath;
        return std::nullopt;
    });
    InternetProbe::Install(world, o.internetProbeAddress);
    UrlOpener::Install(world);
    if (!o.dataDir.empty()) {
        Notifications::Install(world, o.dataDir);
        PreferenceStore* prefs = PreferenceStore::Install(world, o.dataDir);
        TimedRewards::Install(world, std::make_shared<PreferenceKeyValueStore>(*prefs));
    } else {
        // Without a folder there is no preference store to hand over, and notifications are not
        // installed either.
        TimedRewards::Install(world);
    }
    return true;
}

}  // namespace kv
