#include "app/game_app.hpp"

#include <SDL.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "app/campaign_player.hpp"
#include "app/input_script_runner.hpp"
#include "app/session_recorder.hpp"

#include "battle/auto_player.hpp"
#include "battle/gameplay_controller.hpp"
#include "battle/level_data_collection.hpp"
#include "battle/level_data_controller.hpp"
#include "core/master.hpp"
#include "screens/ui_controller.hpp"
#include "screens/ui_controller_first_menu.hpp"
#include "engine/boot/engine_boot.hpp"
#include "engine/content/content_check.hpp"
#include "engine/content/content_loader.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/input/sdl_event_translator.hpp"
#include "engine/platform/notifications.hpp"
#include "engine/render/letterbox.hpp"
#include "engine/render/offscreen_target.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/resources/asset_cache.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/world.hpp"

namespace korvane {
namespace {
// The window icon, drawn here so it needs no file: a golden crystal over three lanes on a
// rounded dark-teal tile.
SDL_Surface* MakeIcon() {
    constexpr int kSize = 64;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    for (int y = 0; y < kSize; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < kSize; ++x) {
            Uint8* p = row + x * 4;
            const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
            // Rounded corners: distance outside the inner square of radius 12.
            const float cx = std::fmax(std::fabs(fx - 32) - 20, 0.0f), cy = std::fmax(std::fabs(fy - 32) - 20, 0.0f);
            const float corner = std::sqrt(cx * cx + cy * cy);
            const float cover = std::fmin(std::fmax(12.5f - corner, 0.0f), 1.0f);
            float r = 0.07f, g = 0.22f + 0.2f * (1 - fy / kSize), b = 0.28f + 0.15f * (1 - fy / kSize);
            if (static_cast<int>(fy) % 16 == 15 && fx > 8 && fx < 56) r = g = b = 0.55f;  // lane lines
            const float diamond = std::fabs(fx - 22) / 11 + std::fabs(fy - 32) / 18;
            if (diamond < 1) {
                const bool lit = fx < 22;
                r = lit ? 1.0f : 0.9f, g = lit ? 0.85f : 0.65f, b = lit ? 0.3f : 0.15f;
            }
            if (fx > 40 && fx < 50 && std::fabs(fy - 32) < 2) r = g = b = 0.95f;  // a shot down the lane
            p[0] = static_cast<Uint8>(r * 255), p[1] = static_cast<Uint8>(g * 255), p[2] = static_cast<Uint8>(b * 255);
            p[3] = static_cast<Uint8>(cover * 255);
        }
    }
    return s;
}
}  // namespace

GameApp::GameApp(Options options) : options_(std::move(options)) {}

GameApp::~GameApp() { Quit(); }

bool GameApp::Boot() {
    if (!options_.dataDir.empty()) {
        dataDir_ = options_.dataDir;
    } else if (char* pref = SDL_GetPrefPath("", "Korvane")) {
        dataDir_ = pref;
        SDL_free(pref);
    } else {
        kv::Log::Error("no data folder for the saved progress: give one with --data-dir");
        return false;
    }

    // A recorded session replays only on the clock it ran on: without --clock it runs on the
    // start time plus game frames, as a headless run does, and the record names that time.
    if (!options_.record.empty() && !options_.clockEpoch) {
        options_.clockEpoch = kv::WallClock::SystemNow();
        options_.clock = kv::WallClock::Format(*options_.clockEpoch);
    }
    if (!options_.record.empty() && !options_.checkContent) KeepStartingStore();

    world_ = std::make_unique<kv::World>();
    kv::EngineOptions eo;
    eo.headless = options_.headless;
    eo.dataDir = dataDir_;
    eo.resourceRoots = options_.resources;
    eo.seed = options_.seed;
    eo.clockStart = options_.clockEpoch;
    std::string error;
    if (!kv::EngineBoot::Install(*world_, eo, &error)) {
        kv::Log::Error(error);
        return false;
    }
    kv::AssetCache::Install(*world_);
    return true;
}

