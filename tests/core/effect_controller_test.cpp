// Effects: one registered controller that never takes the registry down with it, camera shake on
// the chosen cameras from the cosmetic stream, timed fills, effect objects under one root.
#include "core/effect_controller.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "core/master.hpp"
#include "engine/content/content_loader.hpp"
#include "engine/core/log.hpp"
#include "engine/random/random.hpp"
#include "engine/ui/sprite_widget.hpp"
#include "engine/ui/texture_widget.hpp"
#include "support/game_fixture.hpp"

namespace {

// Resources are added before Boot, and controllers are spawned after it. Most tests hold raw
// pointers, which is fine while the object lives; where an object is expected to vanish by itself,
// a Ref is used.
class EffectControllerTest : public kv::testing::GameFixture {
  protected:
    // The two templates differ only in component order. Whichever of Master and EffectController
    // comes first, the result of a duplicate must be the same.
    void AddRegistryTemplates() {
        AddResource("Prefabs/CoreFx/Registry.xml",
                    R"(<Template format="1"><Object><Master/><EffectController/></Object></Template>)");
        AddResource("Prefabs/CoreFx/RegistryFxFirst.xml",
                    R"(<Template format="1"><Object><EffectController/><Master/></Object></Template>)");
    }

    // Names are relative to the Prefabs folder and carry no extension. The result may be null or
    // already destroyed when the new object removed itself while waking.
    kv::GameObject* Instantiate(const char* name) {
        return world().Service<kv::ContentLoader>()->Instantiate(world(), name);
    }

    // If the slot is taken, the new controller destroys its own object while being added, so use
    // the result only when this is the first one.
    EffectController* SpawnController(const char* name = "Effects") {
        return world().CreateObject(name)->AddComponent<EffectController>();
    }

