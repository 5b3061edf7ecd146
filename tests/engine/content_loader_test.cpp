/*
 * Feeds template texts through the content loader and checks the built objects, the position and
 * wording of faults, and what a failed load leaves behind. Most tests write a template to a
 * temporary root, instantiate it by name and then read component fields or the returned fault;
 * large sets of inputs are tables run by one loop. Two ways of instantiating appear: the trying
 * one hands the fault to the caller, the plain one logs it once and gives null. Object paths are
 * also tested alone, without a loader.
 */
#include <gtest/gtest.h>

#include <functional>

#include "content_fixture.hpp"
#include "content_test_types.hpp"
#include "engine/content/object_path.hpp"
#include "engine/scene/layers.hpp"

using kv::GameObject;
using kv::SourceError;
using namespace kvtest;

namespace {

// --- Values -------------------------------------------------------------------------------

struct RoundTrip {
    // Placed inside a single root object by the loop below, so it must be well-formed XML on its
    // own.
    const char* component;  // one component element
    // Gets the instantiated root object, which is checked for null before the call.
    std::function<void(GameObject*)> check;
};

class ContentValues : public ContentTest {};

TEST_F(ContentValues, EachValueKindRoundTrips) {
    auto reg = [](GameObject* o) { return o->GetComponent<ExampleRegistry>(); };
    // The lambdas capture reg by reference, and both live until the loop has finished. Numbers are
    // chosen to show the range: 4294967295 is the top of an unsigned 32-bit field, and -9000000000
    // doesn't fit in 32 bits.
    const RoundTrip cases[] = {
        {R"(<ExampleRegistry Seed="-12"/>)", [&](GameObject* o) { EXPECT_EQ(reg(o)->Seed, -12); }},
        {R"(<ExampleRegistry Flags="4294967295"/>)", [&](GameObject* o) { EXPECT_EQ(reg(o)->Flags, 4294967295u); }},
        {R"(<ExampleRegistry Big="-9000000000"/>)", [&](GameObject* o) { EXPECT_EQ(reg(o)->Big, -9000000000LL); }},
        {R"(<ExampleRegistry Mode="2"/>)", [&](GameObject* o) { EXPECT_EQ(reg(o)->Mode, ExampleMode::Boss); }},
        {R"(<ExampleEnemy MoveSpeed="0.1"/>)",
         [](GameObject* o) { EXPECT_EQ(o->GetComponent<ExampleEnemy>()->MoveSpeed, 0.1f); }},
        {R"(<ExampleWeapon Range="0.1"/>)",
         [](GameObject* o) { EXPECT_EQ(o->GetComponent<ExampleWeapon>()->Range, 0.1); }},
        {R"(<ExampleDialog Modal="true" Title=" Two  spaces &amp; &quot;quotes&quot; "/>)",
         [](GameObject* o) {
             EXPECT_TRUE(o->GetComponent<ExampleDialog>()->Modal);
             // Leading, trailing and doubled spaces survive, and the XML entities become plain
             // characters.
             EXPECT_EQ(o->GetComponent<ExampleDialog>()->Title, " Two  spaces & \"quotes\" ");
         }},
        {R"(<ExampleOverlay Offset="1,2" BarSize="3,-4" BarColor="#FF000080"/>)",
         [](GameObject* o) {
             auto* ov = o->GetComponent<ExampleOverlay>();
             // Two components are enough for a three-part vector; the missing z becomes 0, unlike
             // a scale, whose z becomes 1.
             EXPECT_EQ(ov->Offset, kv::Vec3(1, 2, 0));
             EXPECT_EQ(ov->BarSize, kv::Vec2(3, -4));
             // Eight hex digits are read as red, green, blue and alpha: FF, 00, 00, 80. The last
             // is 128, so alpha is 128/255.
             EXPECT_EQ(ov->BarColor, (kv::Color{1, 0, 0, 128 / 255.0f}));
         }},
        {R"(<ExampleOverlay Offset="1,2,3" BarColor="0.5,0.5,0.5"/>)",
         [](GameObject* o) {
             EXPECT_EQ(o->GetComponent<ExampleOverlay>()->Offset, kv::Vec3(1, 2, 3));
             // Three decimal components leave alpha at 1.
             EXPECT_EQ(o->GetComponent<ExampleOverlay>()->BarColor, (kv::Color{0.5f, 0.5f, 0.5f, 1}));
         }},
        {R"(<ExampleWeapon Bullet="Prefabs/T/Other"/>)",
         [](GameObject* o) { EXPECT_EQ(o->GetComponent<ExampleWeapon>()->Bullet.name, "Prefabs/T/Other"); }},
        {R"(<ExampleRegistry><Names><Item value="a b"/><Item value=""/></Names><Lanes><Item value="3"/><Item value="-1"/></Lanes></ExampleRegistry>)",
         [&](GameObject* o) {
             // An item with an empty value still counts as an entry, so the list keeps two
             // strings.
             EXPECT_EQ(reg(o)->Names, (std::vector<std::string>{"a b", ""}));
             EXPECT_EQ(reg(o)->Lanes, (std::vector<int>{3, -1}));
         }},
        {R"(<ExampleRegistry><Spawns><Item Lane="2" Time="1.5" Enemy="T/Other"/><Item Lane="4"/></Spawns></ExampleRegistry>)",
         [&](GameObject* o) {
             auto& s = reg(o)->Spawns;
             ASSERT_EQ(s.size(), 2u);
             EXPECT_EQ(s[0].Lane, 2);
             EXPECT_EQ(s[0].Time, 1.5f);
             EXPECT_EQ(s[0].Enemy.name, "T/Other");
             EXPECT_EQ(s[1].Lane, 4);
             EXPECT_EQ(s[1].Time, 0.0f) << "unset record fields keep their defaults";
         }},
        {R"(<SpriteRenderer enabled="false" sprite="Textures/A B/0"/>)",
         [](GameObject* o) {
             auto* sr = o->GetComponent<kv::SpriteRenderer>();
             EXPECT_FALSE(sr->enabled());
             EXPECT_EQ(sr->sprite(), "Textures/A B/0");
         }},
    };
    // The cases that name T/Other need it on disk, because a reference to an unknown template is
    // itself a fault.
    roots.Write("Prefabs/T/Other.xml", "<Template><Object/></Template>");
    int i = 0;
    for (const RoundTrip& c : cases) {
        // Each case gets its own template name. The object element has no name attribute, since
        // the root is named after its file.
        std::string name = "T/Case" + std::to_string(i++);
        Template(name, std::string("<Object>") + c.component + "</Object>\n");
        SCOPED_TRACE(c.component);
        GameObject* o = Make(name);
        ASSERT_NE(o, nullptr);
        c.check(o);
    }
}

// Covers what an object element may set and what it gets when it sets nothing: file name, parent's
// layer, tag Untagged.
TEST_F(ContentValues, ObjectAttributesAndLayerInheritance) {
    Template("T/Attrs",
             R"(<Object tag="Enemy" layer="Gameplay" position="1,2,3" rotation="45" scale="2,0">
  <Object name="Child" active="false"><Object name="Grandchild" layer="UI"/></Object>
</Object>
)");
    GameObject* o = Make("T/Attrs");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->name(), "Attrs");
    EXPECT_EQ(o->tag(), "Enemy");
    EXPECT_EQ(o->layer(), kv::Layers::Gameplay);
    EXPECT_EQ(o->transform().localPosition(), kv::Vec3(1, 2, 3));
    EXPECT_EQ(o->transform().localRotation(), 45.0f);
    // A two-part scale leaves z at 1, so the object keeps its depth.
    EXPECT_EQ(o->transform().localScale(), kv::Vec3(2, 0, 1)) << "a zero scale is legal; z defaults to 1";
    GameObject* child = o->FindChild("Child");
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(child->activeSelf());
    EXPECT_EQ(child->layer(), kv::Layers::Gameplay) << "no layer: the parent's";
    EXPECT_EQ(child->tag(), "Untagged");
    // The grandchild's own layer wins over the one inherited from its ancestors, even below an
    // inactive object.
    EXPECT_EQ(o->FindChild("Child/Grandchild")->layer(), kv::Layers::UI);

