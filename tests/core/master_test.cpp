// The registry: one survivor across scenes, slots that empty with their controllers, deferred
// actions and their hosts, frame animation, the growth formula, the rating rule.
#include "core/master.hpp"

#include <limits>
#include <string>
#include <vector>

#include "core/touch_controller.hpp"
#include "engine/content/content_loader.hpp"
#include "engine/platform/internet_probe.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/texture_widget.hpp"
#include "support/game_fixture.hpp"

// Runs Master in a test world: which object holds the static instance and Touch slot, how delayed
// actions live and die with their host, how PlayAnimation steps through pictures, and what the
// growth and rating rules return. SpawnRegistry builds the registry from its template when a test
// needs one, and CoreTestHost is an empty behaviour for waits to hang on. Step moves time on by a
// sixtieth of a second per frame, so delays are checked as frame counts. The growth and rating
// tables call static functions and need no world.
class CoreTestHost : public kv::Behaviour {
    KV_COMPONENT(CoreTestHost)
};

KV_REGISTER_TYPE(CoreTestHost, kv::Behaviour) {}

namespace {

using MasterTest = kv::testing::GameFixture;

// Gives null when Instantiate does, which is the result a second registry produces; the check
// keeps GetComponent off a null object.
Master* SpawnRegistry(kv::World& world) {
    kv::GameObject* obj = world.Service<kv::ContentLoader>()->Instantiate(world, "Master");
    return obj ? obj->GetComponent<Master>() : nullptr;
}

// Each host gets an object of its own, so destroying or hiding one leaves the other waits alone.
CoreTestHost* SpawnHost(kv::World& world, const char* name = "Host") {
    return world.CreateObject(name)->AddComponent<CoreTestHost>();
}

// Registry and slots ---------------------------------------------------------------------------

TEST_F(MasterTest, SecondRegistryDestroysItselfAndTheFirstKeepsItsSettings) {
    Boot();
    Master* first = SpawnRegistry(world());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Master::instance.Get(), first);
    EXPECT_EQ(Master::Touch.Get(), first->gameObject()->GetComponent<TouchController>());
    // A value set by hand marks this instance, so the later check can tell that its settings
    // survived the copy.
    first->timesLevelCompleteToShowRatingDialog = 9;

    // The copy destroys itself while it is built, so nothing of it comes back.
    EXPECT_EQ(SpawnRegistry(world()), nullptr);
    // Gives anything left of the copy a frame to act before the slots are checked again.
    Step();
    EXPECT_EQ(Master::instance.Get(), first);
    EXPECT_EQ(Master::instance->timesLevelCompleteToShowRatingDialog, 9);
    // The duplicate's dispatcher never woke, so it never took the slot.
    EXPECT_EQ(Master::Touch.Get(), first->gameObject()->GetComponent<TouchController>());
    EXPECT_EQ(world().FindObjectsOfType<Master>().size(), 1u);
}

TEST_F(MasterTest, RegistrySurvivesSceneLoadsAndSetsThePlatformOnItsFirstFrame) {
    // Attributes inside Instance override the template's. Both links are filled in differently so
    // that the test can see which one ends up in linkInMarket.
    AddResource("Scenes/CoreA.xml", R"(<Scene format="1">
  <Instance template="Master">
    <Master platform="1" linkGooglePlay="market://korvane" linkInMarket="elsewhere"/>
  </Instance>
</Scene>)");
    AddResource("Scenes/CoreB.xml", R"(<Scene format="1"><Instance template="Master"/></Scene>)");
    Boot();
    ASSERT_TRUE(LoadScene("CoreA"));
    Master* first = Master::instance.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->platform, Master::Platform::iOS);  // as written, until its first frame
    // The first frame replaces the written platform and copies linkGooglePlay over "elsewhere" in
    // linkInMarket.
    Step();
    EXPECT_EQ(first->platform, Master::Platform::Android);
    EXPECT_EQ(first->linkInMarket, "market://korvane");

    // This scene carries a Master of its own, which has to give way to the one that survived the
    // load.
    ASSERT_TRUE(LoadScene("CoreB"));
    Step();
    EXPECT_EQ(Master::instance.Get(), first);
    EXPECT_FALSE(first->IsDestroyed());
    EXPECT_EQ(world().FindObjectsOfType<Master>().size(), 1u);
}