    // "Root" › "Camera", as every scene root carries its camera.
    kv::GameObject* AddCamera(const char* rootName) {
        // The camera sits two levels below its root, so a lookup that tries just the direct
        // children would miss it.
        kv::GameObject* root = world().CreateObject(rootName);
        kv::GameObject* anchor = world().CreateObject("Anchor", root);
        return world().CreateObject("Camera", anchor);
    }
};

// Registration -----------------------------------------------------------------------------------

TEST_F(EffectControllerTest, ASecondRegistryCopyGoesWholeAndTheFirstStays) {
    AddRegistryTemplates();
    Boot();
    for (const char* copy : {"CoreFx/Registry", "CoreFx/RegistryFxFirst"}) {
        SCOPED_TRACE(copy);
        // Clearing the statics gives each round an empty registry, so the object made next becomes
        // the registered one.
        Master::ResetStatics();
        // The first copy is the same in both rounds; only the order inside the second one varies.
        kv::GameObject* first = Instantiate("CoreFx/Registry");
        ASSERT_NE(first, nullptr);
        EffectController* fx = first->GetComponent<EffectController>();
        EXPECT_EQ(Master::Effect.Get(), fx);
        EXPECT_TRUE(first->dontDestroyOnLoad());

        kv::GameObject* second = Instantiate(copy);
        // Either outcome will do: the loader may hand back nothing, or an object that is already
        // marked as destroyed.
        EXPECT_TRUE(!second || second->IsDestroyed());
        Step();
        EXPECT_FALSE(first->IsDestroyed());
        EXPECT_EQ(Master::instance.Get(), first->GetComponent<Master>());
        EXPECT_EQ(Master::Effect.Get(), fx);
        world().Destroy(first);
        Step();
    }
    // After both rounds no controller is left, so no duplicate survived unnoticed.
    EXPECT_TRUE(world().FindObjectsOfType<EffectController>(true).empty());
}

TEST_F(EffectControllerTest, ASecondControllerElsewhereDestroysItsOwnObject) {
    Boot();
    EffectController* first = SpawnController("First");
    kv::GameObject* other = world().CreateObject("Other");
    kv::GameObject* child = world().CreateObject("Child", other);
    // The controller sits on a nested object, and it is that object, its own, that goes. The
    // checks run in the same frame, before any step.
    EffectController* second = child->AddComponent<EffectController>();
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_TRUE(child->IsDestroyed());
    EXPECT_EQ(Master::Effect.Get(), first);
}

TEST_F(EffectControllerTest, ARegistryObjectKeepsItselfWhenTheSlotIsAlreadyTaken) {
    AddRegistryTemplates();
    Boot();
    // A controller placed in a scene wakes before the registry that also carries one.
    EffectController* standalone = SpawnController("Standalone");
    // Here the extra controller shares its object with Master. Destroying that object would take
    // the registry with it, so just the component may go, in either component order.
    for (const char* name : {"CoreFx/Registry", "CoreFx/RegistryFxFirst"}) {
        SCOPED_TRACE(name);
        kv::GameObject* registry = Instantiate(name);
        ASSERT_NE(registry, nullptr);
        Step();
        EXPECT_FALSE(registry->IsDestroyed());
        EXPECT_EQ(Master::instance.Get(), registry->GetComponent<Master>());
        EXPECT_EQ(registry->GetComponent<EffectController>(), nullptr);
        EXPECT_EQ(Master::Effect.Get(), standalone);
        // The registry has to be gone before the next round, or the second template's Master would
        // be the duplicate.
        world().Destroy(registry);
        Step();
    }
}

TEST_F(EffectControllerTest, SurvivesSceneLoads) {
    AddResource("Scenes/FxA.xml",
                R"(<Scene format="1"><Object name="Fx"><EffectController/></Object></Scene>)");
    AddResource("Scenes/FxB.xml",
                R"(<Scene format="1"><Object name="Fx"><EffectController/></Object></Scene>)");
    Boot();
    ASSERT_TRUE(LoadScene("FxA"));
    EffectController* fx = Master::Effect.Get();
    ASSERT_NE(fx, nullptr);
    // FxB brings a controller of its own. It finds the slot taken and goes, which leaves the one
    // carried over from FxA.
    ASSERT_TRUE(LoadScene("FxB"));
    Step();
    EXPECT_EQ(Master::Effect.Get(), fx);
    EXPECT_EQ(world().FindObjectsOfType<EffectController>(true).size(), 1u);
}

// Camera shake -----------------------------------------------------------------------------------

TEST_F(EffectControllerTest, ShakeLastsItsTimeOfGameTimeWithinTheAmountAndKeepsTheLastOffset) {
    Boot();
    EffectController* fx = SpawnController();
    kv::GameObject* camera = AddCamera("Gameplay Root");
    // This is a copy of the generator's state, so drawing from it later shows what the world's
    // stream would give if nobody had used it.
    kv::Random gameplayBefore = world().random();
    Step();

    fx->ShakeCamera(1, 0.3f, 3.0f, 1.0f);
    EXPECT_EQ(fx->cameraGetShake, 1);
    EXPECT_FLOAT_EQ(fx->shakeTime, 0.3f);
    const double start = world().time().GameTime();
    std::vector<kv::Vec3> offsets;
    double lastShaken = start;
    for (int f = 0; f < 60; ++f) {
        // Sampled before the step, because the frame itself uses up shakeTime. The frame that
        // brings it to zero still shakes the camera and must be counted.
        const bool shaking = fx->shakeTime > 0.0f;
        Step();
        if (!shaking) continue;
        offsets.push_back(camera->transform().localPosition());
        lastShaken = world().time().GameTime();
    }
    // Shaken on every frame whose start had time left: 0.3 s of game time, to the frame.
    EXPECT_NEAR(lastShaken - start, 0.3, kv::Time::kStep / 2);
    // 0.3 s at 60 frames a second is 18 frames.
    EXPECT_EQ(offsets.size(), 18u);
    EXPECT_EQ(fx->shakeTime, 0.0f);
    for (size_t i = 0; i < offsets.size(); ++i) {
        const kv::Vec3 p = offsets[i];
        // The limit holds for the length of the whole offset, not for each axis. The small extra
        // allows for float rounding.
        EXPECT_LE(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z), 3.0f + 1e-4f) << i;
        if (i > 0) {
            // Two neighbouring frames must differ in x or y, so a new offset is drawn for each
            // frame.
            EXPECT_FALSE(p.x == offsets[i - 1].x && p.y == offsets[i - 1].y) << i;
        }
    }
    // The loop ran 42 more frames after the shake ended, and the camera is still where the last
    // one put it: it is not moved back to the centre.
    const kv::Vec3 last = camera->transform().localPosition();
    EXPECT_EQ(last.x, offsets.back().x);
    EXPECT_EQ(last.y, offsets.back().y);
    // Cosmetic draws only: the battle's stream is where it was.
    EXPECT_EQ(world().random().NextU32(), gameplayBefore.NextU32());
}