    // At run time an instance without a layer takes its parent's.
    Template("T/Plain", "<Object/>\n");
    GameObject* parent = world.CreateObject("Dialog Root");
    // The layer is set before instantiating, because the instance takes it from its parent at that
    // moment.
    parent->SetLayer(kv::Layers::Dialog);
    GameObject* p = loader.Instantiate(world, "Prefabs/T/Plain", parent);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->parent(), parent);
    EXPECT_EQ(p->layer(), kv::Layers::Dialog);
    EXPECT_EQ(p->name(), "Plain");
}

// --- Faults -------------------------------------------------------------------------------

struct FaultCase {
    const char* body;  // the template file's body
    int line;          // where the fault is reported (the <Template> tag is line 1)
    // Only a part of the expected reason, so the rest of the wording may change without breaking
    // the table.
    const char* reason;
};

TEST_F(ContentValues, FaultsNameFileLineAndReason) {
    roots.Write("Prefabs/T/Other.xml", "<Template><Object/></Template>");
    const FaultCase cases[] = {
        {"<Object>\n<NoSuchType/>\n</Object>\n", 3, "unknown component type \"NoSuchType\""},
        {"<Object>\n<ExampleEnemy\n Speed=\"1\"/>\n</Object>\n", 4, "unknown field \"Speed\" of ExampleEnemy"},
        {"<Object>\n<ExampleEnemy Health=\"lots\"/>\n</Object>\n", 3, "expected a whole number, got \"lots\""},
        {"<Object>\n<ExampleEnemy MoveSpeed=\"1,5\"/>\n</Object>\n", 3, "field \"MoveSpeed\" of ExampleEnemy"},
        {"<Object>\n<ExampleOverlay BarColor=\"#12345\"/>\n</Object>\n", 3, "expected a colour"},
        {"<Object>\n<ExampleOverlay BarSize=\"1,2,3\"/>\n</Object>\n", 3, "expected a vector"},
        {"<Object>\n<ExampleDialog Modal=\"yes\"/>\n</Object>\n", 3, "expected true or false"},
        {"<Object layer=\"Nowhere\"/>\n", 2, "unknown layer \"Nowhere\""},
        {"<Object colour=\"red\"/>\n", 2, "unknown attribute \"colour\" on <Object>"},
        {"<Object>\n<Object/>\n</Object>\n", 3, "<Object> needs a name"},
        {"<Object name=\"Wrong\"/>\n", 2, "is named after it"},
        {"<Object/>\n<Object/>\n", 3, "exactly one root"},
        {"<Group/>\n", 2, "expected <Object> or <Instance>"},
        {"<Object>\n<Instance template=\"T/Missing\"/>\n</Object>\n", 3, "unknown template \"T/Missing\""},
        {"<Object>\n<ExampleWeapon Bullet=\"T/Missing\"/>\n</Object>\n", 3, "unknown template \"T/Missing\""},
        {"<Object>\n<ExampleEnemy Weapon=\"Gun\"/>\n</Object>\n", 3, "no object at path \"Gun\""},
        {"<Object>\n<ExampleEnemy Weapon=\"a//b\"/>\n</Object>\n", 3, "bad object path"},
        {"<Object>\n<ExampleWeapon Owner=\"Kid\"/>\n<Object name=\"Kid\"/>\n</Object>\n", 3, "has no ExampleEnemy"},
        {"<Object>\n<ExampleRegistry Names=\"a\"/>\n</Object>\n", 3, "is a list"},
        {"<Object>\n<ExampleRegistry><Seed/></ExampleRegistry>\n</Object>\n", 3, "is a single value"},
        {"<Object>\n<ExampleRegistry><Lanes><Item value=\"x\"/></Lanes></ExampleRegistry>\n</Object>\n", 3, "item of \"Lanes\""},
        {"<Object>\n<ExampleRegistry><Lanes><Entry/></Lanes></ExampleRegistry>\n</Object>\n", 3, "expected <Item>"},
        {"<Object>\n<ExampleRegistry><Spawns>\n<Item Wave=\"1\"/></Spawns></ExampleRegistry>\n</Object>\n", 4,
         "unknown field \"Wave\" of record ExampleSpawn"},
        {"<Object>\n<ExampleAbstract/>\n</Object>\n", 3, "abstract"},
        {"<Object>\n<Instance template=\"T/Other\">\n<Override path=\"Nope\"/>\n</Instance>\n</Object>\n", 4,
         "has no child \"Nope\""},
        {"<Object>\n<Instance template=\"T/Other\">\n<ExampleEnemy Health=\"1\"/>\n</Instance>\n</Object>\n", 4,
         "has no component \"ExampleEnemy\""},
        {"<Object>\n<Override path=\"X\"/>\n</Object>\n", 3, "directly inside an <Instance>"},
        {"<Object>\n<ExampleEnemy Secret=\"1\"/>\n</Object>\n", 3,
         "cannot read (kvtest::ExampleOpaque): register a parser"},
        // Ref kinds come from the field registrations: the fault names the registered type.
        {"<Object>\n<ExampleEnemy Sidearm=\".\"/>\n</Object>\n", 3, "has no ExampleWeapon"},
        {"<Object>\n<ExampleEnemy Body=\"Kid\"/>\n<Object name=\"Kid\"/>\n</Object>\n", 3,
         "object \"Kid\" has no SpriteRenderer"},
        {"<Object>\n<ExampleRegistry><Bodies><Item value=\"Kid\"/></Bodies></ExampleRegistry>\n"
         "<Object name=\"Kid\"/>\n</Object>\n", 3, "has no SpriteRenderer"},
        {"<Object>\n<ExampleRegistry><Spawns><Item Gun=\".\"/></Spawns></ExampleRegistry>\n</Object>\n", 3,
         "has no ExampleWeapon"},
    };
    int i = 0;
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.body);
        // Fault itself checks that nothing was built and that the fault names the file just
        // written.
        SourceError e = Fault("T/Fault" + std::to_string(i++), c.body);
        EXPECT_EQ(e.line, c.line) << e.Message();
        EXPECT_NE(e.reason.find(c.reason), std::string::npos) << e.Message();
        // Position 0 means the message starts with file, line and colon, the form in which the log
        // and the checks show it.
        EXPECT_EQ(e.Message().find(e.file + ":" + std::to_string(c.line) + ": "), 0u);
    }
}

