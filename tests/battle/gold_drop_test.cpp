// The gold coin: its throw, where it comes to rest, the move to the HUD's root, collection by
// the pointer through the battle camera, the flight to the gold label and the gold it pays.
#include "battle/gold_drop.hpp"

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "battle/battle_fixture.hpp"
#include "core/audio_controller.hpp"
#include "core/object_template.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/world.hpp"
#include "progression/stats_controller.hpp"

using battle_test::Wave;

namespace {

class GoldDropTest : public battle_test::BattleFixture {
  protected:
    // A running battle that never ends by itself, the coin template, and no gold tick, so the
    // battle gold changes only through coins.
    void StartWithCoins() {
        WriteContent({{1, 3, 5, 2, 150, {Wave(1, 9999.0f)}}});
        AddResource("Prefabs/GoldDrop.xml", R"(<Template format="1">
  <Object><GoldDrop/><Rigidbody2D/><BoxCollider size="30,30"/></Object>
</Template>)");
        StartBattle();
        gameplay().CancelInvoke("GoldController");
    }

    // A coin as an enemy drops it: under the battle root, at a world position.
    GoldDrop* Drop(kv::Vec2 at) {
        kv::GameObject* obj = ObjectTemplate("GoldDrop").Instantiate(gameplay().gameplayRoot.Get(), &world());
        if (!obj) return nullptr;
        obj->transform().SetPosition({at.x, at.y, 0.0f});
        return obj->GetComponent<GoldDrop>();
    }

    // A root at the screen centre in virtual pixels, like the HUD's.
    kv::GameObject* UIRoot() {
        kv::GameObject* root = world().CreateObject("UI Root");
        root->SetLayer(kv::Layers::UI);
        root->transform().SetLocalScale({1.0f / 360.0f, 1.0f / 360.0f, 1.0f});
        return root;
    }

    void PointAt(kv::Vec3 worldPoint) { script().MoveTo(gameplay().camera->WorldToScreen(worldPoint)); }