bool GameApp::CheckContent(bool report) {
    auto* resources = world_->Service<kv::Resources>();
    std::vector<kv::SourceError> faults = kv::ContentCheck::Run(*resources);
    // A missing picture or sound only warns once the game runs; --check-content lists them too.
    if (report)
        for (kv::SourceError& f : kv::ContentCheck::RunAssets(*resources)) faults.push_back(std::move(f));
    for (auto& f : faults) std::fprintf(stderr, "%s\n", f.Message().c_str());
    if (report) {
        if (faults.empty())
            std::printf("content: no faults\n");
        else
            std::printf("content: %zu fault%s\n", faults.size(), faults.size() == 1 ? "" : "s");
    }
    return faults.empty();
}

bool GameApp::CheckLevel() {
    if (options_.level <= 0) return true;
    // Read on the search path the engine will use, before it starts, so that a refused level
    // leaves the data folder untouched. A catalogue that does not read is the start-up check's
    // to report.
    const kv::Resources resources(kv::Resources::DefaultRoots(options_.resources));
    kv::SourceError error;
    std::optional<LevelDataCollection> catalogue = LevelDataCollection::Load(resources, &error);
    if (!catalogue) return true;
    const int count = static_cast<int>(catalogue->ListLevelData.size());
    if (options_.level <= count) return true;
    if (count == 0)
        std::fprintf(stderr, "korvane: --level %d: the level catalogue has no levels\n", options_.level);
    else
        std::fprintf(stderr, "korvane: --level %d: the level catalogue has levels 1 to %d\n", options_.level,
                     count);
    return false;
}

bool GameApp::LoadFirstScene() {
    auto* content = world_->Service<kv::ContentLoader>();
    std::string scene = options_.scene;
    if (scene.empty() && options_.level > 0) scene = kBattleScene;
    const bool sceneAsked = !scene.empty();
    if (scene.empty()) scene = kFirstScene;
    if (!sceneAsked && !content->resources().Exists(std::string("Scenes/") + kFirstScene,
                                                    kv::Resources::kTextExtensions))
        scene = kShowcaseScene;
    if (!content->resources().Exists("Scenes/" + scene, kv::Resources::kTextExtensions)) {
        if (sceneAsked) {
            kv::Log::Error("no scene named \"" + scene + "\"");
            return false;
        }
        // An engine-only build has no title scene yet: run an empty world.
        kv::Log::Warning("no scene named \"" + scene + "\"; starting with an empty world");
        return true;
    }
    if (!world_->LoadSceneNow(scene)) {
        kv::Log::Error("scene \"" + scene + "\" could not be loaded");
        return false;
    }
    return true;
}

bool GameApp::SetUpBattle() {
    if (options_.level <= 0) return true;
    LevelDataController* levels = Master::LevelData.Get();
    if (!levels) {
        kv::Log::Error(std::string("the scene ") + kBattleScene + " has no level catalogue to play --level in");
        return false;
    }
    // Before the battle's first frame, which reads it.
    levels->currentLevel = options_.level;
    if (options_.autoplay) world_->CreateObject("AutoPlayer")->AddComponent<AutoPlayer>();
    return true;
}

void GameApp::KeepStartingStore() {
    namespace fs = std::filesystem;
    const fs::path store = fs::path(dataDir_) / "prefs.txt";
    std::error_code ec;
    if (!fs::exists(store, ec)) return;
    const std::string copy = options_.record + ".prefs.txt";
    if (fs::copy_file(store, copy, fs::copy_options::overwrite_existing, ec))
        startingStore_ = copy;
    else
        kv::Log::Warning("cannot keep the starting store as " + copy + ": " + ec.message());
}

