// Messages by name and handlers (weak target plus registered method).
#include <gtest/gtest.h>

#include "engine/scene/handler.hpp"
#include "scene_probe.hpp"

namespace kv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using SceneMessages = SceneFixture;

// Covers the three message forms (no argument, float, object) on an object with two receivers.
// Receivers run in the order in which they were added.
TEST_F(SceneMessages, ReachEveryBehaviourThatHasTheMethodWithTheArgument) {
    GameObject* obj = world.CreateObject("obj");
    SceneProbe* a = AddProbe(obj, "a");
    SceneProbe* b = AddProbe<SceneProbeVariant>(obj, "b");  // the method comes from its base
    GameObject* other = world.CreateObject("other");
    Take();

    EXPECT_TRUE(World::SendMessage(obj, "Ping"));
    EXPECT_THAT(Take(), ElementsAre("a.Ping", "b.Ping"));
    EXPECT_TRUE(World::SendMessage(obj, "TakeFloat", 2.5f));
    EXPECT_EQ(a->lastFloat, 2.5f);
    EXPECT_EQ(b->lastFloat, 2.5f);
    EXPECT_TRUE(World::SendMessage(obj, "TakeObject", other));
    EXPECT_EQ(a->lastObject, other);
    EXPECT_EQ(b->lastObject, other);
    // The registered entry is the base's Tick, but the call is virtual, so the variant runs its
    // own version and logs "VariantTick".
    EXPECT_TRUE(World::SendMessage(obj, "Tick"));
    EXPECT_THAT(Take(), ElementsAre("a.TakeFloat", "b.TakeFloat", "a.TakeObject", "b.TakeObject", "a.Tick",
                                    "b.VariantTick"));
    // The result tells whether a method was run. An unknown name, a name in the wrong case and a
    // null object all give false.
    EXPECT_FALSE(World::SendMessage(obj, "NoSuchMethod"));
    EXPECT_FALSE(World::SendMessage(obj, "ping")) << "names are case-sensitive";
    EXPECT_FALSE(World::SendMessage(nullptr, "Ping"));
}

TEST_F(SceneMessages, DisabledBehavioursReceiveInactiveObjectsDoNot) {
    SceneProbe* p = Make("p");
    // Disabling the behaviour does not stop messages. What counts is whether the object is active,
    // as the second half shows.
    p->SetEnabled(false);
    Take();
    EXPECT_TRUE(World::SendMessage(p->gameObject(), "Ping"));
    EXPECT_THAT(Take(), ElementsAre("p.Ping"));

    p->gameObject()->SetActive(false);
    Take();
    // All three message forms are tried, as each must check the active state. The log has to stay
    // empty, not just the result false.
    EXPECT_FALSE(World::SendMessage(p->gameObject(), "Ping"));
    EXPECT_FALSE(World::SendMessage(p->gameObject(), "TakeFloat", 1.0f));
    EXPECT_FALSE(World::SendMessage(p->gameObject(), "TakeObject", p->gameObject()));
    EXPECT_THAT(log, IsEmpty());

    GameObject* parent = world.CreateObject("parent");
    SceneProbe* child = Make("child", parent);
    // The child itself stays switched on. Only its state in the hierarchy changes, and that is
    // what the dispatch has to look at.
    parent->SetActive(false);
    Take();
    EXPECT_FALSE(World::SendMessage(child->gameObject(), "Ping")) << "inactive through its parent";
}

TEST_F(SceneMessages, DestroyedObjectsGetNoMessagesEvenMidDispatch) {
    GameObject* obj = world.CreateObject("obj");
    SceneProbe* first = AddProbe(obj, "first");
    AddProbe(obj, "second");
    // The first receiver destroys the object while the message is still going round. The dispatch
    // has to check again before each receiver, not just once at the start.
    first->onPing = [&](SceneProbe& self) { world.Destroy(self.gameObject()); };
    Take();
    // Still true, since the first behaviour did run before the object was destroyed.
    EXPECT_TRUE(World::SendMessage(obj, "Ping"));
    EXPECT_THAT(Take(), ElementsAre("first.Ping")) << "the second behaviour's hook is skipped";
    // No frame has passed since Destroy, so the object must refuse messages from the moment it is
    // destroyed, not only once it is freed.
    EXPECT_FALSE(World::SendMessage(obj, "Ping"));
}

