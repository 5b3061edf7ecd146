// Finds by name, tag and type, and component queries up and down the tree.
#include <gtest/gtest.h>

#include "scene_probe.hpp"

namespace kv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// root1
//   a (inactive)
//     target#1
//   target#2
// root2
//   target#3
class SceneFind : public SceneFixture {
protected:
    // Deactivating a comes last, after its child exists, so first is inactive through its parent
    // and not by its own flag. Tests that reactivate a rely on this.
    SceneFind() {
        root1 = world.CreateObject("root1");
        a = world.CreateObject("a", root1);
        first = world.CreateObject("target", a);
        second = world.CreateObject("target", root1);
        root2 = world.CreateObject("root2");
        third = world.CreateObject("target", root2);
        a->SetActive(false);
    }
    GameObject *root1, *a, *first, *second, *root2, *third;
};

TEST_F(SceneFind, ByNameIsDepthFirstInHierarchyOrderInactiveIncluded) {
    EXPECT_EQ(world.FindByName("target"), first) << "depth first: a's child before root1's second child";
    EXPECT_EQ(root1->FindInDescendants("target"), first);
    EXPECT_EQ(root2->FindInDescendants("target"), third);
    EXPECT_EQ(root1->FindInDescendants("root1"), root1) << "the object itself comes first";
    EXPECT_EQ(world.FindByName("Target"), nullptr) << "case-sensitive";
    EXPECT_EQ(world.FindByName("none"), nullptr);
    // A slash walks down one level per name, and an inactive object on the way does not stop it.
    EXPECT_EQ(root1->FindChild("a/target"), first);
    // Unlike the descendant search, FindChild does not go deeper: the target below a comes earlier
    // in the tree but is passed over.
    EXPECT_EQ(root1->FindChild("target"), second) << "a direct child by name";
    EXPECT_EQ(root1->FindChild("a/none"), nullptr);
}

TEST_F(SceneFind, ByNameSkipsDestroyedAndFollowsSiblingOrder) {
    world.Destroy(first);
    EXPECT_EQ(world.FindByName("target"), second);
    // With first gone, a holds no target any more. Moving second to the front while fourth is
    // appended at the end makes second the earlier match; fourth is found once second is
    // destroyed.
    second->SetSiblingIndex(0);
    GameObject* fourth = world.CreateObject("target", root1);
    EXPECT_EQ(world.FindByName("target"), second);
    world.Destroy(second);
    EXPECT_EQ(root1->FindInDescendants("target"), fourth);
    // fourth is destroyed along with root1, which leaves the target under root2 as the next match.
    world.Destroy(root1);
    EXPECT_EQ(world.FindByName("target"), third);
    EXPECT_EQ(root1->FindInDescendants("target"), nullptr) << "nothing is found under a destroyed object";
}

TEST_F(SceneFind, ByNameSearchesObjectsThatSurviveSceneLoads) {
    // The builder fills the new scene when a load runs, and returning true reports success to
    // LoadSceneNow.
    world.SetSceneBuilder([](World& w, const std::string&) {
        w.CreateObject("fresh");
        return true;
    });
    // Marking the root is enough: its child survives the load with it, while the unmarked root1
    // disappears.
    world.DontDestroyOnLoad(root2);
    ASSERT_TRUE(world.LoadSceneNow("Next"));
    EXPECT_EQ(world.FindByName("target"), third);
    EXPECT_NE(world.FindByName("fresh"), nullptr);
    EXPECT_EQ(world.FindByName("root1"), nullptr);
}

TEST_F(SceneFind, ByTagSeesActiveObjectsOnly) {
    first->SetTag("Enemy");
    second->SetTag("Enemy");
    third->SetTag("Enemy");
    EXPECT_EQ(world.FindWithTag("Enemy"), second) << "first is inactive through its parent";
    EXPECT_THAT(world.FindGameObjectsWithTag("Enemy"), ElementsAre(second, third));
    // Reactivating the parent brings first back into the tag search without touching first itself.
    a->SetActive(true);
    EXPECT_THAT(world.FindGameObjectsWithTag("Enemy"), ElementsAre(first, second, third));
    // One match is lost by destruction and another by deactivation, so only second is left.
    world.Destroy(first);
    third->SetActive(false);
    EXPECT_THAT(world.FindGameObjectsWithTag("Enemy"), ElementsAre(second));
    EXPECT_THAT(world.FindGameObjectsWithTag("Unit"), IsEmpty());
}

