/*
 * Sends messages with a level prefix through Emit, which appends them to a capture string if one
 * is set and otherwise prints to stderr. WarningOnce filters by key first.
 */
#include "engine/core/log.hpp"

#include <cstdio>
#include <mutex>
#include <unordered_set>

namespace kv {
namespace {
std::mutex gMutex;
std::string* gCapture = nullptr;
bool gQuiet = false;
// Callers must hold gMutex while using the returned set.
std::unordered_set<std::string>& OnceKeys() {
    static std::unordered_set<std::string> keys;
    return keys;
}
void Emit(const char* level, std::string_view message) {
    std::lock_guard lock(gMutex);
    // Capture is tested before quiet, so captured messages arrive even in quiet mode.
    if (gCapture) {
        gCapture->append(level).append(message).append("\n");
        return;
    }
    if (gQuiet) return;
    // The explicit length is needed because a string_view may lack a terminating null.
    std::fprintf(stderr, "%s%.*s\n", level, static_cast<int>(message.size()), message.data());
}
}  // namespace

void Log::Info(std::string_view m) { Emit("", m); }
void Log::Warning(std::string_view m) { Emit("warning: ", m); }
void Log::Error(std::string_view m) { Emit("error: ", m); }
void Log::WarningOnce(std::string_view key, std::string_view m) {
    {
        // The inner block releases the lock before Warning, whose Emit locks the same
        // non-recursive mutex and would otherwise deadlock.
        std::lock_guard lock(gMutex);
        if (!OnceKeys().emplace(key).second) return;
    }
    Warning(m);
}
void Log::SetCapture(std::string* sink) {
    std::lock_guard lock(gMutex);
    // The sink is not owned and must outlive its use; null restores printing.
    gCapture = sink;
}
void Log::SetQuiet(bool quiet) { gQuiet = quiet; }
void Log::ResetOnce() {
    std::lock_guard lock(gMutex);
    OnceKeys().clear();
}

}  // namespace kv
