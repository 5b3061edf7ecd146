// The crowded battle (crowded_battle.hpp): one game-logic frame (World::Step: everything but
// drawing), its growth with the number of enemies, and the drawing of one of its frames
// offscreen against plain SDL drawing the same calls. Targets: 0.5 ms a logic frame on one core
// (release build), a per-enemy cost that does not rise with the crowd, drawing at most 1.15 x
// plain SDL.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "crowded_battle.hpp"
#include "engine/render/draw_recording.hpp"
#include "engine/render/offscreen_target.hpp"
#include "engine/render/scene_renderer.hpp"

namespace {

using bench::CrowdedBattle;

void Report(benchmark::State& state, CrowdedBattle& battle) {
    if (auto* physics = battle.world().Service<kv::PhysicsWorld>())
        state.counters["touching_pairs"] = static_cast<double>(physics->ContactCount());
    state.counters["units"] = battle.CountUnits();
    state.counters["enemies"] = battle.CountEnemies();
    state.counters["bullets_after"] = battle.CountBullets();
    state.counters["bullets_replaced_per_frame"] =
        benchmark::Counter(static_cast<double>(battle.bulletsReplaced), benchmark::Counter::kAvgIterations);
    state.counters["skills_cast_per_frame"] =
        benchmark::Counter(static_cast<double>(battle.skillsCast), benchmark::Counter::kAvgIterations);
}

// Frames of `battle`; Prepare() (bullets topped up, a skill set off now and then) is untimed.
void TimeFrames(benchmark::State& state, CrowdedBattle& battle) {
    battle.bulletsReplaced = 0;
    battle.skillsCast = 0;
    for (auto _ : state) {
        state.PauseTiming();
        battle.Prepare();
        state.ResumeTiming();
        battle.world().Step();
    }
}

void BM_CrowdedBattleFrame(benchmark::State& state) {
    kv::Log::SetQuiet(true);
    CrowdedBattle battle;
    if (!battle.ok) {
        state.SkipWithError("the crowded battle could not be built (see stderr)");
        return;
    }
    TimeFrames(state, battle);
    Report(state, battle);
    kv::Log::SetQuiet(false);
}
BENCHMARK(BM_CrowdedBattleFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

constexpr int kCrowdFrames = 600;

// The same battle with 50 to 1000 enemies (units and bullets as above): per_enemy is the whole
// frame divided by the enemies, so a cost that grows faster than the crowd shows as a rise.
void BM_CrowdedBattleEnemies(benchmark::State& state) {
    kv::Log::SetQuiet(true);
    CrowdedBattle battle(static_cast<int>(state.range(0)));
    if (!battle.ok) {
        state.SkipWithError("the crowded battle could not be built (see stderr)");
        return;
    }
    TimeFrames(state, battle);
    Report(state, battle);
    state.counters["per_enemy"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    kv::Log::SetQuiet(false);
}
// A fixed number of frames: the crowd keeps walking in and packing at the units, so a run timed
// for a while would measure a denser battle on a slower machine (or a slower moment) and the
// sizes would not be compared on the same frames.
BENCHMARK(BM_CrowdedBattleEnemies)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kCrowdFrames);

// One frame of the crowded battle drawn offscreen (software renderer, 1280x720) by the engine,
// and the same frame as plain SDL calls: the engine's own recording of that frame (the same
// textures, rectangles, tints and clips) replayed without gathering, sorting or lookups. Each
// iteration draws both, in alternating order, so drift of the machine hits both alike; the
// iteration time is the engine's, `ratio` is engine / plain SDL over the whole run.
void BM_CrowdedBattleDraw(benchmark::State& state) {
    kv::Log::SetQuiet(true);
    CrowdedBattle battle;
    auto* assets = battle.world().Service<kv::AssetCache>();
    if (!battle.ok || !assets) {
        state.SkipWithError("the crowded battle could not be built (see stderr)");
        return;
    }
    for (int i = 0; i < 30; ++i) battle.Frame();
    kv::OffscreenTarget target(*assets);
    if (!target.ok()) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    kv::DrawRecording recording;
    target.Draw(battle.world());  // uploads every picture and rasterises every label once
    target.scene().Record(&recording);
    target.Draw(battle.world());
    target.scene().Record(nullptr);

    using Clock = std::chrono::steady_clock;
    double engine = 0, raw = 0;
    bool engineFirst = true;
    for (auto _ : state) {
        auto drawEngine = [&] {
            const auto t0 = Clock::now();
            target.Draw(battle.world());
            const double s = std::chrono::duration<double>(Clock::now() - t0).count();
            engine += s;
            return s;
        };
        auto drawRaw = [&] {
            const auto t0 = Clock::now();
            recording.Replay(target.sdlRenderer());
            target.Flush();
            raw += std::chrono::duration<double>(Clock::now() - t0).count();
        };
        double s;
        if (engineFirst) {
            s = drawEngine();
            drawRaw();
        } else {
            drawRaw();
            s = drawEngine();
        }
        engineFirst = !engineFirst;
        state.SetIterationTime(s);
    }
    const auto& drawn = target.scene().lastFrame();
    state.counters["sprites"] = static_cast<double>(drawn.sprites);
    state.counters["images"] = static_cast<double>(drawn.images);
    state.counters["labels"] = static_cast<double>(drawn.labels);
    state.counters["sdl_calls"] = static_cast<double>(recording.size());
    state.counters["raw_ms"] = benchmark::Counter(raw * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = raw > 0 ? engine / raw : 0;
    kv::Log::SetQuiet(false);
}
BENCHMARK(BM_CrowdedBattleDraw)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

}  // namespace