TEST_F(MasterTest, SlotOfADestroyedControllerIsRefilledByTheNextScene) {
    const char* scene = R"(<Scene format="1">
  <Object name="Touch"><TouchController/></Object>
</Scene>)";
    // Both scenes hold the same object, so the second load destroys one controller and creates its
    // twin. No registry is spawned: the slot works without one.
    AddResource("Scenes/CoreTouch1.xml", scene);
    AddResource("Scenes/CoreTouch2.xml", scene);
    Boot();
    ASSERT_TRUE(LoadScene("CoreTouch1"));
    TouchController* first = Master::Touch.Get();
    ASSERT_NE(first, nullptr);
    // Saved now because the controller is gone after the next load, and a new object could reuse
    // its address, so comparing pointers would prove nothing.
    const uint64_t firstId = first->CreationId();

    ASSERT_TRUE(LoadScene("CoreTouch2"));
    TouchController* second = Master::Touch.Get();
    ASSERT_NE(second, nullptr);
    EXPECT_GT(second->CreationId(), firstId);
    EXPECT_EQ(second, world().FindByName("Touch")->GetComponent<TouchController>());

    // While one is registered, a later one is not.
    kv::GameObject* extra = world().CreateObject("Extra");
    extra->AddComponent<TouchController>();
    EXPECT_EQ(Master::Touch.Get(), second);
    // Destroying the holder empties the slot at once, without a step. The extra controller is
    // still alive but is not moved into it.
    world().Destroy(second->gameObject());
    EXPECT_TRUE(Master::Touch.IsEmpty());
}

// Templates and lookups ------------------------------------------------------------------------

TEST_F(MasterTest, TemplateLoadersNameTemplatesThatExist) {
    AddResource("Prefabs/Characters/Units/Unit_03.xml", R"(<Template format="1"><Object/></Template>)");
    AddResource("Prefabs/Characters/Enemies/Enemy_07.xml", R"(<Template format="1"><Object/></Template>)");
    AddResource("Prefabs/Skills/Skill_02.xml", R"(<Template format="1"><Object/></Template>)");
    Boot();

    // The loader puts the id straight behind a fixed path, so "03" becomes
    // "Characters/Units/Unit_03".
    EXPECT_EQ(Master::LoadUnitTemplate("03").name(), "Characters/Units/Unit_03");
    EXPECT_EQ(Master::LoadEnemyTemplate("07").name(), "Characters/Enemies/Enemy_07");
    EXPECT_EQ(Master::LoadSkillTemplate("02").name(), "Skills/Skill_02");
    EXPECT_TRUE(Master::LoadUnitTemplate("4").IsNone());
    // Ids are not padded: "7" does not find Enemy_07. A missing template comes back as an empty
    // value that IsNone reports.
    EXPECT_TRUE(Master::LoadEnemyTemplate("7").IsNone());
    EXPECT_TRUE(Master::LoadTemplate("Nowhere/Nothing").IsNone());
    // An empty template can still be asked to instantiate and answers null, so callers must check
    // the object they get.
    EXPECT_EQ(ObjectTemplate().Instantiate(), nullptr);

    kv::GameObject* parent = world().CreateObject("Units");
    kv::GameObject* unit = Master::LoadUnitTemplate("03").Instantiate(parent);
    ASSERT_NE(unit, nullptr);
    // The new object is named after the last part of the template's path.
    EXPECT_EQ(unit->name(), "Unit_03");
    EXPECT_EQ(unit->parent(), parent);
}

