#pragma once
// Developer messages on stderr. Players never see these.
#include <string>
#include <string_view>

namespace kv {

class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    // Warns once per key for the life of the process (a missing asset probed every frame).
    static void WarningOnce(std::string_view key, std::string_view message);
    // Tests capture messages instead of printing them.
    static void SetCapture(std::string* sink);
    static void SetQuiet(bool quiet);
    static void ResetOnce();
};

}  // namespace kv