TEST_F(ContentValues, ClickListFaults) {
    const FaultCase cases[] = {
        {"<Object>\n<ExampleButton><onClick>\n<Call target=\".\" type=\"NoSuchType\" method=\"Close\"/>\n"
         "</onClick></ExampleButton>\n</Object>\n", 4, "unknown behaviour type \"NoSuchType\""},
        {"<Object>\n<ExampleButton><onClick>\n<Call target=\".\" type=\"ExampleDialog\" method=\"Explode\"/>\n"
         "</onClick></ExampleButton>\n</Object>\n", 4, "ExampleDialog has no method \"Explode\""},
        {"<Object>\n<ExampleButton><onClick>\n<Call target=\".\" type=\"ExampleDialog\" method=\"Close\" argument=\".\"/>\n"
         "</onClick></ExampleButton>\n</Object>\n", 4, "takes no object argument"},
        {"<Object>\n<ExampleButton><onClick>\n<Call target=\".\" type=\"ExampleDialog\" method=\"Close\"/>\n"
         "</onClick></ExampleButton>\n</Object>\n", 4, "has no \"ExampleDialog\""},
        {"<Object>\n<ExampleDialog/><ExampleButton><onClick>\n<Call target=\"Gone\" type=\"ExampleDialog\" method=\"Close\"/>\n"
         "</onClick></ExampleButton>\n</Object>\n", 4, "click target \"Gone\" not found"},
        {"<Object>\n<ExampleButton><onClick>\n<Call target=\".\" method=\"Close\"/>\n"
         "</onClick></ExampleButton>\n</Object>\n", 4, "needs target, type and method"},
    };
    int i = 0;
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.body);
        SourceError e = Fault("T/Click" + std::to_string(i++), c.body);
        EXPECT_EQ(e.line, c.line) << e.Message();
        EXPECT_NE(e.reason.find(c.reason), std::string::npos) << e.Message();
    }
}

