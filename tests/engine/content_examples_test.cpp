// The worked examples of docs/content-format.md: the files under tests/data/content are loaded
// here, and the document must quote each of them verbatim.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "content_fixture.hpp"
#include "content_test_types.hpp"
#include "engine/animation/clip_library.hpp"
#include "engine/content/content_check.hpp"
#include "engine/content/object_path.hpp"
#include "engine/scene/layers.hpp"

using kv::GameObject;
using kv::SourceError;
using namespace kvtest;

namespace {

const std::string kData = std::string(KORVANE_TEST_DATA) + "/content";

// Binary mode keeps line endings as they are on disk, which the verbatim comparison needs. A file
// that can't be opened gives an empty string, so callers assert that the result isn't empty.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Loads the example files straight from the test data folder, with no temporary root, so tests
// must not write through this fixture. Members are declared in the order they depend on each
// other: the loader is built on resources.
class WorkedExamples : public ::testing::Test {
protected:
    WorkedExamples() : resources({kData}), loader(resources) {
        // Log-once memory and the awake log outlive a single test, so both are reset here.
        // Otherwise a warning already given elsewhere would be missing from log, and old awake
        // entries would spoil the order checks.
        kv::Log::ResetOnce();
        kv::Log::SetCapture(&log);
        AwakeLog::Entries().clear();
    }
    ~WorkedExamples() override { kv::Log::SetCapture(nullptr); }

    kv::Resources resources;
    kv::ContentLoader loader;
    kv::World world;
    std::string log;
};

TEST_F(WorkedExamples, EnemyWithOverlayAndWeapon) {
    // The name is given with the Prefabs/ prefix here and without it in the next test; both forms
    // reach the same template.
    GameObject* e = loader.Instantiate(world, "Prefabs/Examples/Enemy_99");
    ASSERT_NE(e, nullptr) << log;
    EXPECT_EQ(e->name(), "Enemy_99");
    EXPECT_EQ(e->tag(), "Enemy");
    auto* enemy = e->GetComponent<ExampleEnemy>();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->MoveSpeed, 12.5f);
    EXPECT_EQ(enemy->Health, 300);
    // References are compared by identity: the handle must hold this instance's own child, not an
    // equal object from some other instance.
    EXPECT_EQ(enemy->Weapon.Get(), e->FindChild("Weapon"));
    EXPECT_EQ(enemy->Body.Get(), e->FindChild("Sprite")->GetComponent<kv::SpriteRenderer>());

    GameObject* overlay = e->FindChild("Overlay");
    ASSERT_NE(overlay, nullptr) << "the instance is renamed";
    EXPECT_EQ(overlay->layer(), kv::Layers::Gameplay) << "an instance without a layer takes its parent's";
    auto* ov = overlay->GetComponent<ExampleOverlay>();
    // Colour channels given as bytes become fractions of 255, so 200 is stored as 200/255. The
    // expected value is computed the same way to allow an exact comparison.
    EXPECT_EQ(ov->BarColor, (kv::Color{200 / 255.0f, 60 / 255.0f, 60 / 255.0f, 1})) << "overridden";
    EXPECT_EQ(ov->BarSize, kv::Vec2(80, 8)) << "kept from the overlay template";
    EXPECT_EQ(ov->Bar.Get(), overlay->FindChild("Bar")) << "resolved inside the overlay's own file";
    EXPECT_EQ(overlay->FindChild("Bar")->transform().localScale(), kv::Vec3(1.5f, 1, 1));
    EXPECT_EQ(overlay->transform().localPosition(), kv::Vec3(0, 120, -1));

    auto* w = e->FindChild("Weapon")->GetComponent<ExampleWeapon>();
    EXPECT_EQ(w->Damage, 25);
    EXPECT_EQ(w->Range, 0.75);
    // A template reference keeps the text as written in the file, here without the Prefabs/
    // prefix, and can be passed to Instantiate unchanged, as the last line of this test does.
    EXPECT_EQ(w->Bullet.name, "Examples/Bullet_99");
    EXPECT_EQ(w->Owner.Get(), enemy);
    EXPECT_EQ(e->FindChild("Weapon")->tag(), "WeaponEnemy");
    EXPECT_NE(loader.Instantiate(world, w->Bullet.name), nullptr);
}