TEST_F(MasterTest, GetChildByNameSearchesDepthFirstIncludingInactive) {
    Boot();
    kv::GameObject* root = world().CreateObject("Root");
    kv::GameObject* a = world().CreateObject("A", root);
    // The tree is Root with A and a second Label, A with a hidden Label, and Other outside Root
    // with a third one.
    kv::GameObject* hidden = world().CreateObject("Label", a);
    hidden->SetActive(false);
    kv::GameObject* later = world().CreateObject("Label", root);
    kv::GameObject* other = world().CreateObject("Other");
    world().CreateObject("Label", other);

    EXPECT_EQ(Master::GetChildByName(root, "Label"), hidden);  // depth first, inactive included
    EXPECT_EQ(Master::GetChildByName(root, "Root"), root);     // the parent itself first
    // Names are compared with case.
    EXPECT_EQ(Master::GetChildByName(root, "label"), nullptr);
    EXPECT_EQ(Master::GetChildByName(a, "Other"), nullptr);
    // A null parent widens the search from one subtree to the whole world.
    EXPECT_EQ(Master::GetChildByName(nullptr, "Other"), other);
    EXPECT_EQ(Master::GetChildByName(nullptr, "Missing"), nullptr);
    // A destroyed object drops out of the search immediately, with no step in between, so the next
    // Label in order is found.
    world().Destroy(hidden);
    EXPECT_EQ(Master::GetChildByName(root, "Label"), later);
}

// WaitAndDo ------------------------------------------------------------------------------------

struct WaitCase {
    // Becomes part of the test's name, so it may hold only letters and digits.
    const char* name;
    float timeScale;
    // True counts unscaled time, which goes on at normal speed whatever timeScale is.
    bool realTime;
    float delay;
    int framesToFire;  // -1: not within the test's 120 frames
};

class WaitAndDoTiming : public kv::testing::GameFixture, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitAndDoTiming, FiresOnItsClock) {
    const WaitCase& c = GetParam();
    Boot();
    CoreTestHost* host = SpawnHost(world());
    world().time().SetTimeScale(c.timeScale);
    Step();  // the scale applies from the next frame
    int fired = 0;
    int firedAt = -1;
    Master::WaitAndDo(
        c.delay, [&] { ++fired; }, host, c.realTime);
    for (int f = 1; f <= 120; ++f) {
        Step();
        // Keeps the first firing only, while fired goes on counting so that a repeat would still
        // show.
        if (fired && firedAt < 0) firedAt = f;
    }
    EXPECT_EQ(firedAt, c.framesToFire);
    // At most one rather than exactly one, because the paused case expects no firing at all.
    EXPECT_LE(fired, 1);
}

