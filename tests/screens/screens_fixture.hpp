#pragma once
// A bare screen for dialog and transition tests: the test data's templates and scene
// (tests/data/screens) copied into the test's own resource root, the scene "ScreensTest" loaded
// and one frame run, so the screen controller is registered and its first frame has passed.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/master.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/panel.hpp"
#include "screens/ui_controller.hpp"
#include "support/game_fixture.hpp"

namespace kv::testing {

class ScreensFixture : public GameFixture {
  protected:
    void SetUp() override {
        UIController::ResetStatics();
        GameFixture::SetUp();
    }
    void TearDown() override {
        GameFixture::TearDown();
        UIController::ResetStatics();
    }

    // Copies every file below `testData`/screens (pass KORVANE_TEST_DATA) into the test root.
    void AddScreensData(const std::string& testData) {
        const std::filesystem::path base = std::filesystem::path(testData) / "screens";
        for (const auto& e : std::filesystem::recursive_directory_iterator(base)) {
            if (!e.is_regular_file()) continue;
            std::ifstream in(e.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            AddResource(std::filesystem::relative(e.path(), base).generic_string(), text.str());
        }
    }

    UIController& BootScreen(const std::string& testData, const std::string& scene = "ScreensTest") {
        AddScreensData(testData);
        Boot();
        EXPECT_TRUE(LoadScene(scene));
        Step();
        UIController* ui = Master::UI.Get();
        EXPECT_NE(ui, nullptr);
        return *ui;
    }

    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

    static int Depth(GameObject* dialog) {
        auto* p = dialog ? dialog->GetComponent<Panel>() : nullptr;
        return p ? p->depth() : -1;
    }
    static float Alpha(GameObject* dialog) {
        auto* p = dialog ? dialog->GetComponent<Panel>() : nullptr;
        return p ? p->GetAlpha() : -1.0f;
    }
    static bool Shown(const Ref<GameObject>& obj) { return obj && obj->activeSelf(); }

    bool Played(const std::string& sound) {
        auto* audio = world().Service<AudioSystem>();
        if (!audio) return false;
        for (const auto& s : audio->PlayingOneShots())
            if (s.find(sound) != std::string::npos) return true;
        return false;
    }
};

}  // namespace kv::testing