// Entries are object name, slash, component type. The enemy's entry is followed by weapon-set, so
// its weapon handle was filled before its hook ran, although the weapon object comes later in the
// file.
TEST_F(WorkedExamples, AwakeRunsInFileOrderOnceTheTreeIsWhole) {
    GameObject* e = loader.Instantiate(world, "Examples/Enemy_99");
    ASSERT_NE(e, nullptr);
    // Inside Instantiate (the tree is active), in file order, the enemy's reference already set.
    EXPECT_EQ(AwakeLog::Entries(),
              (std::vector<std::string>{"Enemy_99/ExampleEnemy", "weapon-set", "Overlay/ExampleOverlay",
                                        "Weapon/ExampleWeapon"}));
}

// The parent is switched off before the instance is made, so the dialog is never active in the
// hierarchy until the parent is switched on again. Only then may its hook run, and only once.
TEST_F(WorkedExamples, InactiveInstancesAwakeAtFirstActivation) {
    GameObject* parent = world.CreateObject("Hidden");
    parent->SetActive(false);
    GameObject* d = loader.Instantiate(world, "Examples/Dialogs/ConfirmDialog", parent);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(AwakeLog::Entries().empty());
    parent->SetActive(true);
    EXPECT_EQ(AwakeLog::Entries(), std::vector<std::string>{"ConfirmDialog/ExampleDialog"});
}

TEST_F(WorkedExamples, DialogClickListsCallTheirMethods) {
    GameObject* d = loader.Instantiate(world, "Examples/Dialogs/ConfirmDialog");
    ASSERT_NE(d, nullptr) << log;
    EXPECT_EQ(d->layer(), kv::Layers::Dialog);
    EXPECT_EQ(d->transform().localScale(), kv::Vec3(0, 0, 1));
    auto* dialog = d->GetComponent<ExampleDialog>();
    EXPECT_EQ(dialog->Title, "Leave the battle?");
    EXPECT_TRUE(dialog->Modal);

    GameObject* yes = d->FindChild("Panel/Button Yes");
    ASSERT_NE(yes, nullptr);
    auto* yesButton = yes->GetComponent<ExampleButton>();
    // The two handlers show as separate effects of one click: closed rises to 1 and picked takes
    // the name of the button passed as argument.
    ASSERT_EQ(yesButton->onClick.size(), 2u);
    yesButton->Click();
    EXPECT_EQ(dialog->closed, 1);
    EXPECT_EQ(dialog->picked, "Button Yes");

    // Walk takes the names already split, so the slash in Ok/Cancel needs no escaping here. In a
    // single path string it would be written with a backslash before the slash.
    GameObject* cancel = kv::ObjectPath::Walk(d, {"Panel", "Ok/Cancel"});
    ASSERT_NE(cancel, nullptr);
    cancel->GetComponent<ExampleButton>()->Click();
    EXPECT_EQ(dialog->picked, "Ok/Cancel") << "the escaped argument path found the object";
    // The cancel button sets only picked, so the count of closes stays where the first click left
    // it.
    EXPECT_EQ(dialog->closed, 1);

    // A handler whose target is gone is skipped.
    world.Destroy(dialog);
    yesButton->Click();
    EXPECT_EQ(dialog->closed, 1);
}

