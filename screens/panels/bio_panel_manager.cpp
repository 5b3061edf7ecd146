/*
 * Switches between numbered biography pages so that at most one is active. The selector methods
 * are registered by name, which lets BioPanelController reach them through a message; each passes
 * its fixed page number to ShowOnly. ShowOnly walks the array built by Pages and sets every page
 * object on or off.
 */
#include "screens/panels/bio_panel_manager.hpp"

#include "engine/scene/game_object.hpp"

// The single list of page numbers, expanded once to register the fields and once to collect them.
// A new page needs its number here, its member, a matching kPageCount and a selector.
#define KV_BIO_PAGES(X) X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14)

KV_REGISTER_TYPE(BioPanelManager, kv::Behaviour) {
// For n = 3 this registers the member Panel3 under the name "Panel3".
#define KV_BIO_PAGE_FIELD(n) t.Field("Panel" #n, &BioPanelManager::Panel##n);
    KV_BIO_PAGES(KV_BIO_PAGE_FIELD)
#undef KV_BIO_PAGE_FIELD
    t.Method("PanelMage", &BioPanelManager::PanelMage)
        .Method("PanelBlacksmith", &BioPanelManager::PanelBlacksmith)
        .Method("PanelRanger", &BioPanelManager::PanelRanger)
        .Method("PanelRogue", &BioPanelManager::PanelRogue)
        .Method("PanelBoomer", &BioPanelManager::PanelBoomer)
        .Method("PanelFire", &BioPanelManager::PanelFire)
        .Method("PanelIce", &BioPanelManager::PanelIce)
        .Method("PanelElite", &BioPanelManager::PanelElite)
        .Method("PanelNinja", &BioPanelManager::PanelNinja)
        .Method("PanelFlame", &BioPanelManager::PanelFlame)
        .Method("PanelSamurai", &BioPanelManager::PanelSamurai)
        .Method("PanelLightning", &BioPanelManager::PanelLightning)
        .Method("PanelDark", &BioPanelManager::PanelDark)
        .Method("PanelLight", &BioPanelManager::PanelLight);
}

// Filled in the order of the number list, so index 0 holds Panel1; ShowOnly relies on this offset
// of one.
std::array<kv::GameObject*, BioPanelManager::kPageCount> BioPanelManager::Pages() const {
#define KV_BIO_PAGE_GET(n) Panel##n.Get(),
    return {KV_BIO_PAGES(KV_BIO_PAGE_GET)};
#undef KV_BIO_PAGE_GET
}

void BioPanelManager::ShowOnly(int page) {
    const auto pages = Pages();
    // PanelRogue passes 4, which matches at i = 3. Unset pages are skipped, and a number outside
    // the range would hide them all.
    for (int i = 0; i < kPageCount; ++i)
        if (kv::GameObject* p = pages[static_cast<size_t>(i)]) p->SetActive(i + 1 == page);
}

// These numbers are the only link between a selector's name and its page object, so reordering the
// pages means changing them here.
void BioPanelManager::PanelMage() { ShowOnly(1); }
void BioPanelManager::PanelBlacksmith() { ShowOnly(2); }
void BioPanelManager::PanelRanger() { ShowOnly(3); }
void BioPanelManager::PanelRogue() { ShowOnly(4); }
void BioPanelManager::PanelBoomer() { ShowOnly(5); }
void BioPanelManager::PanelFire() { ShowOnly(6); }
void BioPanelManager::PanelIce() { ShowOnly(7); }
void BioPanelManager::PanelElite() { ShowOnly(8); }
void BioPanelManager::PanelNinja() { ShowOnly(9); }
void BioPanelManager::PanelFlame() { ShowOnly(10); }
void BioPanelManager::PanelSamurai() { ShowOnly(11); }
void BioPanelManager::PanelLightning() { ShowOnly(12); }
void BioPanelManager::PanelDark() { ShowOnly(13); }
void BioPanelManager::PanelLight() { ShowOnly(14); }