TEST_F(ContentValues, TruncatedTemplateGivesFileAndLine) {
    // Used here only for the path and the cleared caches; the file it writes has a closing tag and
    // is replaced below.
    std::string path = Template("T/Cut", "<Object>\n  <Object name=\"A\">\n");
    std::string text = "<Template>\n<Object>\n  <Object name=\"A\">\n";
    roots.Write("Prefabs/T/Cut.xml", text);
    SourceError e;
    EXPECT_EQ(loader.TryInstantiate(world, "T/Cut", nullptr, &e), nullptr);
    EXPECT_EQ(e.file, path);
    EXPECT_EQ(e.line, 3);
    EXPECT_NE(e.reason.find("malformed XML"), std::string::npos);
}

// The bad reference sits in the last child, after earlier objects and components were described
// correctly, so a loader that kept partial results or ran hooks early would show up here.
TEST_F(ContentValues, AFaultLeavesNothingInTheWorldAndRunsNoHook) {
    AwakeLog::Entries().clear();
    Template("T/Half", "<Object>\n<ExampleEnemy/>\n<Object name=\"Kid\"><ExampleDialog/></Object>\n"
                       "<Object name=\"Late\"><ExampleWeapon Owner=\"Nobody\"/></Object>\n</Object>\n");
    SourceError e;
    EXPECT_EQ(loader.TryInstantiate(world, "T/Half", nullptr, &e), nullptr);
    EXPECT_TRUE(world.roots().empty());
    EXPECT_TRUE(AwakeLog::Entries().empty());
    // A step is run as well, to show that no hook was merely put off until the next frame.
    world.Step();
    EXPECT_TRUE(AwakeLog::Entries().empty());
}