std::string GameApp::RecordHeader() const {
    std::string replay = "korvane --input-script " + options_.record + " --seed " + std::to_string(options_.seed) +
                         " --clock \"" + options_.clock + "\"";
    for (const std::string& root : options_.resources) replay += " --resources " + root;
    if (!options_.scene.empty()) replay += " --scene " + options_.scene;
    if (options_.level > 0) replay += " --level " + std::to_string(options_.level);
    if (options_.hard) replay += " --hard";
    if (options_.devKeys) replay += " --dev-keys";
    std::string header = "# korvane session: each input event at the logic frame (1/60 s) it took effect\n";
    header += "# replay: " + replay + " [--headless] --data-dir DIR\n";
    if (!startingStore_.empty())
        header += "# DIR holds a copy of " + startingStore_ + " named prefs.txt (the store the session began with)\n";
    else
        header += "# DIR is an empty folder (the session began without a saved store)\n";
    return header;
}

bool GameApp::StartScriptAndRecord() {
    if (!options_.record.empty()) {
        recorder_ = std::make_unique<SessionRecorder>();
        std::string error;
        if (!recorder_->Open(options_.record, RecordHeader(), &error)) {
            kv::Log::Error(error);
            recorder_.reset();
            return false;
        }
        recorder_->Attach(*world_);
    }
    if (script_) {
        runner_ = std::make_unique<InputScriptRunner>(*world_, std::move(*script_));
        runner_->onBackground = [this](bool background) { SetBackground(background); };
    }
    script_.reset();
    return true;
}

void GameApp::SetBackground(bool background) {
    if (background != inBackground_) {
        inBackground_ = background;
        world_->SendApplicationPause(background);
        if (recorder_) recorder_->RecordBackground(world_->FrameCount(), background);
    }
    if (auto* n = world_->Service<kv::Notifications>()) n->SetInForeground(!background);
    if (background)
        if (auto* input = world_->Service<kv::Input>()) input->Reset();
}

bool GameApp::BeforeStep() {
    if (!runner_) return true;
    if (runner_->BeforeFrame()) return true;
    world_->RequestQuit();
    return false;
}

int GameApp::FinishScript(const std::string& stopReason) {
    if (!runner_) return 0;
    if (runner_->state() == InputScriptRunner::State::Running) {
        if (stopReason.empty()) {
            // Quit by the player or the game before the end: a clean stop, said on stderr.
            runner_->Stop("the game quit before the script ended");
            if (runner_->state() == InputScriptRunner::State::Failed)
                std::fprintf(stderr, "korvane: %s\n", runner_->failure().c_str());
            return 0;
        }
        runner_->Stop(stopReason);
    }
    if (runner_->state() != InputScriptRunner::State::Failed) return 0;
    std::fprintf(stderr, "korvane: %s\n", runner_->failure().c_str());
    return kScriptFailed;
}

void GameApp::AfterStep() {
    QuitOnEscape();
    if (!options_.autoplay || autoplayDone_) return;
    const GameplayController* gameplay = Master::Gameplay.Get();
    if (gameplay && gameplay->lastResult) {
        // The level and mode as the battle recorded them.
        std::printf("%s\n", InputScriptRunner::ResultLine(*gameplay->lastResult).c_str());
        std::fflush(stdout);
        autoplayDone_ = true;
        world_->RequestQuit();
        return;
    }
    const kv::Time& time = world_->time();
    std::string stuck;
    if (!gameplay && time.FrameCount() >= 2)
        stuck = std::string("the scene ") + kBattleScene + " has no battle controller";
    else if (time.GameTime() > kAutoplayGameTimeLimit)
        stuck = "the battle was not decided after " + std::to_string(static_cast<int>(kAutoplayGameTimeLimit)) +
                " s of game time";
    // A battle held at time scale 0 never reaches the game-time bound.
    else if (time.RealTime() > 2 * kAutoplayGameTimeLimit)
        stuck = "the battle was not decided after " + std::to_string(static_cast<int>(2 * kAutoplayGameTimeLimit)) +
                " s of real time (game time " + std::to_string(static_cast<int>(time.GameTime())) + " s)";
    if (stuck.empty()) return;
    std::fprintf(stderr, "korvane: level %d %s: %s\n", options_.level, options_.hard ? "hard" : "normal",
                 stuck.c_str());
    autoplayStuck_ = true;
    world_->RequestQuit();
}