// Builds a whole scene and checks three layers of values: what the template sets, what the scene's
// instance overrides, and what the scene adds. References in the scene may cross its root objects.
TEST_F(WorkedExamples, SceneInstancesTheRegistryWithOverrides) {
    std::vector<GameObject*> before = world.roots();
    SourceError e;
    ASSERT_TRUE(loader.BuildScene(world, "Examples_Battle", &e)) << e.Message();
    // Roots keep the order of the scene file, so they can be picked by index below.
    ASSERT_EQ(world.roots().size(), 3u);
    GameObject* reg = world.roots()[0];
    GameObject* gameplay = world.roots()[1];
    GameObject* ui = world.roots()[2];
    EXPECT_EQ(reg->name(), "Registry");
    EXPECT_EQ(gameplay->name(), "Gameplay Root");
    EXPECT_EQ(ui->name(), "UI Root");

    auto* r = reg->GetComponent<ExampleRegistry>();
    EXPECT_EQ(r->Seed, 42);
    EXPECT_EQ(r->Mode, ExampleMode::Rush);
    EXPECT_EQ(r->Flags, 3u) << "not overridden: the template's";
    EXPECT_EQ(r->Names, (std::vector<std::string>{"Audio", "Wallet"}));
    ASSERT_EQ(r->Spawns.size(), 2u) << "a list override replaces the whole list";
    EXPECT_EQ(r->Spawns[0].Lane, 0);
    EXPECT_EQ(r->Spawns[1].Time, 3.5f);
    EXPECT_EQ(r->Spawns[1].Enemy.name, "Prefabs/Examples/Enemy_99");
    // The marker belongs to the gameplay root while the list sits on the registry root, so a
    // scene's references are resolved against the scene as a whole and not within one root.
    EXPECT_EQ(r->Spawns[0].Marker.Get(), gameplay->FindChild("Lanes/Lane_0"));
    EXPECT_EQ(r->Spawns[1].Marker.Get(), gameplay->FindChild("Lanes/Lane_2"));
    ASSERT_EQ(r->Anchors.size(), 1u);
    EXPECT_EQ(r->Anchors[0].Get(), ui);
    EXPECT_TRUE(reg->FindChild("Wallet")->activeSelf());
    EXPECT_NE(reg->FindChild("Debug"), nullptr) << "a child added to the instance";

    GameObject* enemy = gameplay->FindChild("Enemies/Enemy_99 (placed)");
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->transform().localPosition(), kv::Vec3(1100, 220, 0));
    // Health is overridden to 450, while MoveSpeed keeps the 12.5 of the template: an override
    // touches only the fields it names.
    EXPECT_EQ(enemy->GetComponent<ExampleEnemy>()->Health, 450);
    EXPECT_EQ(enemy->GetComponent<ExampleEnemy>()->MoveSpeed, 12.5f);
    // Overrides also reach objects below the instance's root, including the bar inside the
    // overlay, which is itself an instance within the enemy template.
    EXPECT_EQ(enemy->FindChild("Weapon")->transform().localPosition(), kv::Vec3(-60, 0, 0));
    EXPECT_FALSE(enemy->FindChild("Overlay/Bar")->activeSelf());
    EXPECT_EQ(ui->layer(), kv::Layers::UI);
    GameObject* dialog = ui->FindChild("ConfirmDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_EQ(dialog->layer(), kv::Layers::Dialog) << "the template's own layer stays";

    // File order, the hidden dialog excluded.
    EXPECT_EQ(AwakeLog::Entries(),
              (std::vector<std::string>{"Registry/ExampleRegistry", "Enemy_99 (placed)/ExampleEnemy", "weapon-set",
                                        "Overlay/ExampleOverlay", "Weapon/ExampleWeapon"}));
}

// Goes through the world's own services and scene loading instead of calling the loader directly.
// It uses a local world, so the fixture's world and resources play no part.
TEST_F(WorkedExamples, InstalledLoaderBuildsScenesAndClips) {
    kv::World w;
    // Two roots are needed: Examples_Battle comes from the test data, while Examples and its pulse
    // clip come from the game's resources. Install is given only the world, so the Resources
    // service is put there first.
    w.EmplaceService<kv::Resources>(std::vector<std::string>{kData, KORVANE_SOURCE_RESOURCES});
    kv::ContentLoader::Install(w);
    ASSERT_TRUE(w.LoadSceneNow("Examples_Battle"));
    EXPECT_NE(w.FindByName("Enemy_99 (placed)"), nullptr);
    ASSERT_TRUE(w.LoadSceneNow("Examples"));
    EXPECT_EQ(w.FindByName("Enemy_99 (placed)"), nullptr) << "the old scene is gone";
    EXPECT_NE(w.FindByName("Marker (red)"), nullptr);
    // An unknown scene is reported by a false result and a log line, not by an exception.
    EXPECT_FALSE(w.LoadSceneNow("NoSuchScene"));
    EXPECT_NE(log.find("unknown scene \"NoSuchScene\""), std::string::npos) << log;

    auto* clips = w.Service<kv::ClipLibrary>();
    ASSERT_NE(clips, nullptr);
    const kv::AnimationClip* c = clips->Find("Examples_Pulse");
    ASSERT_NE(c, nullptr) << log;
    EXPECT_EQ(c->frames.size(), 3u);
    EXPECT_EQ(clips->Find("NoSuchClip"), nullptr);
}

