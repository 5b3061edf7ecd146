/*
 * Feeds arbitrary bytes to the game's parsers and aborts the process when a result breaks a rule.
 * The catalogue and content entries spend the first byte on choosing a parser and pass on the
 * rest; the store and input script entries pass on everything. Being refused is a normal outcome
 * as long as it carries a message. Unit and enemy catalogues and the store are also written out
 * and parsed again. The content entry keeps one bench alive between calls.
 */
#include "fuzz/fuzz_entries.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/input_script.hpp"
#include "battle/enemy_data_collection.hpp"
#include "battle/level_data_collection.hpp"
#include "engine/content/content_loader.hpp"
#include "engine/core/log.hpp"
#include "engine/prefs/prefs_format.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/world.hpp"
#include "progression/skill_data_collection.hpp"
#include "progression/unit_data_collection.hpp"

namespace {
[[noreturn]] void Broken(std::string_view what) {
    // The precision argument bounds the print, because a string_view need not end in a zero byte;
    // printf expects it as an int, hence the cast.
    std::fprintf(stderr, "fuzz: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

std::string Text(const uint8_t* data, size_t size) {
    // The explicit size keeps zero bytes inside the text instead of ending it at the first one.
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A catalogue that writes itself must read its own output back, and the second writing must be
// the first: otherwise a saved edit of the catalogue would drift or fail to load.
template <typename Collection>
void ReadsBack(const Collection& collection) {
    std::string written = collection.ToXml();
    kv::SourceError error;
    auto again = Collection::Parse(written, "written", &error);
    if (!again) Broken("a written catalogue does not read back: " + error.Message() + "\n" + written);
    // The comparison is between two written texts, not with the fuzz input, whose spacing or
    // number forms may rightly differ from what ToXml produces.
    if (again->ToXml() != written) Broken("a written catalogue reads back different:\n" + written);
}

template <typename Collection>
void NoSilentRefusal(const std::optional<Collection>& collection, const kv::SourceError& error) {
    if (!collection && error.Message().empty()) Broken("a catalogue was refused without a reason");
}

// The shipped resources, so that nested templates resolve as in the game; quiet, because bad
// content is meant to warn.
struct ContentBench {
    // Declared before the loader, which is constructed from it: members are built in declaration
    // order and destroyed in reverse.
    kv::Resources resources{kv::Resources::DefaultRoots()};
    kv::ContentLoader loader{resources};
    kv::World scratch;
    // The process id in the name keeps fuzzers running side by side from overwriting each other's
    // file.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("korvane-fuzz-" + std::to_string(getpid()) + ".xml")).string();
    ContentBench() { kv::Log::SetQuiet(true); }
    ~ContentBench() {
        // The error_code overload reports a failed removal here instead of throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
};
}  // namespace

void FuzzEntries::Catalogues(const uint8_t* data, size_t size) {
    // The selector byte must exist before data[0] is read. An input of exactly one byte goes on
    // and parses an empty document.
    if (size == 0) return;
    std::string text = Text(data + 1, size - 1);
    kv::SourceError error;
    // The character '0' is 48 and 48 % 4 is 0, so '0' to '3' select cases 0 to 3 and seed files
    // can be typed by hand.
    switch (data[0] % 4) {
        case 0: {
            auto c = UnitDataCollection::Parse(text, "fuzz", &error);
            NoSilentRefusal(c, error);
            if (c) ReadsBack(*c);
            break;
        }
        case 1: {
            auto c = EnemyDataCollection::Parse(text, "fuzz", &error);
            NoSilentRefusal(c, error);
            if (c) ReadsBack(*c);
            break;
        }
        // The call to Parse is complete before the body of NoSilentRefusal runs, so the error,
        // passed by reference, is already filled in when it is looked at.
        case 2: NoSilentRefusal(LevelDataCollection::Parse(text, "fuzz", &error), error); break;
        default: NoSilentRefusal(SkillDataCollection::Parse(text, "fuzz", &error), error); break;
    }
}

void FuzzEntries::Content(const uint8_t* data, size_t size) {
    if (size == 0) return;
    // Built on the first non-empty input and reused afterwards, which saves setting up the
    // resources for each one. Its destructor runs at normal exit; std::abort skips it, so the file
    // of a failing input stays on disk.
    static ContentBench bench;
    {
        // The enclosing block ends the stream's life, which flushes and closes the file before a
        // loader opens it by path.
        std::ofstream out(bench.path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
        if (!out) Broken("cannot write " + bench.path);
    }
    std::optional<kv::SourceError> fault;
    switch (data[0] % 3) {
        case 0: fault = bench.loader.CheckTemplateFile(bench.scratch, "Fuzz", bench.path); break;
        case 1: fault = bench.loader.CheckSceneFile(bench.scratch, "Fuzz", bench.path); break;
        default: fault = bench.loader.CheckClipFile("Fuzz", bench.path); break;
    }
    if (fault && fault->Message().empty()) Broken("content was refused without a reason");
    // The world is shared by later inputs, so an object left behind would mix into their checks.
    // Testing after each run ties the leftover to the input that caused it.
    if (!bench.scratch.roots().empty()) Broken("the content check left objects in the scratch world");
}

void FuzzEntries::Store(const uint8_t* data, size_t size) {
    // Problems found in this first parse are not looked at, since arbitrary bytes may well hold
    // damaged lines. The entries that survived are what the second parse must return, with no
    // problems at all.
    auto parsed = kv::PrefsFormat::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    // What the store keeps, it must write so that it reads back whole: a save must never lose or
    // change a value.
    std::string written = kv::PrefsFormat::Serialize(parsed.entries);
    auto again = kv::PrefsFormat::Parse(written);
    if (!again.problems.empty())
        Broken("a written store has damaged lines (line " + std::to_string(again.problems[0].line) + ": " +
               again.problems[0].reason + ")\n" + written);
    if (again.entries != parsed.entries) Broken("a written store reads back different:\n" + written);
}

void FuzzEntries::InputScript(const uint8_t* data, size_t size) {
    std::string error;
    auto script = korvane::InputScript::Parse(Text(data, size), "fuzz.txt", &error);
    if (!script && error.empty()) Broken("an input script was refused without a reason");
}

FuzzEntries::Entry FuzzEntries::ByName(std::string_view name) {
    if (name == "catalogues") return &Catalogues;
    if (name == "content") return &Content;
    if (name == "store") return &Store;
    if (name == "input_script") return &InputScript;
    return nullptr;
}