// Headless is the null backend: nothing is drawn until --screenshot asks for the last frame.
void GameApp::RunHeadless() {
    // Without --frames an unattended run still ends (an hour of game at 60 frames a second); an
    // autoplayed battle ends at its result or at its own bound.
    int64_t limit = options_.frames >= 0 ? options_.frames : int64_t{60} * 60 * 60;
    // A script bounds itself: its waits have lengths and timeouts, autoplay its own bound.
    if ((options_.autoplay || runner_) && options_.frames < 0) limit = INT64_MAX;
    for (int64_t f = 0; f < limit && !world_->quitRequested(); ++f) {
        if (!BeforeStep()) break;
        world_->Step();
        AfterStep();
    }
    if (!world_->quitRequested()) stoppedByFrames_ = true;
}

void GameApp::QuitOnEscape() {
    auto* input = world_->Service<kv::Input>();
    if (!input || !input->GetKeyDown(kv::Key::Escape)) return;
    // The title screen answers Escape with its exit dialog (the phone's back button); elsewhere,
    // and on a title without that dialog, Escape quits.
    const auto* resources = world_->Service<kv::Resources>();
    if (dynamic_cast<UIControllerFirstMenu*>(Master::UI.Get()) && resources &&
        resources->Exists(std::string("Prefabs/") + UIController::kDialogFolder +
                              UIController::Dialog::ListDialogs::ExitGameDialog,
                          kv::Resources::kTextExtensions))
        return;
    world_->RequestQuit();
}

bool GameApp::SaveScreenshot() {
    auto* assets = world_->Service<kv::AssetCache>();
    kv::OffscreenTarget target(*assets);
    if (!target.ok()) return false;
    target.Draw(*world_);
    std::string error;
    if (!target.SavePng(options_.screenshot, &error)) {
        kv::Log::Error("cannot write the screenshot " + options_.screenshot + ": " + error);
        return false;
    }
    return true;
}