TEST_F(SceneMessages, NoArgumentMethodsAcceptAnyMessageForm) {
    SceneProbe* p = Make("p");
    Take();
    // Ping takes no parameter. The float and the object are dropped and the method runs all the
    // same.
    EXPECT_TRUE(World::SendMessage(p->gameObject(), "Ping", 3.0f));
    EXPECT_TRUE(World::SendMessage(p->gameObject(), "Ping", p->gameObject()));
    EXPECT_THAT(Take(), ElementsAre("p.Ping", "p.Ping"));
}

TEST_F(SceneMessages, ManyReceiversOnOneObjectAllGetItInOrder) {
    // More behaviours than the dispatcher keeps on the stack; one takes out a later one.
    GameObject* obj = world.CreateObject("crowd");
    std::vector<SceneProbe*> probes;
    std::vector<std::string> expected;
    for (int i = 0; i < 11; ++i) probes.push_back(AddProbe(obj, "p" + std::to_string(i)));
    // p2 runs before p9, so p9 is removed while its turn is still to come. p10 after it must not
    // be lost.
    probes[2]->onPing = [&](SceneProbe&) { obj->RemoveComponent(probes[9]); };
    // Expects p0 to p10 without p9, ten entries in the order of adding.
    for (int i = 0; i < 11; ++i)
        if (i != 9) expected.push_back("p" + std::to_string(i) + ".Ping");
    Take();
    EXPECT_TRUE(World::SendMessage(obj, "Ping"));
    EXPECT_EQ(Take(), expected);
}

// Needs no world, as only the static type descriptions are asked.
TEST(SceneMethodLookups, AMissOnOneTypeHidesNothingOnAnother) {
    // Lookups are remembered per type, misses too: asking the base first must not poison the
    // types that do have the method, nor the other way round.
    EXPECT_EQ(Behaviour::StaticType().FindMethod("Ping"), nullptr);
    const MethodInfo* ping = SceneProbe::StaticType().FindMethod("Ping");
    ASSERT_NE(ping, nullptr);
    // The variant registers no method of its own, so the search goes on to its base and returns
    // the same entry, not a copy.
    EXPECT_EQ(SceneProbeVariant::StaticType().FindMethod("Ping"), ping) << "inherited from the base";
    EXPECT_EQ(Behaviour::StaticType().FindMethod("Ping"), nullptr);
    EXPECT_EQ(SceneProbe::StaticType().FindMethod("Ping"), ping);
    // Asked twice on purpose: the second call may be answered from the remembered miss and must
    // give the same result.
    EXPECT_EQ(SceneProbe::StaticType().FindMethod("NoSuchMethod"), nullptr);
    EXPECT_EQ(SceneProbe::StaticType().FindMethod("NoSuchMethod"), nullptr);
}

using SceneHandlers = SceneFixture;

TEST_F(SceneHandlers, EqualWhenTargetAndMethodMatch) {
    SceneProbe* a = Make("a");
    SceneProbe* b = Make("b");
    Handler aPing = Handler::Make(a, "Ping");
    EXPECT_TRUE(aPing.IsValid());
    // Two handlers made separately compare equal, so code can remove or look up an entry without
    // keeping the handler it added.
    EXPECT_TRUE(aPing == Handler::Make(a, "Ping"));
    EXPECT_FALSE(aPing == Handler::Make(a, "Tick")) << "other method";
    EXPECT_FALSE(aPing == Handler::Make(b, "Ping")) << "other target of the same type";
    Handler withArgument = Handler::Make(a, "TakeObject");
    withArgument.argument = b->gameObject();
    withArgument.hasArgument = true;
    EXPECT_TRUE(withArgument == Handler::Make(a, "TakeObject")) << "the argument is not part of identity";

    // For the variant the method is found on the base type. Equality has to hold for an inherited
    // method too.
    auto* v = AddProbe<SceneProbeVariant>(world.CreateObject("v"), "v");
    EXPECT_TRUE(Handler::Make(v, "Tick") == Handler::Make(v, "Tick"));
    // A name the type does not know gives an invalid handler instead of an error.
    EXPECT_FALSE(Handler::Make(a, "NoSuchMethod").IsValid());
}