    // Steps until the coin has landed (its body is gone); false if it never does.
    bool Land(GoldDrop* coin) {
        return RunUntil([&] { return coin->started() && !coin->rgBody2d; }, 600) > 0.0;
    }
};

TEST_F(GoldDropTest, TheThrowDrawsItsForceFromTheTables) {
    StartWithCoins();
    GoldDrop* coin = Drop({0.0f, 0.0f});
    ASSERT_NE(coin, nullptr);
    kv::Rigidbody2D* body = coin->gameObject()->GetComponent<kv::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    coin->rgBody2d = body;
    std::set<int> xs, ys;
    for (int i = 0; i < 400; ++i) {
        body->SetVelocity({0.0f, 0.0f});
        coin->SetMove();
        // A one-off force acts over one logic frame on a body of mass 1.
        const kv::Vec2 v = body->velocity();
        xs.insert(static_cast<int>(std::lround(v.x * 60.0f)));
        ys.insert(static_cast<int>(std::lround(v.y * 60.0f)));
    }
    EXPECT_EQ(xs, (std::set<int>{-20, -18, -16, 16, 18, 20}));
    EXPECT_EQ(ys, (std::set<int>{60, 61, 62, 63, 64, 65, 66, 67, 68, 69}));
}

TEST_F(GoldDropTest, ACoinJumpsAndComesToRestALittleBelowWhereItAppeared) {
    StartWithCoins();
    std::vector<GoldDrop*> coins;
    for (int i = 0; i < 8; ++i)
        coins.push_back(Drop({-1.0f + 0.25f * static_cast<float>(i), 0.1f * static_cast<float>(i)}));
    std::vector<float> highest(coins.size(), -1e9f);
    for (int frame = 0; frame < 180; ++frame) {
        Step();
        for (size_t i = 0; i < coins.size(); ++i)
            highest[i] = std::max(highest[i], coins[i]->transform().position().y);
    }
    for (size_t i = 0; i < coins.size(); ++i) {
        SCOPED_TRACE(i);
        GoldDrop* c = coins[i];
        EXPECT_NEAR(c->firstY, 0.1f * static_cast<float>(i), 1e-5);
        EXPECT_GT(highest[i], c->firstY + 0.03f);  // it jumped
        EXPECT_FALSE(c->rgBody2d);
        EXPECT_EQ(c->gameObject()->GetComponent<kv::Rigidbody2D>(), nullptr);
        const float y = c->transform().position().y;
        EXPECT_LT(y, c->firstY);
        // At most one frame's fall at the speed it was thrown up with.
        EXPECT_GT(y, c->firstY - 70.0f / 60.0f / 60.0f - 1e-4f);
        EXPECT_FALSE(c->isMoving);
    }
    // At rest for good.
    const float y0 = coins[0]->transform().position().y;
    Step(60);
    EXPECT_FLOAT_EQ(coins[0]->transform().position().y, y0);
}

TEST_F(GoldDropTest, TheCoinMovesToTheUILayerUnderTheHUDsRootKeepingItsPlace) {
    for (bool withRoot : {true, false}) {
        SCOPED_TRACE(withRoot);
        Master::ResetStatics();
        StartWithCoins();
        kv::GameObject* root = withRoot ? UIRoot() : nullptr;
        GoldDrop* coin = Drop({0.5f, -0.25f});
        Step();
        EXPECT_EQ(coin->gameObject()->parent(), withRoot ? root : gameplay().gameplayRoot.Get());
        EXPECT_EQ(coin->gameObject()->layer(), kv::Layers::UI);
        EXPECT_NEAR(coin->firstY, -0.25f, 1e-5);
        EXPECT_NEAR(coin->transform().position().x, 0.5f, 0.02f);
    }
}

TEST_F(GoldDropTest, ThePointerPassingOverACoinSendsItToTheGoldLabelAndPaysOnce) {
    struct Case {
        bool withLabel;
        kv::Vec2 target;
    };
    const kv::Vec2 label{-1.2f, 0.85f};
    for (Case k : {Case{true, label}, Case{false, GoldDrop::kFallbackTarget}}) {
        SCOPED_TRACE(k.withLabel);
        Master::ResetStatics();
        StartWithCoins();
        kv::GameObject* root = UIRoot();
        if (k.withLabel) {
            kv::GameObject* l = world().CreateObject(GoldDrop::kGoldLabel, root);
            l->transform().SetPosition({label.x, label.y, 0.0f});
        }
        GoldDrop* coin = Drop({0.3f, -0.2f});
        kv::Ref<kv::GameObject> obj(coin->gameObject());
        ASSERT_TRUE(Land(coin));
        const int gold = gameplay().gold;

        // The pointer elsewhere collects nothing.
        PointAt({-0.5f, 0.5f, 0.0f});
        Step(30);
        EXPECT_FALSE(coin->isMoving);

        PointAt(coin->transform().position());
        const double touched = RunUntil([&] { return coin->isMoving; }, 10);
        ASSERT_GT(touched, 0.0);
        // The pointer follows the coin and it is asked again: it flies once and pays once.
        kv::Vec3 last = coin->transform().position();
        double lastSeen = Now();
        while (obj) {
            EXPECT_EQ(gameplay().gold, gold);
            last = coin->transform().position();
            lastSeen = Now();
            PointAt(last);
            coin->GotGold();
            Step();
        }
        EXPECT_NEAR(lastSeen - touched, 0.7, 2.0 / 60.0);
        EXPECT_EQ(gameplay().gold, gold + StatsController::GoldPerCoin);
        // The flight ends on the target: the last frame seen was one step short of it.
        EXPECT_LT(std::hypot(last.x - k.target.x, last.y - k.target.y), 0.08f);
        Step(60);
        EXPECT_EQ(gameplay().gold, gold + StatsController::GoldPerCoin);
    }
}

TEST_F(GoldDropTest, WithoutABattleControllerNothingCollectsTheCoin) {
    StartWithCoins();
    GoldDrop* coin = Drop({0.3f, -0.2f});
    ASSERT_TRUE(Land(coin));
    const kv::Vec2 screen = gameplay().camera->WorldToScreen(coin->transform().position());
    world().Destroy(gameplay().gameObject());
    Step();
    script().MoveTo(screen);
    Step(10);
    EXPECT_FALSE(coin->isMoving);
}

TEST_F(GoldDropTest, CollectingPlaysTheGoldSoundThroughTheAudioController) {
    StartWithCoins();
    world().CreateObject("Audio")->AddComponent<AudioController>();
    kv::AudioSystem* audio = world().Service<kv::AudioSystem>();
    ASSERT_NE(audio, nullptr);
    audio->AddClip("Audios/Sounds/snd_getGold", 5.0);
    GoldDrop* coin = Drop({0.3f, -0.2f});
    ASSERT_TRUE(Land(coin));
    EXPECT_TRUE(audio->PlayingOneShots().empty());
    coin->GotGold();
    coin->GotGold();
    EXPECT_EQ(audio->PlayingOneShots(), std::vector<std::string>{"snd_getGold"});
}

}  // namespace