// Half a second is 30 frames at scale 1 and 15 at scale 2; at scale 0 game time never gets there,
// while real time still takes 30. A zero delay fires on the next frame even when paused, so the
// action does not run inside the WaitAndDo call.
INSTANTIATE_TEST_SUITE_P(Clocks, WaitAndDoTiming,
                         ::testing::Values(WaitCase{"GameTime", 1, false, 0.5f, 30},
                                           WaitCase{"GameTimeAtSpeed2", 2, false, 0.5f, 15},
                                           WaitCase{"GameTimePaused", 0, false, 0.5f, -1},
                                           WaitCase{"RealTimePaused", 0, true, 0.5f, 30},
                                           WaitCase{"RealTimeAtSpeed2", 2, true, 0.5f, 30},
                                           WaitCase{"ZeroDelayWaitsAFrame", 1, false, 0.0f, 1},
                                           WaitCase{"ZeroDelayPausedWaitsOneFrame", 0, false, 0.0f, 1},
                                           WaitCase{"RealZeroDelay", 0, true, 0.0f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MasterTest, GameTimeWaitResumesAfterThePause) {
    Boot();
    CoreTestHost* host = SpawnHost(world());
    bool fired = false;
    Master::WaitAndDo(
        0.5f, [&] { fired = true; }, host);
    // Fifteen of the 30 frames pass before the pause. None is lost during it, so 15 more are due
    // afterwards; a frame's lag in applying the scale would occur at both the pause and the resume
    // and cancel out.
    Step(15);
    world().time().SetTimeScale(0);
    Step(100);
    EXPECT_FALSE(fired);
    world().time().SetTimeScale(1);
    Step(14);
    EXPECT_FALSE(fired);
    Step(1);
    EXPECT_TRUE(fired);
}

TEST_F(MasterTest, WaitDiesWithItsHost) {
    Boot();
    int fired = 0;
    // All the waits share one counter, so a single one that outlives its host fails the test.
    auto count = [&] { ++fired; };

    CoreTestHost* destroyed = SpawnHost(world(), "Destroyed");
    Master::WaitAndDo(0.1f, count, destroyed);
    world().Destroy(destroyed->gameObject());

    CoreTestHost* hidden = SpawnHost(world(), "Hidden");
    Master::WaitAndDo(0.1f, count, hidden);
    // Hiding the object drops its waits for good. Showing it again right away does not bring them
    // back.
    hidden->gameObject()->SetActive(false);
    hidden->gameObject()->SetActive(true);

    CoreTestHost* stopped = SpawnHost(world(), "Stopped");
    Master::WaitAndDo(0.1f, count, stopped, true);
    // The wait was started on real time, so this shows that StopAllWaits covers both clocks.
    stopped->StopAllWaits();

    // No host and no registry: dropped.
    Master::WaitAndDo(0.1f, count, nullptr);
    // The waits were due after 6 frames; 30 leave no doubt that they are gone.
    Step(30);
    EXPECT_EQ(fired, 0);

    // Disabling only the behaviour keeps the wait.
    CoreTestHost* disabled = SpawnHost(world(), "Disabled");
    Master::WaitAndDo(0.1f, count, disabled);
    disabled->SetEnabled(false);
    Step(30);
    EXPECT_EQ(fired, 1);
}

TEST_F(MasterTest, WaitWithoutHostRunsOnTheRegistryAndDiesWithIt) {
    Boot();
    Master* registry = SpawnRegistry(world());
    ASSERT_NE(registry, nullptr);
    int fired = 0;
    // Leaving out the host hands the wait to the registry, which therefore has to exist before the
    // call.
    Master::WaitAndDo(0.1f, [&] { ++fired; });
    Master::WaitForRealSeconds(0.1f, [&] { ++fired; });
    Master::WaitAndDo(0.1f, nullptr);  // no action: nothing to run, nothing breaks
    Step(10);
    EXPECT_EQ(fired, 2);

    Master::WaitAndDo(0.1f, [&] { ++fired; });
    // Destroyed before the 6 frames are up, so the count stays at 2.
    world().Destroy(registry->gameObject());
    Step(10);
    EXPECT_EQ(fired, 2);
}

// PlayAnimation --------------------------------------------------------------------------------

class PlayAnimationTest : public kv::testing::GameFixture {
  protected:
    // The registry is spawned here because most of these runs name no host and would be dropped
    // without it.
    void SetUp() override {
        GameFixture::SetUp();
        // Written out of order: the frames must still play by number ("2" before "10").
        for (int i = 19; i >= 0; --i) AddPicture("Textures/CoreAnim/" + std::to_string(i) + ".png");
        Boot();
        registry = SpawnRegistry(world());
        kv::GameObject* obj = world().CreateObject("Skill");
        renderer = obj->AddComponent<kv::SpriteRenderer>();
    }

    // Steps `frames` frames, noting each new picture shown and the frame it appeared on.
    void Watch(int frames, const std::string& (*read)(kv::Component*), kv::Component* image) {
        // The reader function lets one loop follow either a sprite or a texture. The value is
        // copied, since the reference it returns may change with the next step.
        std::string last = read(image);
        for (int f = 1; f <= frames; ++f) {
            ++frame;
            Step();
            // Steps go on after the image is destroyed, so frame stays correct while nothing more
            // is recorded.
            if (image->IsDestroyed()) continue;
            const std::string& now = read(image);
            if (now != last) {
                shown.push_back(now);
                shownAt.push_back(frame);
                last = now;
            }
        }
    }
    // The cast is unchecked: pass this reader only with a SpriteRenderer, and TextureOf only with
    // a TextureWidget.
    static const std::string& SpriteOf(kv::Component* c) {
        return static_cast<kv::SpriteRenderer*>(c)->sprite();
    }
    static const std::string& TextureOf(kv::Component* c) {
        return static_cast<kv::TextureWidget*>(c)->texture();
    }

    Master* registry = nullptr;
    kv::SpriteRenderer* renderer = nullptr;
    std::vector<std::string> shown;
    std::vector<int> shownAt;
    int frame = 0;
};

TEST_F(PlayAnimationTest, RangeFiveToEighteenShowsFourteenFramesThenCallsBackOnce) {
    int completed = 0;
    int completedAt = -1;
    // Watch raises frame before it steps, so the action reads the number of the frame it runs in.
    Master::PlayAnimation(renderer, "Textures/CoreAnim", 5, 18, 0.05f, false, [&] {
        ++completed;
        completedAt = frame;
    });
    // The run is over by frame 45; the remaining 75 frames would expose a second call.
    Watch(120, SpriteOf, renderer);

    std::vector<std::string> expected;
    for (int i = 5; i <= 18; ++i) expected.push_back("Textures/CoreAnim/" + std::to_string(i));
    EXPECT_EQ(shown, expected);
    ASSERT_EQ(shownAt.size(), 14u);
    for (size_t i = 0; i < shownAt.size(); ++i) EXPECT_EQ(shownAt[i], 3 * static_cast<int>(i + 1));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(completedAt, 45);  // one delay after the last frame
}

TEST_F(PlayAnimationTest, LoopingRangeWrapsAndNeverCompletes) {
    bool completed = false;
    // A delay of one sixtieth shows a new picture on every frame.
    Master::PlayAnimation(renderer, "Textures/CoreAnim", 8, 10, 1.0f / 60, true, [&] { completed = true; });
    Watch(10, SpriteOf, renderer);
    // The wrap step shows the first frame again in the same step.
    std::vector<std::string> expected;
    // Ten frames give three full passes and the start of a fourth, which leaves no room for a
    // blank frame at the wrap.
    for (int i : {8, 9, 10, 8, 9, 10, 8, 9, 10, 8})
        expected.push_back("Textures/CoreAnim/" + std::to_string(i));
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(completed);
}

TEST_F(PlayAnimationTest, HostHasItsOtherWaitsCancelled) {
    CoreTestHost* host = SpawnHost(world());
    bool otherRan = false;
    bool registryWaitRan = false;
    // Due on frame 6, but PlayAnimation below is given the same host and cancels it first.
    Master::WaitAndDo(
        0.1f, [&] { otherRan = true; }, host);
    Master::WaitAndDo(0.1f, [&] { registryWaitRan = true; });
    bool completed = false;
    Master::PlayAnimation(
        renderer, "Textures/CoreAnim", 0, 2, 0.05f, false, [&] { completed = true; }, host);
    // Pictures come on frames 3, 6 and 9 and the end on 12, so both 0.1 s waits would have had
    // time to run.
    Watch(30, SpriteOf, renderer);
    EXPECT_FALSE(otherRan);
    EXPECT_TRUE(registryWaitRan);  // only the host's waits go
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_TRUE(completed);

    // A second animation on the same host replaces the first.
    shown.clear();
    Master::PlayAnimation(renderer, "Textures/CoreAnim", 0, 19, 0.05f, false, nullptr, host);
    // Six frames are enough for pictures 0 and 1; picture 2 would follow on the ninth if the
    // second call did not replace this run.
    Watch(6, SpriteOf, renderer);
    Master::PlayAnimation(renderer, "Textures/CoreAnim", 15, 16, 0.05f, false, nullptr, host);
    Watch(30, SpriteOf, renderer);
    EXPECT_EQ(shown, (std::vector<std::string>{"Textures/CoreAnim/0", "Textures/CoreAnim/1",
                                               "Textures/CoreAnim/15", "Textures/CoreAnim/16"}));
}

TEST_F(PlayAnimationTest, TextureWidgetGetsTexturesInNumericOrder) {
    kv::GameObject* obj = world().CreateObject("Widget");
    auto* widget = obj->AddComponent<kv::TextureWidget>();
    // One picture per frame puts the twelfth on frame 12. Sorting by text would show 10 and 11
    // straight after 1.
    Master::PlayAnimation(widget, "Textures/CoreAnim", 0, 11, 1.0f / 60, false);
    Watch(15, TextureOf, widget);
    std::vector<std::string> expected;
    for (int i = 0; i <= 11; ++i) expected.push_back("Textures/CoreAnim/" + std::to_string(i));
    EXPECT_EQ(shown, expected);
}

TEST_F(PlayAnimationTest, StopsSilentlyWhenTheImageGoesAndSkipsFramesBeyondTheFolder) {
    bool completed = false;
    Master::PlayAnimation(renderer, "Textures/CoreAnim", 0, 19, 0.05f, false, [&] { completed = true; });
    Watch(7, SpriteOf, renderer);
    world().Destroy(renderer->gameObject());
    // The full run would have taken 63 frames, twenty pictures and a closing delay, so its action
    // had time to be called.
    Step(100);
    EXPECT_FALSE(completed);

    // A range past the last frame ends at the folder's end instead of showing nothing there.
    auto* other = world().CreateObject("Other")->AddComponent<kv::SpriteRenderer>();
    shown.clear();
    // Only 18 and 19 exist. The flag is still false from the first run, so if it turns true, this
    // run completed.
    Master::PlayAnimation(other, "Textures/CoreAnim", 18, 25, 1.0f / 60, false, [&] { completed = true; });
    Watch(10, SpriteOf, other);
    EXPECT_EQ(shown, (std::vector<std::string>{"Textures/CoreAnim/18", "Textures/CoreAnim/19"}));
    EXPECT_TRUE(completed);
}

// Formula and services ----------------------------------------------------------------------

struct GrowthCase {
    float value;
    // Zero or a negative count means no growth: 7 with -3 stays 7.
    int times;
    // In whole percent per round: 10 multiplies by 1.1, and a negative value shrinks.
    float percent;
    float expected;
};

class IncreaseValuesTest : public ::testing::TestWithParam<GrowthCase> {};

// Compared with float tolerance, since results such as 0.2 have no exact binary form.
TEST_P(IncreaseValuesTest, CompoundsThenRoundsToOneDecimalHalvesToEven) {
    const GrowthCase& c = GetParam();
    EXPECT_FLOAT_EQ(Master::IncreaseValues(c.value, c.times, c.percent), c.expected);
}

// Growth compounds before the single rounding: 100 goes to 110, then 121. Ties go to the even
// tenth, so 0.25 gives 0.2 but 0.75 gives 0.8, and 0.35 counts as a tie and gives 0.4. At the
// largest count the growth factor overflows: 100 becomes infinity, yet 0 must stay 0 although zero
// times infinity is NaN.
INSTANTIATE_TEST_SUITE_P(Examples, IncreaseValuesTest,
                         ::testing::Values(GrowthCase{100, 2, 10, 121}, GrowthCase{10, 1, 5, 10.5f},
                                           GrowthCase{0.25f, 0, 50, 0.2f}, GrowthCase{0.75f, 0, 50, 0.8f},
                                           GrowthCase{-0.25f, 0, 10, -0.2f}, GrowthCase{0.35f, 0, 10, 0.4f},
                                           GrowthCase{7, -3, 50, 7}, GrowthCase{50, 1, -10, 45},
                                           GrowthCase{200, 3, 0, 200}, GrowthCase{10, 3, 100, 80},
                                           // Hand-edited counts: out of range, and answered at once.
                                           GrowthCase{0, 2147483647, 10, 0},
                                           GrowthCase{100, 2147483647, 10, std::numeric_limits<float>::infinity()}));

struct RatingCase {
    bool clicked;
    int timesLevelComplete;
    // Zero is accepted and means the dialog is never shown, so it must not reach a division or
    // remainder.
    int period;
    bool shows;
};

class RatingRuleTest : public ::testing::TestWithParam<RatingCase> {};

TEST_P(RatingRuleTest, ShowsOnWholeMultiplesOfThePeriodUntilRated) {
    const RatingCase& c = GetParam();
    EXPECT_EQ(Master::ShouldShowRatingDialog(c.clicked, c.timesLevelComplete, c.period), c.shows);
}

// Zero completed levels count as a multiple, so the dialog shows there. A click overrides
// everything: 5 of 5 shows only while clicked is false.
INSTANTIATE_TEST_SUITE_P(Period5, RatingRuleTest,
                         ::testing::Values(RatingCase{false, 0, 5, true}, RatingCase{false, 5, 5, true},
                                           RatingCase{false, 10, 5, true}, RatingCase{false, 15, 5, true},
                                           RatingCase{false, 1, 5, false}, RatingCase{false, 4, 5, false},
                                           RatingCase{false, 6, 5, false}, RatingCase{false, 14, 5, false},
                                           RatingCase{true, 5, 5, false}, RatingCase{true, 10, 5, false},
                                           RatingCase{false, 5, 0, false}, RatingCase{false, 3, 1, true}));

TEST_F(MasterTest, WithoutWalletOrScreenTheRatingCheckGoesOnAtOnce) {
    Boot();
    Master* registry = SpawnRegistry(world());
    ASSERT_NE(registry, nullptr);
    int after = 0;
    // The action runs inside this call, as the count is checked without a step in between.
    registry->CheckShowRatingDialog([&] { ++after; });
    EXPECT_EQ(after, 1);
    // A null action is accepted, so callers with nothing to continue need no dummy.
    registry->CheckShowRatingDialog(nullptr);
}

TEST_F(MasterTest, InternetCheckFollowsTheProbe) {
    Boot();
    Master* registry = SpawnRegistry(world());
    ASSERT_NE(registry, nullptr);
    EXPECT_TRUE(registry->isInternetConnected());  // no address: no request, connected
    EXPECT_TRUE(registry->CheckInternetConnection());

    auto* probe = world().Service<kv::InternetProbe>();
    ASSERT_NE(probe, nullptr);
    probe->SetAddress("http://example.invalid/");
    // Replaces the network request with one that reports failure, so the result does not depend on
    // the machine's connection.
    probe->SetRequest([](const std::string&) { return false; }, false);
    // The answer is ignored because it may still be the earlier one; the failed request is
    // expected to show from the next question on.
    registry->isInternetConnected();  // the first question starts the request
    EXPECT_FALSE(registry->isInternetConnected());
    EXPECT_FALSE(registry->CheckInternetConnection());
}

TEST_F(MasterTest, BattleFlagsMoveAsPairs) {
    // Both flags start as true, a pair neither setter leaves behind, so the reset has to clear
    // each of them.
    Master::isGameStart = true;
    Master::isLevelComplete = true;
    Master::ResetBattleFlags();
    EXPECT_FALSE(Master::isGameStart);
    EXPECT_FALSE(Master::isLevelComplete);
    Master::SetGameStarted();
    EXPECT_TRUE(Master::isGameStart);
    EXPECT_FALSE(Master::isLevelComplete);
    // Completing a level also ends the running game, so isGameStart turns false without a separate
    // reset.
    Master::SetLevelCompleted();
    EXPECT_FALSE(Master::isGameStart);
    EXPECT_TRUE(Master::isLevelComplete);
    EXPECT_EQ(Master::defaultPanelMenu, 6);
}

}  // namespace
