#pragma once
// The engine harness for game tests: the registry's class-wide slots and flags start fresh in
// every test and are cleared again after it (with the battle's class-wide difficulty and
// developer keys), so no test sees another's controllers.
#include <span>
#include <string>
#include <vector>

#include "battle/gameplay_controller.hpp"
#include "core/frame_animation.hpp"
#include "core/master.hpp"
#include "engine/resources/asset_cache.hpp"
#include "engine/resources/png_file.hpp"
#include "screens/ui_controller.hpp"
#include "support/engine_fixture.hpp"

namespace kv::testing {

class GameFixture : public EngineFixture {
  protected:
    void SetUp() override {
        ResetClassWideValues();
        EngineFixture::SetUp();
    }

    void TearDown() override {
        EngineFixture::TearDown();
        ResetClassWideValues();
    }

    static void ResetClassWideValues() {
        Master::ResetStatics();
        GameplayController::ResetStatics();
        FrameAnimation::ResetStatics();
        UIController::ResetStatics();
    }

    // The engine as the game runs it: the app adds the picture cache to the engine services.
    World& Boot() {
        World& w = EngineFixture::Boot();
        AssetCache::Install(w);
        return w;
    }

    // A scene file holding the registry template and `body` (scene roots as XML).
    void AddScene(const std::string& name, const std::string& body, bool withRegistry = true) {
        std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Scene format=\"1\">\n";
        if (withRegistry) text += "  <Instance template=\"Master\"/>\n";
        text += body;
        text += "</Scene>\n";
        AddResource("Scenes/" + name + ".xml", text);
    }

    // A w x h picture of one grey level in the test's resource root ("Textures/A/0.png").
    void AddPicture(const std::string& relativePath, int w = 2, int h = 2, uint8_t grey = 128) {
        AddResource(relativePath, "");
        std::vector<uint8_t> px(static_cast<size_t>(w * h * 4), grey);
        for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
        std::string error;
        const std::string full = (dataDir().parent_path() / "resources" / relativePath).string();
        ASSERT_TRUE(SavePng(full, w, h, std::span<const uint8_t>(px), &error)) << error;
    }
};

}  // namespace kv::testing