TEST_F(SceneHandlers, InvokePassesTheArgumentAndRunsTheOverride) {
    auto* v = AddProbe<SceneProbeVariant>(world.CreateObject("v"), "v");
    GameObject* arg = world.CreateObject("arg");
    Take();
    Handler tick = Handler::Make(v, "Tick");
    EXPECT_TRUE(tick.Invoke());
    Handler withObject = Handler::Make(v, "TakeObject");
    // The argument and its flag are separate fields. Setting the value alone does not mark the
    // handler as carrying one.
    withObject.argument = arg;
    withObject.hasArgument = true;
    EXPECT_TRUE(withObject.Invoke());
    Handler withFloat = Handler::Make(v, "TakeFloat");
    withFloat.floatArgument = 4.5f;
    withFloat.hasFloat = true;
    EXPECT_TRUE(withFloat.Invoke());
    // Tick reaches the override of the variant, while the other two run as inherited from the
    // base.
    EXPECT_THAT(Take(), ElementsAre("v.VariantTick", "v.TakeObject", "v.TakeFloat"));
    EXPECT_EQ(v->lastObject, arg);
    EXPECT_EQ(v->lastFloat, 4.5f);
}

TEST_F(SceneHandlers, HandlerWhoseObjectIsGoneIsSkipped) {
    SceneProbe* gone = Make("gone");
    SceneProbe* stays = Make("stays");
    HandlerList list;
    // The handlers are made while both targets are alive. One of them then outlives its target
    // inside the list.
    list.Add(Handler::Make(gone, "Ping"));
    list.Add(Handler::Make(stays, "Ping"));
    world.Destroy(gone->gameObject());
    // Must come before the Step below, while `gone` still points at memory that exists. A handler
    // made for a destroyed target is invalid from the start.
    Handler dead = Handler::Make(gone, "Ping");
    EXPECT_FALSE(dead.IsValid());
    Take();
    list.Invoke();
    EXPECT_THAT(Take(), ElementsAre("stays.Ping"));
    // The frame frees the destroyed object. From here on `gone` must not be used, and the list has
    // to notice through its weak reference.
    world.Step();
    Take();
    list.Invoke();  // after the memory is freed too
    EXPECT_THAT(Take(), ElementsAre("stays.Ping"));
}

// Three probes and an empty list, for tests that change the list from inside its own run. The log
// is emptied, so it starts with the first call.
class SceneHandlerList : public SceneFixture {
protected:
    SceneHandlerList() {
        a = Make("a");
        b = Make("b");
        c = Make("c");
        Take();
    }
    SceneProbe* a = nullptr;
    SceneProbe* b = nullptr;
    SceneProbe* c = nullptr;
    HandlerList list;
};

TEST_F(SceneHandlerList, RemovedWhileRunningIsNotCalled) {
    list.Add(Handler::Make(a, "Ping"));
    list.Add(Handler::Make(b, "Ping"));
    list.Add(Handler::Make(c, "Ping"));
    // Removes b while a is running. The entry is found by equality, so a fresh handler will do,
    // and c must still get its turn.
    a->onPing = [&](SceneProbe&) { list.Remove(Handler::Make(b, "Ping")); };
    list.Invoke();
    EXPECT_THAT(Take(), ElementsAre("a.Ping", "c.Ping"));
    // The removal lasts beyond the run: a and c remain.
    EXPECT_EQ(list.size(), 2u);
}

TEST_F(SceneHandlerList, RemovingItselfWhileRunningKeepsTheRest) {
    list.Add(Handler::Make(a, "Ping"));
    list.Add(Handler::Make(b, "Ping"));
    // The entry being run removes itself and the later ones move up. A run that simply went on to
    // the next index would skip b.
    a->onPing = [&](SceneProbe&) { list.Remove(Handler::Make(a, "Ping")); };
    list.Invoke();
    // The second run calls only b, which gives b two entries in the log and a just one.
    list.Invoke();
    EXPECT_THAT(Take(), ElementsAre("a.Ping", "b.Ping", "b.Ping"));
}

