#pragma once
// The process: installs the engine services for the chosen backend (window or headless),
// validates the content, loads the first scene and runs the fixed-step loop until quit.
#include <memory>
#include <optional>
#include <string>

#include "app/command_line.hpp"
#include "app/input_script.hpp"

namespace kv {
class World;
}

namespace korvane {

class InputScriptRunner;
class SessionRecorder;

class GameApp {
public:
    static constexpr const char* kFirstScene = "FirstMenu";
    // Shown when no scene is asked for and the title scene is not there yet.
    static constexpr const char* kShowcaseScene = "Showcase";

    explicit GameApp(Options options);
    ~GameApp();
    // An autoplayed battle still undecided after this much game time is reported as stuck.
    static constexpr double kAutoplayGameTimeLimit = 30.0 * 60.0;

    // Exit code of a bad input script line and of a failed script command.
    static constexpr int kScriptFailed = 3;

    // Returns the process exit code: 0, or 1 when the content or a service is broken (or an
    // autoplayed battle is never decided), 2 for a level outside the catalogue or a hard
    // campaign before every normal level is won, 3 for an input script with a bad line or a
    // failed command.
    int Run();

private:
    bool Boot();
    bool CheckContent(bool report);
    // --level N: the level must be in the catalogue (exit 2 otherwise); runs before the engine
    // starts, so nothing is written.
    bool CheckLevel();
    bool LoadFirstScene();
    // --level N: the level and difficulty of the battle, the developer keys and, for
    // --autoplay, the built-in player.
    bool SetUpBattle();
    // --input-script and --record, once the first scene is there.
    bool StartScriptAndRecord();
    // --record: the replay command and the starting store, before the engine reads the store.
    std::string RecordHeader() const;
    void KeepStartingStore();
    // Before each logic frame: the script's due commands; false when no frame should run.
    bool BeforeStep();
    // The script's outcome after the loop: 0, or kScriptFailed with the reason on stderr.
    int FinishScript(const std::string& stopReason);
    // After each logic frame: Escape, and the end of an autoplayed battle.
    void AfterStep();
    void RunHeadless();
    // --autoplay --campaign: every level of one mode in one run (app/campaign_player.hpp).
    int RunCampaign();
    bool RunWindowed();
    // Draws the final frame offscreen into --screenshot; false when it cannot be written.
    bool SaveScreenshot();
    // Minimised and restored (the window, or a script): the pause message, notifications shown
    // by the game or by the system, and the record.
    void SetBackground(bool background);
    // Escape quits, except on a title screen that has its exit dialog.
    void QuitOnEscape();
    void Quit();

    Options options_;
    std::optional<InputScript> script_;
    std::unique_ptr<kv::World> world_;
    std::unique_ptr<InputScriptRunner> runner_;
    std::unique_ptr<SessionRecorder> recorder_;
    std::string startingStore_;  // where --record kept the store the session began with
    std::string dataDir_;
    bool quitDone_ = false;
    // The loop ended at the --frames count (not by a quit).
    bool stoppedByFrames_ = false;
    bool inBackground_ = false;
    // Autoplay: the battle was decided and its line printed.
    bool autoplayDone_ = false;
    // Autoplay: the battle was reported as stuck.
    bool autoplayStuck_ = false;
};

}  // namespace korvane
