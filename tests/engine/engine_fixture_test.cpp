// The integration harness end to end: a scene from content, a scripted tap through the widget
// kit, a click list calling a behaviour, and the store written at quit.
#include "support/engine_fixture.hpp"

#include "engine/prefs/preference_store.hpp"

namespace kv {
namespace {

class TapCounter : public Behaviour {
    KV_COMPONENT(TapCounter)
public:
    void Count() {
        ++count;
        if (auto* prefs = world().Service<PreferenceStore>()) prefs->SetInt("Taps", count);
    }
    int count = 0;
};

KV_REGISTER_TYPE(TapCounter, Behaviour) { t.Method("Count", &TapCounter::Count); }

constexpr const char* kScene = R"(<?xml version="1.0" encoding="utf-8"?>
<Scene format="1">
  <Object name="UI Root" layer="UI" scale="0.0027777778,0.0027777778">
    <Object name="Camera">
      <Camera depth="1"/>
    </Object>
    <Object name="Button" position="0,0">
      <BoxCollider size="200,100"/>
      <Button>
        <onClick>
          <Call target="UI Root/Button" type="TapCounter" method="Count"/>
        </onClick>
      </Button>
      <TapCounter/>
    </Object>
  </Object>
</Scene>
)";

using HarnessTest = testing::EngineFixture;

TEST_F(HarnessTest, ScriptedTapClicksAButtonAndTheStoreIsWrittenAtQuit) {
    AddResource("Scenes/HarnessTap.xml", kScene);
    Boot();
    ASSERT_TRUE(LoadScene("HarnessTap"));
    GameObject* button = world().FindByName("Button");
    ASSERT_NE(button, nullptr);
    auto* counter = button->GetComponent<TapCounter>();
    ASSERT_NE(counter, nullptr);

    // The button sits at the screen centre; a tap beside it does nothing.
    script().At(world().FrameCount() + 1).Tap({640, 360}).Wait(2).Tap({100, 100});
    RunScript();
    EXPECT_EQ(counter->count, 1);

    // A press that drags off the button before release is no click.
    script().At(world().FrameCount() + 1).Drag({{640, 360}, {900, 600}}, 5);
    RunScript();
    EXPECT_EQ(counter->count, 1);

    Quit();
    std::ifstream in(dataDir() / "prefs.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("i Taps 1\n"), std::string::npos) << text;
}

TEST_F(HarnessTest, SameSeedAndClockGiveTheSameRun) {
    auto run = [this] {
        Boot();
        Step(10);
        std::vector<uint32_t> draws;
        for (int i = 0; i < 4; ++i) draws.push_back(world().random().NextU32());
        draws.push_back(static_cast<uint32_t>(world().clock().Now()));
        return draws;
    };
    auto a = run();
    auto b = run();
    EXPECT_EQ(a, b);
    EXPECT_EQ(WallClock::Format(static_cast<int64_t>(a.back())), "2026-01-05 09:30:00");
}

}  // namespace
}  // namespace kv