TEST_F(WorkedExamples, EngineOnlyExamplesUnderResourcesLoad) {
    // These live in the game's resources/, so the game's own start-up check reads them too.
    kv::Resources source({KORVANE_SOURCE_RESOURCES});
    kv::ContentLoader l(source);
    kv::World scratch;
    // Listed names are relative to the folder that was listed, so Examples/ is put back in front
    // to get the template's full name.
    for (auto& e : source.ListAllRecursive("Prefabs/Examples", ".xml")) {
        auto fault = l.CheckTemplateFile(scratch, "Examples/" + e.name, e.fullPath);
        // The message is streamed only when the expectation fails, so fault is dereferenced only
        // when it holds a value.
        EXPECT_FALSE(fault) << fault->Message();
    }
    // Takes only scenes whose name begins with Examples; rfind with position 0 tests for a prefix
    // without searching further.
    for (auto& e : source.ListAllRecursive("Scenes", ".xml"))
        if (e.name.rfind("Examples", 0) == 0) {
            auto fault = l.CheckSceneFile(scratch, e.name, e.fullPath);
            EXPECT_FALSE(fault) << fault->Message();
        }
    SourceError err;
    auto clip = l.LoadClip("Examples_Pulse", &err);
    ASSERT_TRUE(clip) << err.Message();
    EXPECT_EQ(clip->target, "Sprite");
    EXPECT_EQ(clip->scale.size(), 3u);
    kv::World w;
    GameObject* m = l.Instantiate(w, "Examples/Marker");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetComponent<kv::SpriteRenderer>()->color(), (kv::Color{1, 208 / 255.0f, 64 / 255.0f, 1}));
}

// Reports each fault as its own failure, so one run shows all broken example files and not just
// the first.
TEST_F(WorkedExamples, WholeDataFolderPassesTheContentCheck) {
    auto faults = kv::ContentCheck::Run(resources);
    for (auto& f : faults) ADD_FAILURE() << f.Message();
    EXPECT_TRUE(AwakeLog::Entries().empty()) << "the check runs no hook";
}

TEST_F(WorkedExamples, TheFormatDocumentQuotesEachFileVerbatim) {
    // The document is found relative to the resources folder, one level up and then into docs.
    const std::string doc = ReadFile(std::string(KORVANE_SOURCE_RESOURCES) + "/../docs/content-format.md");
    // Without these emptiness checks a wrong path would give an obscure failure, or for an example
    // file could match an empty code block.
    ASSERT_FALSE(doc.empty());
    const char* files[] = {
        "Prefabs/Examples/EnemyOverlay.xml", "Prefabs/Examples/Enemy_99.xml",  "Prefabs/Examples/Bullet_99.xml",
        "Prefabs/Examples/Dialogs/ConfirmDialog.xml", "Prefabs/Examples/Registry.xml", "Scenes/Examples_Battle.xml",
    };
    for (const char* f : files) {
        std::string text = ReadFile(kData + "/" + f);
        ASSERT_FALSE(text.empty()) << f;
        // The search text includes both fences, so the block must hold the file and nothing more.
        // The file's own final newline is what puts the closing fence on a line of its own.
        EXPECT_NE(doc.find("```xml\n" + text + "```"), std::string::npos) << f << " is not quoted verbatim";
    }
    // These three files live in the game's resources and not in the test data, hence the other
    // base path.
    for (const char* f : {"Prefabs/Examples/Marker.xml", "Scenes/Examples.xml", "Animations/Examples_Pulse.xml"}) {
        std::string text = ReadFile(std::string(KORVANE_SOURCE_RESOURCES) + "/" + f);
        ASSERT_FALSE(text.empty()) << f;
        EXPECT_NE(doc.find("```xml\n" + text + "```"), std::string::npos) << f << " is not quoted verbatim";
    }
}

}  // namespace