TEST_F(EffectControllerTest, ShakeDuringAPauseLastsFifteenFrames) {
    Boot();
    EffectController* fx = SpawnController();
    kv::GameObject* camera = AddCamera("Dialog Root");
    // With the time scale at 0 no game time passes, so the shake has to run down by a fixed amount
    // per frame: 0.3 s over 15 frames is 0.02 s each. Counted in normal frames it would be 18.
    world().time().SetTimeScale(0);
    Step();
    fx->ShakeCamera(4, 0.3f, 3.0f, 1.0f);
    int shakenFrames = 0;
    kv::Vec3 before = camera->transform().localPosition();
    // Forty frames go well past the expected 15, so a shake that failed to end would show up in
    // the count.
    for (int f = 0; f < 40; ++f) {
        Step();
        const kv::Vec3 now = camera->transform().localPosition();
        if (now.x != before.x || now.y != before.y) ++shakenFrames;
        before = now;
    }
    EXPECT_EQ(shakenFrames, 15);
    EXPECT_EQ(fx->shakeTime, 0.0f);
}

TEST_F(EffectControllerTest, DecreaseFactorScalesHowFastTheShakeRunsOut) {
    Boot();
    EffectController* fx = SpawnController();
    Step();
    fx->ShakeCamera(1, 0.3f, 3.0f, 2.0f);
    int frames = 0;
    // The limit of 100 frames ends the loop if the time never runs out.
    while (fx->shakeTime > 0.0f && frames < 100) {
        Step();
        ++frames;
    }
    EXPECT_EQ(frames, 9);  // 0.3 s at twice the pace of 1/60 s frames
}

TEST_F(EffectControllerTest, CameraGetShakeChoosesTheCameras) {
    struct Case {
        int cameraGetShake;
        bool gameplay, ui, background, dialog;
    };
    // Values 1 to 4 pick one camera each and 5 picks all four. The 0 and 6 on either side of that
    // range pick none.
    const Case cases[] = {
        {1, true, false, false, false},  {2, false, true, false, false}, {3, false, false, true, false},
        {4, false, false, false, true},  {5, true, true, true, true},    {0, false, false, false, false},
        {6, false, false, false, false},
    };
    Boot();
    EffectController* fx = SpawnController();
    kv::GameObject* gameplay = AddCamera("Gameplay Root");
    kv::GameObject* ui = AddCamera("UI Root");
    kv::GameObject* background = AddCamera("Background Root");
    kv::GameObject* dialog = AddCamera("Dialog Root");
    auto moved = [](kv::GameObject* cam) {
        const kv::Vec3 p = cam->transform().localPosition();
        return p.x != 0 || p.y != 0;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cameraGetShake);
        // A finished shake leaves its last offset behind, so without this reset a camera from an
        // earlier case would count as moved.
        for (kv::GameObject* cam : {gameplay, ui, background, dialog})
            cam->transform().SetLocalPosition({0, 0, 0});
        fx->ShakeCamera(c.cameraGetShake, 0.1f, 3.0f, 1.0f);
        Step();
        EXPECT_EQ(moved(gameplay), c.gameplay);
        EXPECT_EQ(moved(ui), c.ui);
        EXPECT_EQ(moved(background), c.background);
        EXPECT_EQ(moved(dialog), c.dialog);
        // A shake of 0.1 s takes 6 frames and 11 have run by now. The time must also run out for 0
        // and 6, where no camera moves.
        Step(10);
        EXPECT_EQ(fx->shakeTime, 0.0f);
    }
}

TEST_F(EffectControllerTest, MissingCamerasAreSkipped) {
    Boot();
    EffectController* fx = SpawnController();
    kv::GameObject* dialog = AddCamera("Dialog Root");
    world().CreateObject("Gameplay Root");  // a root without its camera
    // Value 5 asks for all four cameras, but one root has none and two roots do not exist. The
    // dialog camera must still shake.
    fx->ShakeCamera(5, 0.1f, 3.0f, 1.0f);
    Step();
    const kv::Vec3 p = dialog->transform().localPosition();
    EXPECT_TRUE(p.x != 0 || p.y != 0);
    Step(10);
    EXPECT_EQ(fx->shakeTime, 0.0f);
}

// Fill ---------------------------------------------------------------------------------------