// Neither file is wrong alone; the fault appears only when B asks for A while A is still being
// built. Without the check this would recurse without end.
TEST_F(ContentValues, TemplateCyclesAreFaults) {
    Template("T/A", "<Object>\n<Instance template=\"T/B\"/>\n</Object>\n");
    Template("T/B", "<Object>\n<Instance template=\"T/A\"/>\n</Object>\n");
    SourceError e;
    EXPECT_EQ(loader.TryInstantiate(world, "T/A", nullptr, &e), nullptr);
    // The chain is spelled out from the template first requested to the one that closes the
    // circle.
    EXPECT_NE(e.reason.find("template cycle: T/A -> T/B -> T/A"), std::string::npos) << e.Message();
    EXPECT_TRUE(world.roots().empty());
}

// --- Run time -----------------------------------------------------------------------------

TEST_F(ContentValues, MissingTemplateAtRunTimeWarnsOnceAndYieldsNull) {
    // Asking whether a template exists is silent; only an attempt to build one warns.
    EXPECT_FALSE(loader.HasTemplate("T/Ghost"));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(loader.Instantiate(world, "T/Ghost"), nullptr);
    EXPECT_EQ(loader.Instantiate(world, "Prefabs/T/Ghost"), nullptr);
    EXPECT_EQ(loader.Instantiate(world, "T/Ghost2"), nullptr);
    // Three calls give two lines: T/Ghost with and without the Prefabs/ prefix counts as one name,
    // and T/Ghost2 is another.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
    EXPECT_NE(log.find("unknown template \"T/Ghost\""), std::string::npos) << log;
    EXPECT_TRUE(world.roots().empty());
}

TEST_F(ContentValues, FaultyTemplateAtRunTimeWarnsOnceWithFileAndLine) {
    std::string path = Template("T/Bad", "<Object>\n<NoSuchType/>\n</Object>\n");
    EXPECT_EQ(loader.Instantiate(world, "T/Bad"), nullptr);
    EXPECT_EQ(loader.Instantiate(world, "T/Bad"), nullptr);
    // The second attempt fails too but adds no line, so a faulty template spawned repeatedly
    // doesn't flood the log.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find(path + ":3: unknown component type"), std::string::npos) << log;
}

TEST_F(ContentValues, FilesAreReadOnce) {
    Template("T/Once", "<Object><ExampleEnemy Health=\"1\"/></Object>\n");
    ASSERT_NE(Make("T/Once"), nullptr);
    // Written past the Template helper on purpose: that helper clears the caches, and the test
    // would then prove nothing.
    roots.Write("Prefabs/T/Once.xml", "<Template><Object><ExampleEnemy Health=\"2\"/></Object></Template>");
    EXPECT_EQ(Make("T/Once")->GetComponent<ExampleEnemy>()->Health, 1) << "the cached file is used";
    // Clearing the loader's cache is enough to pick up the changed text, Health 2 in place of 1.
    loader.ClearCache();
    EXPECT_EQ(Make("T/Once")->GetComponent<ExampleEnemy>()->Health, 2);
}

