/*
 * Flies one airplane to the right across the field and lets rockets fall along the way.
 * SetAttributes has to run before the first Update, because the drop points, the damage and the
 * marker arrive through it; Start then loads the rocket template. Update moves the airplane and
 * keeps isCanDropRocket current. That flag gates DropRocket, which is called once directly and
 * afterwards by a repeating invoke. Contact with the right edge object ends the flight.
 */
#include "battle/skills/skill_03_ariplane.hpp"

#include "battle/gameplay_controller.hpp"
#include "battle/skills/skill_03_rocket.hpp"
#include "core/audio_controller.hpp"
#include "core/master.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

KV_REGISTER_TYPE(Skill_03_Ariplane, kv::Behaviour) {
    t.Field("speedMove", &Skill_03_Ariplane::speedMove)
        .Field("timePerDropRocket", &Skill_03_Ariplane::timePerDropRocket)
        .Method("DropRocket", &Skill_03_Ariplane::DropRocket)
        .Method("OnTriggerEnter2D", &Skill_03_Ariplane::OnTriggerEnter2D);
}

namespace {

// Index 0 supplies the left edge's x and index 1 the height at which rockets start. Null without a
// battle controller, so both callers keep a fallback.
kv::GameObject* Anchor(int index) {
    const GameplayController* battle = Master::Gameplay.Get();
    return battle ? battle->outOfScreenPos[static_cast<size_t>(index)].Get() : nullptr;
}

}  // namespace

void Skill_03_Ariplane::SetAttributes(kv::Vec3 skillPosition, const std::array<kv::Ref<kv::GameObject>, 2>& points,
                                      float rocketDamage, kv::GameObject* marker) {
    setSkillPosition = skillPosition;
    dropRocketPoints = points;
    damage = rocketDamage;
    skill_03 = marker;
    kv::Vec3 p = transform().localPosition();
    if (const kv::GameObject* left = Anchor(0)) p.x = left->transform().localPosition().x;
    p.y = setSkillPosition.y;
    transform().SetLocalPosition(p);
}

void Skill_03_Ariplane::Start() {
    pf_rocket = Master::LoadTemplate(kRocketTemplate);
    if (!pf_rocket)
        kv::Log::WarningOnce(std::string("airplane:") + kRocketTemplate,
                             std::string("Skill_03_Airplane: no template \"Prefabs/") + kRocketTemplate +
                                 "\"; it drops nothing");
    if (AudioController* audio = Master::Audio.Get()) audio->PlaySound(kFlySound, kFlyVolume);
}

void Skill_03_Ariplane::Update() {
    kv::Vec3 p = transform().position();
    p.x += speedMove * static_cast<float>(world().time().DeltaTime());
    transform().SetPosition(p);
    const kv::GameObject* first = dropRocketPoints[0].Get();
    const kv::GameObject* end = dropRocketPoints[1].Get();
    // With the points at world x 2 and 6 the flag is true from 1.6 to 5.6. If either point is gone
    // it turns false and the drops stop.
    isCanDropRocket = first && end && p.x >= first->transform().position().x - kDropLead &&
                      p.x <= end->transform().position().x - kDropLead;
    // isStartDropRocket is not cleared again, so the repeat is registered once. It goes on firing
    // past the stretch, where DropRocket returns at its first check.
    if (isCanDropRocket && !isStartDropRocket) {
        isStartDropRocket = true;
        DropRocket();
        InvokeRepeating("DropRocket", timePerDropRocket, timePerDropRocket);
    }
}

void Skill_03_Ariplane::DropRocket() {
    if (!isCanDropRocket || !pf_rocket) return;
    GameplayController* battle = Master::Gameplay.Get();
    kv::GameObject* rocket = pf_rocket.Instantiate(battle ? battle->skillsRoot.Get() : nullptr, &world());
    Skill_03_Rocket* r = rocket ? rocket->GetComponent<Skill_03_Rocket>() : nullptr;
    if (!r) return;
    const kv::Vec3 here = transform().localPosition();
    const kv::GameObject* top = Anchor(1);
    const float topY = top ? top->transform().localPosition().y : here.y;
    // An airplane at local x 100 with the marker at y 50 aims the rocket at (250, 30).
    r->SetAttributes({here.x, topY, 0}, {here.x + kRocketReachX, setSkillPosition.y - kRocketDropBelowMarker, 0},
                     damage);
}

void Skill_03_Ariplane::OnTriggerEnter2D(kv::GameObject* other) {
    if (!other || other->name() != kOutOfScreenRight) return;
    if (kv::GameObject* marker = skill_03.Get()) world().Destroy(marker);
    world().Destroy(gameObject());
}

void Skill_03_Ariplane::OnDestroy() {
    CancelInvoke();
}