TEST_F(SceneHandlerList, AddedWhileRunningWaitsForTheNextRun) {
    list.Add(Handler::Make(a, "Ping"));
    a->onPing = [&](SceneProbe&) {
        // The check keeps the second run, in which a calls this again, from adding c a second
        // time.
        if (!list.Contains(Handler::Make(c, "Ping"))) list.Add(Handler::Make(c, "Ping"));
    };
    list.Invoke();
    EXPECT_THAT(Take(), ElementsAre("a.Ping"));
    list.Invoke();
    EXPECT_THAT(Take(), ElementsAre("a.Ping", "c.Ping"));
}

// Equal entries are allowed and counted one by one. Removing b once takes out one of the two, so
// the run calls b once and a and one b stay in the list.
TEST_F(SceneHandlerList, RemovingOneOfTwoEqualEntriesWhileRunningCallsTheOtherOnce) {
    list.Add(Handler::Make(a, "Ping"));
    list.Add(Handler::Make(b, "Ping"));
    list.Add(Handler::Make(b, "Ping"));
    a->onPing = [&](SceneProbe&) { list.Remove(Handler::Make(b, "Ping")); };
    list.Invoke();
    EXPECT_THAT(Take(), ElementsAre("a.Ping", "b.Ping"));
    EXPECT_EQ(list.size(), 2u);
}

TEST_F(SceneHandlerList, RemovedAndAddedAgainWhileRunningWaitsForTheNextRun) {
    list.Add(Handler::Make(a, "Ping"));
    list.Add(Handler::Make(b, "Ping"));
    // The entry added back equals the one removed, so comparing handlers cannot tell them apart.
    // The run has to treat it as new and leave it for next time.
    a->onPing = [&](SceneProbe&) {
        list.Remove(Handler::Make(b, "Ping"));
        list.Add(Handler::Make(b, "Ping"));
    };
    list.Invoke();
    EXPECT_THAT(Take(), ElementsAre("a.Ping"));
}

TEST_F(SceneHandlerList, ClearWhileRunningStopsTheRun) {
    list.Add(Handler::Make(a, "Ping"));
    list.Add(Handler::Make(b, "Ping"));
    // Empties the list while a is running. The run must end there without reading entries that no
    // longer exist.
    a->onPing = [&](SceneProbe&) { list.Clear(); };
    list.Invoke();
    EXPECT_THAT(Take(), ElementsAre("a.Ping"));
    EXPECT_EQ(list.size(), 0u);
}

TEST_F(SceneHandlerList, InvokeWithAnArgumentGivesItToEveryEntry) {
    GameObject* picked = world.CreateObject("picked");
    Handler bFloat = Handler::Make(b, "TakeFloat");
    bFloat.hasFloat = true;
    bFloat.floatArgument = 9;  // the argument of the call wins
    // c goes first so that its hook can remove the TakeObject entry before the run gets to it.
    list.Add(Handler::Make(c, "Ping"));
    list.Add(Handler::Make(a, "TakeFloat"));
    list.Add(bFloat);
    list.Add(Handler::Make(b, "TakeObject"));
    c->onPing = [&](SceneProbe&) { list.Remove(Handler::Make(b, "TakeObject")); };

    // 2.5 goes to both TakeFloat entries, although b's handler has 9 stored.
    list.Invoke(2.5f);
    EXPECT_THAT(Take(), ElementsAre("c.Ping", "a.TakeFloat", "b.TakeFloat")) << "removed during the run";
    EXPECT_EQ(a->lastFloat, 2.5f);
    EXPECT_EQ(b->lastFloat, 2.5f);

    // As with messages, a method of the other kind runs without the argument.
    c->onPing = nullptr;
    // Puts back the entry removed in the first run, so that the object reaches a method that takes
    // one.
    list.Add(Handler::Make(b, "TakeObject"));
    list.Invoke(picked);
    EXPECT_THAT(Take(), ElementsAre("c.Ping", "a.TakeFloat", "b.TakeFloat", "b.TakeObject"));
    EXPECT_EQ(b->lastObject, picked);
    // b had 2.5 from the run before, so 0 shows that TakeFloat was called again and got no value
    // from the object form.
    EXPECT_EQ(b->lastFloat, 0.0f) << "not the stored 9";
}

}  // namespace
}  // namespace kv::test
