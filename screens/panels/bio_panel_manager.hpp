#pragma once
// The fourteen biography pages of the biography panel, one shown at a time: each selector shows
// its page and hides the other thirteen. Pages are set on the scene object; a page left unset is
// skipped.
#include <array>

#include "engine/core/object.hpp"
#include "engine/scene/behaviour.hpp"

namespace kv {
class GameObject;
}

class BioPanelManager : public kv::Behaviour {
    KV_COMPONENT(BioPanelManager)
  public:
    static constexpr int kPageCount = 14;

    kv::Ref<kv::GameObject> Panel1, Panel2, Panel3, Panel4, Panel5, Panel6, Panel7;
    kv::Ref<kv::GameObject> Panel8, Panel9, Panel10, Panel11, Panel12, Panel13, Panel14;

    void PanelMage();
    void PanelBlacksmith();
    void PanelRanger();
    void PanelRogue();
    void PanelBoomer();
    void PanelFire();
    void PanelIce();
    void PanelElite();
    void PanelNinja();
    void PanelFlame();
    void PanelSamurai();
    void PanelLightning();
    void PanelDark();
    void PanelLight();

    // Page 1..14 shown, the others hidden.
    void ShowOnly(int page);
    // The pages in order, Panel1 first.
    std::array<kv::GameObject*, kPageCount> Pages() const;
};