class EffectFillTest : public EffectControllerTest {
  protected:
    void SetUp() override {
        EffectControllerTest::SetUp();
        // A bare registry, so the shipped one's own effects controller does not take the slot.
        AddResource("Prefabs/Master.xml", R"(<Template format="1"><Object><Master/></Object></Template>)");
        Boot();
        // The registry comes first because Fill runs on Master::instance when there is one, and
        // the tests below destroy it to show that.
        registry = world().Service<kv::ContentLoader>()->Instantiate(world(), "Master");
        fx = SpawnController();
        // The bar has an object of its own, so it can be destroyed apart from the controller and
        // the registry.
        bar = world().CreateObject("Countdown")->AddComponent<kv::SpriteWidget>();
    }
    // Steps until the fill finished or `maxFrames` passed; records each new fill amount.
    void Run(int maxFrames) {
        // The bar must be alive on entry, since its amount is read here. Frames that leave the
        // amount unchanged are not recorded, because one fill step spans more than one frame.
        float last = bar->fillAmount();
        for (int f = 0; f < maxFrames && completed == 0; ++f) {
            Step();
            // Once the bar is destroyed its amount is no longer read, but the remaining frames
            // still run.
            if (bar->IsDestroyed()) continue;
            if (bar->fillAmount() != last) {
                amounts.push_back(bar->fillAmount());
                last = bar->fillAmount();
            }
        }
    }
    kv::GameObject* registry = nullptr;
    EffectController* fx = nullptr;
    kv::SpriteWidget* bar = nullptr;
    std::vector<float> amounts;
    // The tests raise this from the fill's callback, and Run stops as soon as it is not 0.
    int completed = 0;
};

TEST_F(EffectFillTest, FillFromOneToZeroOverTwoSecondsStepsByTwoHundredths) {
    // The odd starting amount shows that Fill writes its start value at once: the bar reads 1
    // before any frame.
    bar->SetFillAmount(0.3f);
    fx->Fill(bar, 2.0f, 1.0f, 0.0f, [&] { ++completed; });
    EXPECT_EQ(bar->fillAmount(), 1.0f);
    Run(1000);
    EXPECT_EQ(completed, 1);
    // Going from 1 to 0 in steps of 0.02 takes 50 changes.
    ASSERT_GE(amounts.size(), 50u);
    float previous = 1.0f;
    // The last change is left out, since it lands on the end value and need not be a full step.
    for (size_t i = 0; i + 1 < amounts.size(); ++i) {
        EXPECT_NEAR(previous - amounts[i], 0.02f, 1e-5f) << i;
        previous = amounts[i];
    }
    EXPECT_EQ(amounts.back(), 0.0f);
    // The extra frames would show a callback that came twice.
    Step(20);
    EXPECT_EQ(completed, 1);
}

TEST_F(EffectFillTest, EachStepWaitsTwoHundredthsOfGameTimeAndAPauseHoldsIt) {
    fx->Fill(bar, 2.0f, 1.0f, 0.0f, [&] { ++completed; });
    // A 0.02 s wait spans two 1/60 s frames.
    Step();
    EXPECT_EQ(bar->fillAmount(), 1.0f);
    Step();
    EXPECT_NEAR(bar->fillAmount(), 0.98f, 1e-6f);
    world().time().SetTimeScale(0);
    Step(30);
    EXPECT_NEAR(bar->fillAmount(), 0.98f, 1e-6f);
    world().time().SetTimeScale(1);
    // Two frames complete one wait and a second would need four, so three frames give one step,
    // from 0.98 to 0.96.
    Step(3);
    EXPECT_NEAR(bar->fillAmount(), 0.96f, 1e-6f);
}

TEST_F(EffectFillTest, FreezeOverlayFillsUpFromZeroToOne) {
    auto* overlay = world().CreateObject("FreezeEffect")->AddComponent<kv::TextureWidget>();
    // This test fills an overlay instead and steps directly, because Run reads bar.
    bar = nullptr;
    int done = 0;
    fx->Fill(overlay, 0.6f, 0.0f, 1.0f, [&] { ++done; });
    EXPECT_EQ(overlay->fillAmount(), 0.0f);
    Step(2);
    // The step is 0.02 divided by half the duration: 0.6 s gives 0.02 / 0.3, about 0.067, where 2
    // s gave 0.02.
    EXPECT_NEAR(overlay->fillAmount(), 0.02f / 0.3f, 1e-6f);
    // About 15 steps of two frames each reach 1, so 100 frames are more than enough.
    Step(100);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(overlay->fillAmount(), 1.0f);
}

TEST_F(EffectFillTest, StopsSilentlyWhenTheSpriteIsGone) {
    fx->Fill(bar, 2.0f, 1.0f, 0.0f, [&] { ++completed; });
    Step(10);
    world().Destroy(bar->gameObject());
    // The full fill would need about 100 frames, so after 300 the callback can no longer be on its
    // way.
    Step(300);
    EXPECT_EQ(completed, 0);
}

TEST_F(EffectFillTest, RunsOnTheRegistryAndDiesWithIt) {
    fx->Fill(bar, 2.0f, 1.0f, 0.0f, [&] { ++completed; });
    Step(4);
    const float reached = bar->fillAmount();
    // Both the controller and the bar stay alive. The fill ends because its host is gone, so the
    // bar keeps its amount and no callback comes.
    world().Destroy(registry);
    Step(300);
    EXPECT_EQ(bar->fillAmount(), reached);
    EXPECT_EQ(completed, 0);
}

