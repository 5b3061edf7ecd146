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

namespace {

// What one run shares between its steps.
struct FrameRun {
    kv::Ref<kv::Component> image;
    std::vector<std::string> frames;  // resource paths, in frame order
    int startIndex = 0;
    int endIndex = 0;
    float delay = 0;
    bool isLoop = false;
    std::function<void()> onComplete;
    kv::Behaviour* host = nullptr;
};

void ShowFrame(kv::Component* image, const std::string& path) {
    if (auto* r = dynamic_cast<kv::SpriteRenderer*>(image))
        r->SetSprite(path);
    else if (auto* t = dynamic_cast<kv::TextureWidget*>(image))
        t->SetTexture(path);
    else if (auto* s = dynamic_cast<kv::SpriteWidget*>(image))
        s->SetSprite(path);
}

void ScheduleStep(std::shared_ptr<const FrameRun> run, int index) {
    // The step runs only while its host lives, so run->host is safe inside it.
    Master::WaitAndDo(
        run->delay,
        [run, index]() mutable {
            kv::Component* image = run->image.Get();
            if (!image) return;
            const int count = static_cast<int>(run->frames.size());
            if (index > run->endIndex || index >= count) {
                if (!run->isLoop) {
                    if (run->onComplete)
                        run->onComplete();
                    else
                        FrameAnimation::onCompletes.Invoke();
                    return;
                }
                index = run->startIndex;
            }
            if (index <= run->endIndex && index >= 0 && index < count)
                ShowFrame(image, run->frames[static_cast<size_t>(index)]);
            ScheduleStep(run, index + 1);
        },
        run->host, true);
}

}  // namespace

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
    for (const kv::Handler& h : onComplete.items()) onCompletes.Add(h);
    PlayAnimation(image, pathToTextures, startIndex, endIndex, delay, isLoop, nullptr, this);
}

void FrameAnimation::PlayAnimation(kv::Component* imageComponent, const std::string& path, int startIndex,
                                   int endIndex, float delay, bool isLoop, std::function<void()> onComplete,
                                   kv::Behaviour* host) {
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

    auto run = std::make_shared<FrameRun>();
    run->image = imageComponent;
    run->frames.reserve(names.size());
    for (auto& n : names) run->frames.push_back(path + "/" + n);
    if (startIndex == -1) {
        startIndex = 0;
        endIndex = static_cast<int>(run->frames.size()) - 1;
    }
    run->startIndex = startIndex;
    run->endIndex = endIndex;
    run->delay = delay;
    run->isLoop = isLoop;
    run->onComplete = std::move(onComplete);
    run->host = host;
    ScheduleStep(std::move(run), startIndex);
}
