#pragma once
// Crash-safe file replacement for small files (the preference store). A replaced file always
// exists whole: the new bytes go to "<name>.tmp", are fsynced, renamed over the target and the
// folder is fsynced, so a power cut or kill leaves either the old or the new file.
#include <string>
#include <string_view>

namespace kv {

class DurableFile {
  public:
    struct ReadResult {
        bool exists = false;  // false also when the path is missing
        bool ok = false;      // read completely
        std::string data;
        std::string error;
    };
    static ReadResult Read(const std::string& path);

    // Writes `contents` as `dir/name`. With a non-empty `backupName`, the current target (when
    // there is one) is first copied, just as safely, to `dir/backupName`. On failure the target is
    // left as it was, `error` says why and false is returned.
    static bool Replace(const std::string& dir, const std::string& name, std::string_view contents,
                        const std::string& backupName, std::string* error);

    // Moves a file aside (rename); false with `error` set when it could not.
    static bool Move(const std::string& from, const std::string& to, std::string* error);

    static std::string Join(const std::string& dir, const std::string& name);
};

}  // namespace kv
