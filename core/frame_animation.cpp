/*
 * Turns a folder of pictures into a timed run on one component. Play picks the component and
 * queues the object's own handlers, then the static PlayAnimation lists the folder, settles the
 * index range and hands the paths to Master::doPlayAnimation, which does the timing. The handler
 * list is shared by all instances, so a finished run can call handlers that another object added.
 */
#include "core/frame_animation.hpp"

#include <memory>
#include <vector>

#include "core/master.hpp"
#include "engine/core/log.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources/asset_cache.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/sprite_widget.hpp"
#include "engine/ui/texture_widget.hpp"

KV_REGISTER_TYPE(FrameAnimation, kv::Behaviour) {
    t.Field("pathToTextures", &FrameAnimation::pathToTextures)
        .Field("startIndex", &FrameAnimation::startIndex)
        .Field("endIndex", &FrameAnimation::endIndex)
        .Field("delay", &FrameAnimation::delay)
        .Field("isLoop", &FrameAnimation::isLoop)
        .Field("playOnAwake", &FrameAnimation::playOnAwake)
        .Field("onComplete", &FrameAnimation::onComplete)
        .Method("Play", &FrameAnimation::Play);
}

void FrameAnimation::ResetStatics() {
    onCompletes.Clear();
}

void FrameAnimation::Start() {
    if (playOnAwake) Play();
}

void FrameAnimation::Play() {
    kv::GameObject* obj = gameObject();
    if (!obj) return;
    kv::Component* image = obj->GetComponent<kv::SpriteRenderer>();
    if (!image) image = obj->GetComponent<kv::TextureWidget>();
    if (!image) {
        kv::Log::WarningOnce(
            "frameanimation:" + obj->name(),
            "frame animation on " + obj->name() + " has no sprite renderer or texture widget");
        return;
    }
    // This must precede the call below: that call passes no action of its own, so the run ends by
    // invoking this shared list.
    for (const kv::Handler& h : onComplete.items()) onCompletes.Add(h);
    PlayAnimation(image, pathToTextures, startIndex, endIndex, delay, isLoop, nullptr, this);
}

void FrameAnimation::PlayAnimation(kv::Component* imageComponent, const std::string& path, int startIndex,
                                   int endIndex, float delay, bool isLoop, std::function<void()> onComplete,
                                   kv::Behaviour* host) {
    // Earlier runs live on the host as pending waits, and two of them would fight over one
    // picture. Cancelling comes before the image check, so a call with a null image still stops
    // the host's waits.
    if (host && !host->IsDestroyed()) host->StopAllWaits();
    if (!imageComponent || imageComponent->IsDestroyed()) return;
    auto* assets = imageComponent->world().Service<kv::AssetCache>();
    if (!assets) return;

    // The cache already orders a folder of whole-number names by value.
    std::vector<std::string> names;
    bool numeric = true;
    auto sprites = assets->TryLoadAllSprites(path);
    if (sprites.found && !sprites.empty()) {
        names = std::move(sprites.names);
        numeric = sprites.allNumeric;
    } else {
        auto textures = assets->LoadAllTextures(path);
        names = std::move(textures.names);
        numeric = textures.allNumeric;
    }
    if (!numeric)
        kv::Log::WarningOnce("frames:" + path, "frame names of " + path + " are not all whole numbers");

    auto frames = std::make_shared<std::vector<std::string>>();
    frames->reserve(names.size());
    for (auto& n : names) frames->push_back(path + "/" + n);
    // With -1 the given endIndex is ignored: 12 frames play as 0..11. An empty folder gives 0..-1,
    // so a non-looping run shows nothing and completes after one delay.
    if (startIndex == -1) {
        startIndex = 0;
        endIndex = static_cast<int>(frames->size()) - 1;
    }
    // A run without its own action ends with every handler of the class-wide list.
    if (!onComplete) onComplete = [] { onCompletes.Invoke(); };
    // The first startIndex is the step's current position, the second the place a loop returns to.
    Master::doPlayAnimation(startIndex, imageComponent, std::move(frames), startIndex, endIndex, delay, isLoop,
                            std::move(onComplete), host, true);
}
