/*
 * Shakes cameras, animates the fill of image widgets and spawns short-lived effect objects. A
 * shake is held in the four shake fields: ShakeCamera sets them and Update moves the chosen
 * cameras each frame until the time runs out. A fill runs apart from Update, as a chain of waits
 * that share one FillRun, so several can run at once. CreateEffect puts effects under a common
 * root that it makes on first need. Awake keeps one controller as Master::Effect and removes later
 * ones.
 */
#include "core/effect_controller.hpp"

#include <memory>
#include <string>

#include "core/master.hpp"
#include "engine/core/log.hpp"
#include "engine/random/random.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/image_widget.hpp"

KV_REGISTER_TYPE(EffectController, kv::Behaviour) {
    t.Field("shakeAmount", &EffectController::shakeAmount)
        .Field("shakeDecreaseFactor", &EffectController::shakeDecreaseFactor)
        .Field("shakeTime", &EffectController::shakeTime)
        .Field("cameraGetShake", &EffectController::cameraGetShake);
}

namespace {

constexpr const char* kGameplayRoot = "Gameplay Root";
constexpr const char* kUIRoot = "UI Root";
constexpr const char* kBackgroundRoot = "Background Root";
constexpr const char* kDialogRoot = "Dialog Root";
constexpr const char* kCameraName = "Camera";

kv::GameObject* CameraOf(const char* rootName) {
    kv::GameObject* root = Master::GetChildByName(nullptr, rootName);
    return root ? Master::GetChildByName(root, kCameraName) : nullptr;
}

// A uniform point inside the unit sphere, by rejection.
kv::Vec3 InsideUnitSphere(kv::Random& random) {
    // Points are drawn from the cube around the sphere and thrown back if outside: (0.9, 0.9, 0.9)
    // has squared length 2.43 and is drawn again. About 52% pass, so it takes two rounds on
    // average.
    for (;;) {
        const float x = random.Range(-1.0f, 1.0f);
        const float y = random.Range(-1.0f, 1.0f);
        const float z = random.Range(-1.0f, 1.0f);
        if (x * x + y * y + z * z <= 1.0f) return {x, y, z};
    }
}

// One running Fill, shared by its chain of steps.
struct FillRun {
    kv::Ref<kv::ImageWidget> image;
    float step = 0;
    bool lowering = false;
    float endAmount = 0;
    std::function<void()> onComplete;
};

void ScheduleFillStep(std::shared_ptr<FillRun> run, kv::Behaviour* host) {
    // The step runs only while its host lives, so the raw host pointer is safe inside it.
    Master::WaitAndDo(
        EffectController::kFillStep,
        [run, host] {
            kv::ImageWidget* image = run->image.Get();
            // The widget was destroyed between two steps: the chain ends here and onComplete is
            // not called.
            if (!image) return;
            bool finished = false;
            if (run->lowering) {
                image->SetFillAmount(image->fillAmount() - run->step);
                finished = image->fillAmount() <= 0.0f;
            } else {
                image->SetFillAmount(image->fillAmount() + run->step);
                finished = image->fillAmount() >= run->endAmount;
            }
            if (!finished) {
                // Each wait fires once, so the next step is scheduled from inside this one, with
                // the same run.
                ScheduleFillStep(run, host);
                return;
            }
            if (run->onComplete) run->onComplete();
        },
        host, false);
}

}  // namespace

// Life cycle ----------------------------------------------------------------------------------

void EffectController::Awake() {
    world().DontDestroyOnLoad(gameObject());
    EffectController* first = Master::Effect.Get();
    if (!first || first == this) {
        Master::Effect.Set(this);
        return;
    }
    // A second copy. On a registry copy the whole object goes (as the registry's own rule does);
    // but the live registry object, or one about to become it, must never be taken down by its
    // effects controller: then only this component goes.
    kv::GameObject* self = gameObject();
    Master* registry = Master::instance.Get();
    Master* own = self->GetComponent<Master>();
    // A null registry means no Master has registered yet, so own may still become it. An object
    // with no Master gives false and is destroyed whole.
    const bool onLiveRegistry = own && (!registry || registry == own);
    if (onLiveRegistry)
        world().Destroy(static_cast<kv::Object*>(this));
    else
        world().Destroy(self);
}