TEST_F(ContentValues, InstancesDoNotShareListsOrHandlers) {
    Template("T/Lists", "<Object>\n<ExampleRegistry><Lanes><Item value=\"1\"/></Lanes></ExampleRegistry>\n</Object>\n");
    GameObject* a = Make("T/Lists");
    GameObject* b = Make("T/Lists");
    // Changes the first instance after both exist, so a list shared with the second or with the
    // cached template would show a 9 there.
    a->GetComponent<ExampleRegistry>()->Lanes.push_back(9);
    EXPECT_EQ(b->GetComponent<ExampleRegistry>()->Lanes, std::vector<int>{1});
}

// Overrides are applied in file order, and a later path sees the effect of an earlier one: Body
// becomes Torso, and the next override must say Torso/Arm.
TEST_F(ContentValues, VariantTemplatesAndOverridesThatAddChildren) {
    Template("T/Base", R"(<Object layer="Gameplay">
  <ExampleEnemy Health="10" MoveSpeed="2"/>
  <Object name="Body"><Object name="Arm"/></Object>
</Object>
)");
    // A variant: its root is an instance of the base, named after the variant's own file.
    Template("T/Variant", R"(<Instance template="T/Base" tag="Enemy">
  <ExampleEnemy Health="20" Weapon="Torso/Arm/Gun"/>
  <Override path="Body" layer="UI" name="Torso">
    <Object name="Extra"/>
  </Override>
  <Override path="Torso/Arm">
    <Instance template="T/Base" name="Gun" active="false"/>
  </Override>
</Instance>
)");
    GameObject* v = Make("T/Variant");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->name(), "Variant");
    EXPECT_EQ(v->tag(), "Enemy");
    auto* e = v->GetComponent<ExampleEnemy>();
    EXPECT_EQ(e->Health, 20);
    EXPECT_EQ(e->MoveSpeed, 2.0f);
    // The variant and the base both write an ExampleEnemy element, yet the root has a single
    // component: the second one only changes Health and Weapon, and MoveSpeed stays 2.
    ASSERT_EQ(v->components().size(), 1u) << "an override changes the component, never adds one";
    GameObject* torso = v->FindChild("Torso");
    ASSERT_NE(torso, nullptr) << "renamed by the override; later overrides use the new name";
    EXPECT_EQ(torso->layer(), kv::Layers::UI);
    // The layer goes down to Arm, which came from the base template and has none of its own.
    EXPECT_EQ(torso->FindChild("Arm")->layer(), kv::Layers::UI) << "an override's layer covers its subtree";
    EXPECT_EQ(torso->FindChild("Extra")->layer(), kv::Layers::UI);
    // The override's layer doesn't go up: the root keeps the layer of its base.
    EXPECT_EQ(v->layer(), kv::Layers::Gameplay);
    GameObject* gun = torso->FindChild("Arm/Gun");
    ASSERT_NE(gun, nullptr);
    EXPECT_FALSE(gun->activeSelf());
    // Gun was placed inactive, so its hook waits, while the root's has already run.
    EXPECT_FALSE(gun->GetComponent<ExampleEnemy>()->awoken()) << "inactive: no Awake yet";
    EXPECT_TRUE(e->awoken());
    // References resolve once the file's tree is whole: after overrides, by the final names.
    EXPECT_EQ(e->Weapon.Get(), gun);
}

// --- Paths --------------------------------------------------------------------------------

TEST(ObjectPathTest, EscapingRoundTrips) {
    struct Case {
        const char* text;
        std::vector<std::string> segments;
    };
    // Backslashes are doubled once more by the C++ literal. The path text Panel/Ok\/Cancel thus
    // splits into Panel and Ok/Cancel, and a doubled backslash in a path stands for a single one.
    // A lone dot is the object itself and gives no segments.
    const Case cases[] = {
        {".", {}},
        {"A", {"A"}},
        {"UI Root/Dialogs", {"UI Root", "Dialogs"}},
        {"Panel/Ok\\/Cancel", {"Panel", "Ok/Cancel"}},
        {"UI\\/QuestItem/Back\\\\slash", {"UI/QuestItem", "Back\\slash"}},
        {" lead/trail ", {" lead", "trail "}},
    };
    for (const Case& c : cases) {
        auto s = kv::ObjectPath::Split(c.text);
        // Stops here on failure, because the optional is dereferenced next.
        ASSERT_TRUE(s) << c.text;
        EXPECT_EQ(*s, c.segments) << c.text;
        // Joining must give the same text back, so paths can be written out and read again without
        // change.
        EXPECT_EQ(kv::ObjectPath::Join(*s), c.text);
    }
    // Empty text, empty segments at the start, middle or end, and a backslash that escapes neither
    // a slash nor a backslash are all rejected.
    for (const char* bad : {"", "a//b", "/a", "a/", "a\\", "a\\b"}) EXPECT_FALSE(kv::ObjectPath::Split(bad)) << bad;
}