using SceneFindType = SceneFixture;

TEST_F(SceneFindType, ByTypeInCreationOrderWithInactiveOnRequest) {
    SceneProbe* older = Make("older");
    // The variant is found under SceneProbe as well as under its own type, so a search by type
    // also returns derived types.
    auto* variant = AddProbe<SceneProbeVariant>(world.CreateObject("variant"), "variant");
    SceneProbe* hidden = Make("hidden");
    SceneProbe* disabled = Make("disabled");
    // hidden is left out because its object is inactive, disabled because of its own flag. The
    // same argument, true, brings both back.
    hidden->gameObject()->SetActive(false);
    disabled->SetEnabled(false);

    EXPECT_EQ(world.FindObjectOfType<SceneProbe>(), older);
    EXPECT_THAT(world.FindObjectsOfType<SceneProbe>(), ElementsAre(older, variant));
    EXPECT_THAT(world.FindObjectsOfType<SceneProbe>(true), ElementsAre(older, variant, hidden, disabled));
    EXPECT_EQ(world.FindObjectOfType<SceneProbeVariant>(), variant);
    world.Destroy(older->gameObject());
    EXPECT_EQ(world.FindObjectOfType<SceneProbe>(), variant);
    // This removes the component and not its object. What remains is hidden and disabled, so the
    // plain search finds nothing.
    world.Destroy(variant);
    EXPECT_EQ(world.FindObjectOfType<SceneProbe>(), nullptr);
    EXPECT_EQ(world.FindObjectOfType<SceneProbe>(true), hidden);
}

TEST_F(SceneFindType, ComponentsInChildrenAndParents) {
    GameObject* top = world.CreateObject("top");
    SceneProbe* onTop = AddProbe(top, "top");
    GameObject* mid = world.CreateObject("mid", top);
    GameObject* leaf = world.CreateObject("leaf", mid);
    SceneProbe* onLeaf = AddProbe(leaf, "leaf");
    GameObject* hiddenLeaf = world.CreateObject("hiddenLeaf", mid);
    SceneProbe* onHidden = AddProbe(hiddenLeaf, "hiddenLeaf");
    hiddenLeaf->SetActive(false);

    EXPECT_EQ(mid->GetComponent<SceneProbe>(), nullptr);
    // mid has no probe of its own, so the search goes on to its child.
    EXPECT_EQ(mid->GetComponentInChildren<SceneProbe>(), onLeaf);
    EXPECT_EQ(top->GetComponentInChildren<SceneProbe>(), onTop) << "the object itself first";
    EXPECT_THAT(mid->GetComponentsInChildren<SceneProbe>(), ElementsAre(onLeaf));
    EXPECT_THAT(mid->GetComponentsInChildren<SceneProbe>(true), ElementsAre(onLeaf, onHidden));
    // The active check covers the queried object too, not just those below it.
    EXPECT_EQ(hiddenLeaf->GetComponentInChildren<SceneProbe>(), nullptr);
    EXPECT_EQ(hiddenLeaf->GetComponentInChildren<SceneProbe>(true), onHidden);
    EXPECT_EQ(leaf->GetComponentInParent<SceneProbe>(), onLeaf);
    EXPECT_EQ(mid->GetComponentInParent<SceneProbe>(), onTop);
    // Upward searches include inactive objects unless told otherwise, the reverse of the downward
    // default seen above. Passing false skips the leaf's own probe and climbs past mid, which has
    // none, to top.
    EXPECT_EQ(hiddenLeaf->GetComponentInParent<SceneProbe>(), onHidden);
    EXPECT_EQ(hiddenLeaf->GetComponentInParent<SceneProbe>(true), onHidden);
    EXPECT_EQ(hiddenLeaf->GetComponentInParent<SceneProbe>(false), onTop) << "its own object is inactive";
    EXPECT_EQ(top->GetComponent(SceneProbe::StaticType()), onTop);
    // The lookup by runtime type also accepts a base, so asking for Behaviour returns the derived
    // probe.
    EXPECT_EQ(top->GetComponent(Behaviour::StaticType()), onTop) << "by a base type";
    world.Destroy(onLeaf);
    EXPECT_EQ(mid->GetComponentInChildren<SceneProbe>(), nullptr) << "a removed component is not found";
}

}  // namespace
}  // namespace kv::test
