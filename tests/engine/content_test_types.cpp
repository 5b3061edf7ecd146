/*
 * Registers the test behaviours, a record and an enum for content loading, and logs Awake calls so
 * a test can check their order. The registrations pair a name with a member pointer, and a member
 * left out of them stays unregistered. The Awake overrides append to one list shared through
 * AwakeLog, so entries from different objects stand in call order. Nothing here empties that list
 * between loads.
 */
#include "content_test_types.hpp"

#include "engine/content/field_parsers.hpp"
#include "engine/scene/game_object.hpp"

using kv::Behaviour;

namespace kvtest {

// A function-local static is built on the first call, so the list is usable whatever the order of
// static initialisation. Callers get the list itself, not a copy.
std::vector<std::string>& AwakeLog::Entries() {
    static std::vector<std::string> e;
    return e;
}

namespace {
// An ExampleWeapon on an object named Gun adds "Gun/ExampleWeapon". The object is dereferenced
// unchecked, so the component must already be attached.
void Log(kv::Component* c, const char* type) {
    AwakeLog::Entries().push_back(c->gameObject()->name() + "/" + type);
}
}  // namespace

// Adds two entries per enemy, the name and then the weapon state, which shifts the index of
// everything logged later.
void ExampleEnemy::Awake() {
    Log(this, "ExampleEnemy");
    // Children of the enemy exist before its Awake: the reference was resolved.
    AwakeLog::Entries().push_back(Weapon ? "weapon-set" : "weapon-missing");
}
void ExampleOverlay::Awake() { Log(this, "ExampleOverlay"); }
void ExampleWeapon::Awake() { Log(this, "ExampleWeapon"); }
void ExampleDialog::Awake() { Log(this, "ExampleDialog"); }
void ExampleRegistry::Awake() { Log(this, "ExampleRegistry"); }

KV_REGISTER_TYPE(ExampleEnemy, Behaviour) {
    t.Field("MoveSpeed", &ExampleEnemy::MoveSpeed)
        .Field("Health", &ExampleEnemy::Health)
        .Field("Weapon", &ExampleEnemy::Weapon)
        .Field("Body", &ExampleEnemy::Body)
        .Field("Sidearm", &ExampleEnemy::Sidearm)
        .Field("Secret", &ExampleEnemy::Secret);
}
KV_REGISTER_TYPE(ExampleOverlay, Behaviour) {
    t.Field("Offset", &ExampleOverlay::Offset)
        .Field("BarColor", &ExampleOverlay::BarColor)
        .Field("BarSize", &ExampleOverlay::BarSize)
        .Field("Bar", &ExampleOverlay::Bar);
}
KV_REGISTER_TYPE(ExampleWeapon, Behaviour) {
    t.Field("Damage", &ExampleWeapon::Damage)
        .Field("Range", &ExampleWeapon::Range)
        .Field("Bullet", &ExampleWeapon::Bullet)
        .Field("Owner", &ExampleWeapon::Owner);
}
// The counters closed and opened and the string picked are not registered: they change only
// through the methods, which shows that a call arrived.
KV_REGISTER_TYPE(ExampleDialog, Behaviour) {
    t.Method("Close", &ExampleDialog::Close)
        .Method("Open", &ExampleDialog::Open)
        .Method("Pick", &ExampleDialog::Pick)
        .Field("Title", &ExampleDialog::Title)
        .Field("Modal", &ExampleDialog::Modal);
}
KV_REGISTER_TYPE(ExampleButton, Behaviour) {
    t.Method("Click", &ExampleButton::Click)
        .Field("onClick", &ExampleButton::onClick)
        .Field("Label", &ExampleButton::Label);
}
KV_REGISTER_TYPE(ExampleRegistry, Behaviour) {
    t.Field("Seed", &ExampleRegistry::Seed)
        .Field("Flags", &ExampleRegistry::Flags)
        .Field("Big", &ExampleRegistry::Big)
        .Field("Mode", &ExampleRegistry::Mode)
        .Field("Names", &ExampleRegistry::Names)
        .Field("Lanes", &ExampleRegistry::Lanes)
        .Field("Spawns", &ExampleRegistry::Spawns)
        .Field("Anchors", &ExampleRegistry::Anchors)
        .Field("Bodies", &ExampleRegistry::Bodies);
}
KV_REGISTER_TYPE(ExampleAbstract, Behaviour) {}

KV_REGISTER_RECORD(ExampleSpawn) {
    r.Field("Lane", &ExampleSpawn::Lane)
        .Field("Time", &ExampleSpawn::Time)
        .Field("Enemy", &ExampleSpawn::Enemy)
        .Field("Marker", &ExampleSpawn::Marker)
        .Field("Gun", &ExampleSpawn::Gun);
}

KV_CONTENT_ENUM(ExampleMode);

}  // namespace kvtest
