#pragma once
// The process: installs the engine services for the chosen backend (window or headless),
// validates the content, loads the first scene and runs the fixed-step loop until quit.
#include <memory>
#include <string>

#include "app/command_line.hpp"

namespace kv {
class World;
}

namespace korvane {

class GameApp {
public:
    static constexpr const char* kFirstScene = "FirstMenu";
    // Shown when no scene is asked for and the title scene is not there yet.
    static constexpr const char* kShowcaseScene = "Showcase";

    explicit GameApp(Options options);
    ~GameApp();
    // An autoplayed battle still undecided after this much game time is reported as stuck.
    static constexpr double kAutoplayGameTimeLimit = 30.0 * 60.0;

    // Returns the process exit code: 0, or 1 when the content or a service is broken (or an
    // autoplayed battle is never decided), 2 for a level outside the catalogue.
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
    // After each logic frame: Escape, and the end of an autoplayed battle.
    void AfterStep();
    void RunHeadless();
    bool RunWindowed();
    // Draws the final frame offscreen into --screenshot; false when it cannot be written.
    bool SaveScreenshot();
    // Escape quits until the exit dialog exists.
    void QuitOnEscape();
    void Quit();

    Options options_;
    std::unique_ptr<kv::World> world_;
    std::string dataDir_;
    bool quitDone_ = false;
    // Autoplay: the battle was decided and its line printed.
    bool autoplayDone_ = false;
    // Autoplay: the battle was reported as stuck.
    bool autoplayStuck_ = false;
};

}  // namespace korvane