TEST_F(EffectFillTest, WithoutARegistryTheControllerHostsTheFill) {
    world().Destroy(registry);
    Step();
    // Asserted because the rest of the test means nothing while a registry could still host the
    // fill.
    ASSERT_FALSE(Master::instance);
    // With 0.2 s each step is 0.02 / 0.1 = 0.2, so five steps of two frames finish far inside the
    // 200 allowed.
    fx->Fill(bar, 0.2f, 1.0f, 0.0f, [&] { ++completed; });
    Run(200);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(bar->fillAmount(), 0.0f);
}

// Effects --------------------------------------------------------------------------------------

class EffectCreateTest : public EffectControllerTest {
  protected:
    void SetUp() override {
        EffectControllerTest::SetUp();
        // The root's template is an empty object, made when the first effect needs a parent and
        // none exists.
        AddResource("Prefabs/UI/Effect Root.xml", R"(<Template format="1"><Object/></Template>)");
        AddResource("Prefabs/Effects/CoreFxSpark.xml",
                    R"(<Template format="1"><Object><SpriteRenderer/></Object></Template>)");
        Boot();
        fx = SpawnController();
    }
    EffectController* fx = nullptr;
};

TEST_F(EffectCreateTest, TwoEffectsShareOneRootAndGoAfterTheirTime) {
    kv::GameObject* a = fx->CreateEffect("CoreFxSpark", {10, 20, 0}, 2.0f);
    kv::GameObject* b = fx->CreateEffect("CoreFxSpark", {-5, 7, 1}, 0.5f);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // With a null parent the search goes through the world's root objects.
    kv::GameObject* root = Master::GetChildByName(nullptr, "Effect Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(a->parent(), root);
    EXPECT_EQ(b->parent(), root);
    // The search above would be content with the first match, so the roots are counted to catch a
    // second one.
    int roots = 0;
    for (kv::GameObject* r : world().roots()) roots += r->name() == "Effect Root" ? 1 : 0;
    EXPECT_EQ(roots, 1);
    EXPECT_EQ(a->transform().localPosition().x, 10.0f);
    EXPECT_EQ(a->transform().localPosition().y, 20.0f);
    EXPECT_EQ(b->transform().localPosition().z, 1.0f);

    // A Ref turns empty when its object is destroyed, while a raw pointer could not be tested
    // after that.
    kv::Ref<kv::GameObject> refA(a), refB(b);
    // Half a second is 30 frames, and one more lets the removal happen. The effect with 2 s must
    // still be there.
    Step(static_cast<int>(0.5 * kv::Time::kFramesPerSecond) + 1);
    EXPECT_FALSE(refB);
    EXPECT_TRUE(refA);
    // Game time: a pause holds it.
    world().time().SetTimeScale(0);
    // The longer effect has about 90 frames left, so 200 paused frames would end it if they
    // counted.
    Step(200);
    EXPECT_TRUE(refA);
    world().time().SetTimeScale(1);
    Step(static_cast<int>(1.5 * kv::Time::kFramesPerSecond) + 1);
    EXPECT_FALSE(refA);
    // The root stays after its last effect has gone, ready for the next one.
    EXPECT_FALSE(root->IsDestroyed());
}

TEST_F(EffectCreateTest, AnExistingEffectRootIsUsed) {
    kv::GameObject* placed = world().CreateObject("Effect Root");
    kv::GameObject* e = fx->CreateEffect("CoreFxSpark", {0, 0, 0}, 1.0f);
    ASSERT_NE(e, nullptr);
    // The effect hangs under the object placed by hand, so an existing root is found by name
    // before a new one is made.
    EXPECT_EQ(e->parent(), placed);
}

TEST_F(EffectCreateTest, AMissingEffectTemplateWarnsOnceAndGivesNone) {
    std::string captured;
    kv::Log::SetCapture(&captured);
    EXPECT_EQ(fx->CreateEffect("NoSuchEffect", {0, 0, 0}, 1.0f), nullptr);
    EXPECT_EQ(fx->CreateEffect("NoSuchEffect", {0, 0, 0}, 1.0f), nullptr);
    kv::Log::SetCapture(nullptr);
    const auto first = captured.find("Prefabs/Effects/NoSuchEffect");
    EXPECT_NE(first, std::string::npos) << captured;
    // The second search starts just past the first hit. Finding nothing there means two failed
    // calls gave one warning.
    EXPECT_EQ(captured.find("Prefabs/Effects/NoSuchEffect", first + 1), std::string::npos) << captured;
}

}  // namespace
