#pragma once
// Behaviour types used only by the content tests and the worked examples under
// tests/data/content (the game never links them).
#include <string>
#include <vector>

#include "engine/content/template_ref.hpp"
#include "engine/core/math.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/handler.hpp"

namespace kvtest {

// Awake calls in order, as "object/type", with whether the object's tree was whole by then.
struct AwakeLog {
    static std::vector<std::string>& Entries();
};

struct ExampleOpaque {
    int value = 0;
};

class ExampleEnemy : public kv::Behaviour {
    KV_COMPONENT(ExampleEnemy)
public:
    void Awake() override;
    float MoveSpeed = 0;
    int Health = 0;
    kv::Ref<kv::GameObject> Weapon;
    kv::Ref<kv::SpriteRenderer> Body;
    kv::Ref<class ExampleWeapon> Sidearm;
    ExampleOpaque Secret;  // no parser for its type: a fault when written
};

class ExampleOverlay : public kv::Behaviour {
    KV_COMPONENT(ExampleOverlay)
public:
    void Awake() override;
    kv::Vec3 Offset;
    kv::Color BarColor = kv::Color::White();
    kv::Vec2 BarSize{1, 1};
    kv::Ref<kv::GameObject> Bar;
};

class ExampleWeapon : public kv::Behaviour {
    KV_COMPONENT(ExampleWeapon)
public:
    void Awake() override;
    int Damage = 0;
    double Range = 0;
    kv::TemplateRef Bullet;
    kv::Ref<ExampleEnemy> Owner;
};

class ExampleDialog : public kv::Behaviour {
    KV_COMPONENT(ExampleDialog)
public:
    void Awake() override;
    void Close() { ++closed; }
    void Open() { ++opened; }
    void Pick(kv::GameObject* o) { picked = o ? o->name() : "(null)"; }
    std::string Title;
    bool Modal = false;
    int closed = 0, opened = 0;
    std::string picked;
};

class ExampleButton : public kv::Behaviour {
    KV_COMPONENT(ExampleButton)
public:
    void Click() { onClick.Invoke(); }
    kv::HandlerList onClick;
    std::string Label;
};

enum class ExampleMode { Calm = 0, Rush = 1, Boss = 2 };

struct ExampleSpawn {
    int Lane = 0;
    float Time = 0;
    kv::TemplateRef Enemy;
    kv::Ref<kv::GameObject> Marker;
    kv::Ref<ExampleWeapon> Gun;
};

class ExampleRegistry : public kv::Behaviour {
    KV_COMPONENT(ExampleRegistry)
public:
    void Awake() override;
    int Seed = 0;
    uint32_t Flags = 0;
    int64_t Big = 0;
    ExampleMode Mode = ExampleMode::Calm;
    std::vector<std::string> Names;
    std::vector<int> Lanes;
    std::vector<ExampleSpawn> Spawns;
    std::vector<kv::Ref<kv::GameObject>> Anchors;
    std::vector<kv::Ref<kv::SpriteRenderer>> Bodies;
};

// Abstract: a type the loader must refuse to create.
class ExampleAbstract : public kv::Behaviour {
    KV_COMPONENT(ExampleAbstract)
public:
    virtual void Act() = 0;
};

}  // namespace kvtest