void EffectController::Update() {
    // Particles during a pause: the engine has none to advance.
    if (shakeTime > 0.0f) {
        ShakeCameras();
        float step = world().time().DeltaTime();
        // Delta time is 0 while the game is paused, and the shake would then last until it
        // resumed; a fixed step lets it run out.
        if (step == 0.0f) step = kPausedShakeStep;
        // A larger factor ends the shake sooner: time 1 with factor 2 loses 0.04 in a 0.02 s frame
        // and is over in about 25 frames, or 0.5 s.
        shakeTime -= step * shakeDecreaseFactor;
        // The cameras keep the offset of their last shaken frame.
        if (shakeTime <= kShakeEpsilon) shakeTime = 0.0f;
    }
}

// Camera shake --------------------------------------------------------------------------------

void EffectController::ShakeCamera(int cameraGetShake_, float shakeTime_, float shakeAmount_,
                                   float shakeDecreaseFactor_) {
    // A new call replaces a shake in progress; times and amounts do not add up.
    cameraGetShake = cameraGetShake_;
    shakeTime = shakeTime_;
    shakeAmount = shakeAmount_;
    shakeDecreaseFactor = shakeDecreaseFactor_;
}

void EffectController::ShakeCameras() {
    const char* roots[4] = {};
    int count = 0;
    switch (cameraGetShake) {
        case kShakeGameplay:
            roots[count++] = kGameplayRoot;
            break;
        case kShakeUI:
            roots[count++] = kUIRoot;
            break;
        case kShakeBackground:
            roots[count++] = kBackgroundRoot;
            break;
        case kShakeDialog:
            roots[count++] = kDialogRoot;
            break;
        case kShakeAll:
            roots[count++] = kUIRoot;
            roots[count++] = kGameplayRoot;
            roots[count++] = kBackgroundRoot;
            roots[count++] = kDialogRoot;
            break;
        default:
            break;  // none: only the time runs out
    }
    kv::Random& random = world().cosmeticRandom();
    for (int i = 0; i < count; ++i) {
        kv::GameObject* camera = CameraOf(roots[i]);
        if (!camera) continue;
        // Drawn anew for each camera, so they do not move in step.
        const kv::Vec3 p = InsideUnitSphere(random);
        // Set, not added, so offsets do not pile up and a camera stays within shakeAmount of its
        // parent's origin.
        camera->transform().SetLocalPosition({p.x * shakeAmount, p.y * shakeAmount, p.z * shakeAmount});
    }
}

// Fill ----------------------------------------------------------------------------------------

void EffectController::Fill(kv::Component* textureComponent, float time, float startAmount, float endAmount,
                            std::function<void()> onComplete) {
    // A null component or one of another type gives null here; the call then ends with nothing
    // filled and onComplete unused.
    auto* image = dynamic_cast<kv::ImageWidget*>(textureComponent);
    if (!image || image->IsDestroyed()) return;
    image->SetFillAmount(startAmount);
    auto run = std::make_shared<FillRun>();
    run->image = image;
    run->step = kFillStep / (time * 0.5f);
    // Equal amounts count as raising, and the first step then finishes the fill.
    run->lowering = startAmount > endAmount;
    run->endAmount = endAmount;
    run->onComplete = std::move(onComplete);
    // Hosted by the registry object; without one, by this controller, so a fill never hangs.
    kv::Behaviour* host = Master::instance.Get();
    if (!host) host = this;
    ScheduleFillStep(std::move(run), host);
}

// Effects -------------------------------------------------------------------------------------

kv::GameObject* EffectController::CreateEffect(std::string_view effectName, kv::Vec3 position,
                                               float timeToDestroy) {
    kv::GameObject* root = Master::GetChildByName(nullptr, kEffectRootName);
    if (!root) {
        ObjectTemplate rootTemplate = Master::LoadTemplate(kEffectRootTemplate);
        if (!rootTemplate) {
            kv::Log::WarningOnce("template:Prefabs/UI/Effect Root", "no template Prefabs/UI/Effect Root");
            return nullptr;
        }
        root = rootTemplate.Instantiate(nullptr, &world());
        if (!root) return nullptr;
        // The search above goes by this name, so the next call finds this root again and does not
        // build a second.
        root->SetName(kEffectRootName);
    }
    const std::string path = kEffectFolder + std::string(effectName);
    ObjectTemplate effectTemplate = Master::LoadTemplate(path);
    if (!effectTemplate) {
        kv::Log::WarningOnce("template:Prefabs/" + path, "no template Prefabs/" + path);
        return nullptr;
    }
    kv::GameObject* effect = effectTemplate.Instantiate(root, &world());
    if (!effect) return nullptr;
    // Local to the effect root, so a root with its own offset or scale shifts the effect too.
    effect->transform().SetLocalPosition(position);
    // The object goes by itself after timeToDestroy; a caller that keeps the returned pointer must
    // not use it beyond that.
    world().Destroy(effect, timeToDestroy);
    return effect;
}