TEST_F(ContentValues, ReferencesReachNamesWithSlashesAndSpaces) {
    Template("T/Names", R"(<Object>
  <ExampleEnemy Weapon="UI\/QuestItem/Back Row"/>
  <ExampleOverlay Bar="."/>
  <Object name="UI/QuestItem"><Object name="Back Row"/></Object>
</Object>
)");
    GameObject* o = Make("T/Names");
    ASSERT_NE(o, nullptr);
    ASSERT_TRUE(o->GetComponent<ExampleEnemy>()->Weapon);
    EXPECT_EQ(o->GetComponent<ExampleEnemy>()->Weapon->name(), "Back Row");
    // A dot refers to the object that holds the component.
    EXPECT_EQ(o->GetComponent<ExampleOverlay>()->Bar.Get(), o);
    // Of is the way back: it builds the path from the root down to the object and escapes the
    // slash in the name again.
    EXPECT_EQ(kv::ObjectPath::Of(o->GetComponent<ExampleEnemy>()->Weapon.Get(), o), "UI\\/QuestItem/Back Row");
}

// No Ref type of these fields has a parser of its own: each kind comes with the field.
TEST_F(ContentValues, RefFieldsOfComponentTypesResolveAloneInListsAndInRecords) {
    // One template uses references as a plain field, as list items and inside a record, and
    // resolves them by component type on the object found at the path.
    Template("T/Refs", R"(<Object>
  <ExampleEnemy Body="Skin" Sidearm="Arm"/>
  <ExampleRegistry>
    <Bodies><Item value="Skin"/><Item value=""/><Item value="Arm/Glow"/></Bodies>
    <Spawns><Item Gun="Arm"/></Spawns>
  </ExampleRegistry>
  <Object name="Skin"><SpriteRenderer/></Object>
  <Object name="Arm"><ExampleOverlay/><ExampleWeapon Owner="."/><Object name="Glow"><SpriteRenderer/></Object></Object>
</Object>
)");
    GameObject* o = Make("T/Refs");
    ASSERT_NE(o, nullptr);
    // Looks the objects up by name at any depth, independently of the paths under test; Glow lies
    // below Arm and not directly below the root.
    GameObject* skin = o->FindInDescendants("Skin");
    GameObject* arm = o->FindInDescendants("Arm");
    GameObject* glow = o->FindInDescendants("Glow");
    auto* enemy = o->GetComponent<ExampleEnemy>();
    EXPECT_EQ(enemy->Body.Get(), skin->GetComponent<kv::SpriteRenderer>());
    EXPECT_EQ(enemy->Sidearm.Get(), arm->GetComponent<ExampleWeapon>()) << "found past a component of another type";
    EXPECT_EQ(arm->GetComponent<ExampleWeapon>()->Owner.Get(), enemy);
    auto* reg = o->GetComponent<ExampleRegistry>();
    // The empty item keeps its place, so the item after it is still at index 2.
    ASSERT_EQ(reg->Bodies.size(), 3u);
    EXPECT_EQ(reg->Bodies[0].Get(), skin->GetComponent<kv::SpriteRenderer>());
    // WasSet tells a handle that was never given a target from one whose target can no longer be
    // reached.
    EXPECT_FALSE(reg->Bodies[1].WasSet()) << "an empty path is an empty handle";
    EXPECT_EQ(reg->Bodies[2].Get(), glow->GetComponent<kv::SpriteRenderer>());
    ASSERT_EQ(reg->Spawns.size(), 1u);
    EXPECT_EQ(reg->Spawns[0].Gun.Get(), arm->GetComponent<ExampleWeapon>());
}

}  // namespace