bool GameApp::RunWindowed() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        kv::Log::Error(std::string("cannot open a window: ") + SDL_GetError() + " (try --headless)");
        return false;
    }
    // With no display SDL falls back to its offscreen driver: that is no window for a player.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && !asked && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
        kv::Log::Error("no display to open a window on (try --headless)");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow("Korvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options_.windowWidth, options_.windowHeight, flags);
    if (!window) {
        kv::Log::Error(std::string("cannot open a window: ") + SDL_GetError() + " (try --headless)");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    if (SDL_Surface* icon = MakeIcon()) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        kv::Log::Error(std::string("cannot draw into the window: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    auto scene = std::make_unique<kv::SceneRenderer>(renderer, *world_->Service<kv::AssetCache>());

    int w = options_.windowWidth, h = options_.windowHeight;
    // Events come in window coordinates and drawing goes to output pixels; on a high-density
    // display the two differ, so each gets its own letterbox.
    SDL_GetWindowSize(window, &w, &h);
    kv::Letterbox letterbox(w, h);
    SDL_GetRendererOutputSize(renderer, &w, &h);
    kv::Letterbox drawBox(w, h);
    auto* input = world_->Service<kv::Input>();
    bool minimised = false;
    input->SetWindowHandler([&](const kv::WindowEvent& e) {
        switch (e.type) {
            case kv::WindowEvent::Type::Close:
                world_->RequestQuit();
                break;
            case kv::WindowEvent::Type::Minimize:
                SetBackground(true);
                minimised = true;
                break;
            case kv::WindowEvent::Type::Restore:
                SetBackground(false);
                minimised = false;
                break;
            case kv::WindowEvent::Type::Resize: {
                int ow = e.width, oh = e.height;
                SDL_GetWindowSize(window, &ow, &oh);
                letterbox = kv::Letterbox(ow, oh);
                SDL_GetRendererOutputSize(renderer, &ow, &oh);
                drawBox = kv::Letterbox(ow, oh);
                break;
            }
        }
    });

    // Logic runs in fixed 1/60 s frames, as many as real time has passed (at most 4 before a
    // draw), so a recorded session replays headless to the same result.
    const Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    double pending = 0;
    int64_t frames = 0;
    while (!world_->quitRequested()) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) kv::SdlEventTranslator::Translate(&ev, letterbox, *input);
        Uint64 now = SDL_GetPerformanceCounter();
        pending += static_cast<double>(now - last) / static_cast<double>(freq);
        last = now;
        int steps = 0;
        while (pending >= kv::Time::kStep && steps < 4 && !world_->quitRequested()) {
            if (!BeforeStep()) break;
            world_->Step();
            AfterStep();
            pending -= kv::Time::kStep;
            ++steps;
            if (options_.frames >= 0 && ++frames >= options_.frames && !world_->quitRequested()) {
                stoppedByFrames_ = true;
                world_->RequestQuit();
            }
        }
        if (steps == 4) pending = 0;  // far behind (debugger, suspend): drop the backlog
        // Drawing follows the logic frames, so it is capped at 60 a second even without vsync.
        if (steps > 0 && !minimised) {
            scene->Draw(*world_, drawBox);
            SDL_RenderPresent(renderer);
        } else {
            SDL_Delay(1);
        }
    }
    input->SetWindowHandler(nullptr);
    scene.reset();  // its textures belong to the renderer
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return true;
}

int GameApp::RunCampaign() {
    if (!Boot()) return 1;
    if (!CheckContent(false)) return 1;
    CampaignPlayer campaign(*world_, options_.hard ? GameDifficult::Hard : GameDifficult::Normal);
    const int code = campaign.Run();
    Quit();
    return code;
}

void GameApp::Quit() {
    if (quitDone_ || !world_) return;
    quitDone_ = true;
    if (recorder_) recorder_->Finish(world_->FrameCount());
    // Quit hooks of the game, then the engine's; the final store write is among the latter.
    world_->SendApplicationQuit();
    runner_.reset();
    recorder_.reset();
    world_.reset();
}

int GameApp::Run() {
    if (options_.campaign) return RunCampaign();
    // The whole script is read before anything starts, so a bad line changes nothing.
    if (!options_.inputScript.empty() && !options_.checkContent) {
        std::string error;
        script_ = InputScript::Load(options_.inputScript, &error);
        if (!script_) {
            std::fprintf(stderr, "korvane: %s\n", error.c_str());
            return kScriptFailed;
        }
    }
    if (!options_.checkContent && !CheckLevel()) return 2;
    if (!Boot()) return 1;
    if (options_.checkContent) return CheckContent(true) ? 0 : 1;
    if (!CheckContent(false)) return 1;
    // Class-wide battle settings, read by the battle scene as it starts.
    GameplayController::gameDifficult = options_.hard ? GameDifficult::Hard : GameDifficult::Normal;
    if (options_.devKeys) GameplayController::isDevKeysEnabled = true;
    if (!LoadFirstScene()) return 1;
    if (!SetUpBattle()) return 1;
    if (!StartScriptAndRecord()) return 1;
    int code = 0;
    bool drawn = true;
    if (options_.headless)
        RunHeadless();
    else if (!RunWindowed())
        code = 1, drawn = false;
    // A run cut short by --frames fails its script (after the commands due right after the last
    // frame, such as expectations); a quit by the player or the game does not.
    if (stoppedByFrames_ && runner_) runner_->BeforeFrame();
    if (int scriptCode = FinishScript(stoppedByFrames_ ? "the run was stopped by --frames " +
                                                             std::to_string(options_.frames) +
                                                             " before the script ended"
                                                       : std::string());
        scriptCode != 0)
        code = scriptCode;
    if (options_.autoplay && !autoplayDone_) {
        // Stopped by --frames, Escape or the window before the battle was decided.
        if (!autoplayStuck_)
            std::fprintf(stderr, "korvane: level %d %s: the battle was not decided after %llu frames\n",
                         options_.level, options_.hard ? "hard" : "normal",
                         static_cast<unsigned long long>(world_->FrameCount()));
        code = 1;
    }
    // A battle stopped by --frames still shows what it looked like then.
    if (drawn && !options_.screenshot.empty() && !SaveScreenshot()) code = 1;
    Quit();
    return code;
}

}  // namespace korvane
