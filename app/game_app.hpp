#pragma once
// The process: builds the engine services for the chosen backend (window or headless), loads
// the first scene and runs the fixed-step loop until quit.
#include <memory>

#include "app/command_line.hpp"

namespace kv {
class World;
}

namespace korvane {

class GameApp {
public:
    explicit GameApp(Options options);
    ~GameApp();
    // Returns the process exit code.
    int Run();

private:
    bool Boot();
    void RunHeadless();
    void RunWindowed();
    void Shutdown();

    Options options_;
    std::unique_ptr<kv::World> world_;
    std::string dataDir_;
    int exitCode_ = 0;
};

}  // namespace korvane
