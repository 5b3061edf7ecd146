/*
 * Turns the command line into options and runs the game with them; a parse error exits with 2 and
 * usage on stderr, help with 0 on stdout.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "app/game_app.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    korvane::ParseResult parsed = korvane::ParseCommandLine(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "korvane: %s\n%s", parsed.error.c_str(), korvane::UsageText().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(korvane::UsageText().c_str(), stdout);
        return 0;
    }
    korvane::GameApp app(parsed.options);
    return app.Run();
}
