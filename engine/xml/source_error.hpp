#pragma once
// A fault at a place in a content file: "file:line: reason". Loaders and catalogue readers return
// these instead of throwing; the content check collects them.
#include <string>

namespace kv {

struct SourceError {
    std::string file;
    int line = 0;  // 1-based; 0 when the fault is about the file as a whole
    std::string reason;

    std::string Message() const {
        if (line > 0) return file + ":" + std::to_string(line) + ": " + reason;
        return file + ": " + reason;
    }
};

}  // namespace kv
