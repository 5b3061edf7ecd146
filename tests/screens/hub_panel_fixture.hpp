#pragma once
// A headquarters panel on the real menu scene, opened over a prepared store, with the probes
// the unit, gear and biography panel tests read their rows and buttons through.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/physics/collider2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/texture_widget.hpp"
#include "menu_fixture.hpp"
#include "screens/panels/unit_panel_controller.hpp"
#include "screens/panels/upgrade_stats_item_detail.hpp"

namespace menu_test {

class HubPanelFixture : public MenuFixture {
  protected:
    using Stored = std::map<std::string, int>;

    // The menu opened on hub panel `index` over a store holding `ints` (and `floats`); the
    // panel's controller of type `P`.
    template <class P>
    P& OpenOnPanel(int index, const Stored& ints, const std::map<std::string, float>& floats = {}) {
        Boot();
        kv::PreferenceStore& prefs = *world().Service<kv::PreferenceStore>();
        for (const auto& [key, value] : ints) prefs.SetInt(key, value);
        for (const auto& [key, value] : floats) prefs.SetFloat(key, value);
        Master::defaultPanelMenu = index;
        EXPECT_TRUE(LoadScene("Menu"));
        Step(2);
        P* panel = Master::UIMenu.Get()->Panel(index)->GetComponent<P>();
        EXPECT_NE(panel, nullptr);
        return *panel;
    }

    static std::string Text(const kv::Ref<kv::Label>& label) { return label ? label->text() : "<none>"; }
    static bool ButtonEnabled(const UpgradeStatsItemDetail& row) {
        const kv::Collider2D* c = row.upgradeButtonPanel->gameObject()->GetComponent<kv::Collider2D>();
        return c && c->enabled();
    }
    static int DoneSteps(const UpgradeStatsItemDetail& row) {
        int done = 0;
        for (kv::TextureWidget* icon : row.ProgressIcons())
            done += icon->texture() == UnitPanelController::kProgressDone;
        return done;
    }

    // A finger tap on an object's centre, through the menu camera.
    void TapOn(kv::GameObject* obj) {
        kv::GameObject* cameraObj = Find("Camera");
        ASSERT_TRUE(obj && cameraObj);
        script().Tap(cameraObj->GetComponent<kv::Camera>()->WorldToScreen(obj->transform().position()));
        RunScript();
    }
};

}  // namespace menu_test
