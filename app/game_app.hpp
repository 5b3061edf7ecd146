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
    // Returns the process exit code: 0, or 1 when the content or a service is broken.
    int Run();

private:
    bool Boot();
    bool CheckContent(bool report);
    bool LoadFirstScene();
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
};

}  // namespace korvane
