#include "engine/prefs/preference_store.hpp"

#include <bit>
#include <cmath>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/prefs/durable_file.hpp"
#include "engine/scene/world.hpp"

namespace kv {
namespace {

// A file we never write: no entry and no comment (zero length, or only blank lines), or lines
// that are all damaged. An empty store is written as its header comment, so it stays readable.
bool IsReadable(const PrefsFormat::Parsed& p) {
    return p.entryLines > 0 || (p.problems.empty() && p.commentLines > 0);
}

void WarnProblems(const std::string& path, const PrefsFormat::Parsed& p) {
    constexpr size_t kShown = 5;
    for (size_t i = 0; i < p.problems.size() && i < kShown; ++i)
        Log::Warning("prefs: " + path + ":" + std::to_string(p.problems[i].line) + ": " +
                     p.problems[i].reason + ", line skipped");
    if (p.problems.size() > kShown)
        Log::Warning("prefs: " + path + ": " + std::to_string(p.problems.size() - kShown) +
                     " more damaged lines skipped");
}

bool SameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    // Bitwise, so that 0 -> -0 is a change worth saving.
    if (a.index() == 1)
        return std::bit_cast<uint32_t>(std::get<float>(a)) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

}  // namespace

PreferenceStore::PreferenceStore(std::string dataDir) : dataDir_(std::move(dataDir)) {
    Load();
}

PreferenceStore* PreferenceStore::Install(World& world, const std::string& dataDir) {
    if (auto* existing = world.Service<PreferenceStore>()) {
        if (existing->dataDir() != dataDir)
            Log::Warning("prefs: already installed for " + existing->dataDir() + ", ignoring " + dataDir);
        return existing;
    }
    auto* store = world.EmplaceService<PreferenceStore>(dataDir);
    world.AddPhaseHook(Phase::StoreWrite, [&world] {
        if (auto* s = world.Service<PreferenceStore>()) s->WriteIfRequested();
    });
    world.AddPauseHook([&world](bool paused) {
        if (auto* s = world.Service<PreferenceStore>(); s && paused) s->Flush();
    });
    world.AddQuitHook(
        [&world] {
            if (auto* s = world.Service<PreferenceStore>()) s->FlushAtQuit();
        },
        QuitOrder::Last);
    return store;
}

std::string PreferenceStore::FilePath(const char* name) const {
    return DurableFile::Join(dataDir_, name);
}

void PreferenceStore::Load() {
    const std::string path = FilePath();
    DurableFile::ReadResult file = DurableFile::Read(path);
    if (!file.exists) {
        loadResult_ = LoadResult::NoFile;
        return;
    }
    if (!file.ok) {
        // Moved aside rather than overwritten by the first save: its values may still be rescued.
        std::string error;
        Log::Warning("prefs: " + file.error + "; moved aside to " + kCorruptName +
                     ", starting from defaults");
        if (DurableFile::Move(path, FilePath(kCorruptName), &error))
            corruptKept_ = true;
        else
            Log::Warning("prefs: " + error);
        loadResult_ = LoadResult::Defaults;
        return;
    }

    PrefsFormat::Parsed parsed = PrefsFormat::Parse(file.data);
    std::string error;
    if (IsReadable(parsed)) {
        entries_ = std::move(parsed.entries);
        if (parsed.problems.empty()) {
            loadResult_ = LoadResult::Clean;
            fileIsGood_ = true;
            return;
        }
        WarnProblems(path, parsed);
        if (DurableFile::Replace(dataDir_, kCorruptName, file.data, "", &error))
            corruptKept_ = true;
        else
            Log::Warning("prefs: cannot keep a copy of the damaged file: " + error);
        loadResult_ = LoadResult::Repaired;
        return;
    }

    DurableFile::ReadResult backup = DurableFile::Read(FilePath(kBackupName));
    PrefsFormat::Parsed fromBackup;
    if (backup.ok) fromBackup = PrefsFormat::Parse(backup.data);
    if (!backup.ok || !IsReadable(fromBackup)) {
        Log::Warning("prefs: " + path + " has no readable line; moved aside to " + kCorruptName);
        if (DurableFile::Move(path, FilePath(kCorruptName), &error))
            corruptKept_ = true;
        else
            Log::Warning("prefs: " + error);
        if (backup.exists)
            Log::Warning(std::string("prefs: ") + kBackupName +
                         " is not readable either; starting from defaults");
        loadResult_ = LoadResult::Defaults;
        return;
    }
    // Copied aside, not moved: until the backup is back in its place, a kill (or a failed write)
    // must leave this file for the next start to find, never no file at all, which would start
    // from defaults and lose the backup at the second save.
    Log::Warning("prefs: " + path + " has no readable line; kept as " + kCorruptName);
    if (DurableFile::Replace(dataDir_, kCorruptName, file.data, "", &error))
        corruptKept_ = true;
    else
        Log::Warning("prefs: cannot keep a copy of the damaged file: " + error);
    WarnProblems(FilePath(kBackupName), fromBackup);
    Log::Warning(std::string("prefs: starting from ") + kBackupName);
    entries_ = std::move(fromBackup.entries);
    loadResult_ = LoadResult::FromBackup;
    // Put a whole prefs.txt back at once rather than at the first save.
    dirty_ = true;
    if (!Write()) saveRequested_ = true;
}

const PrefValue* PreferenceStore::Find(std::string_view key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const PrefValue* v = Find(key);
    return v && std::holds_alternative<int32_t>(*v) ? std::get<int32_t>(*v) : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const PrefValue* v = Find(key);
    return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const PrefValue* v = Find(key);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v)
                                                        : std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void PreferenceStore::Set(std::string_view key, PrefValue value) {
    if (!PrefsFormat::IsValidKey(key)) {
        Log::WarningOnce(
            "prefs-key:" + std::string(key),
            "prefs: key \"" + std::string(key) + "\" refused: keys cannot be empty or hold white space");
        return;
    }
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), std::move(value));
    } else {
        if (SameValue(it->second, value)) return;
        if (it->second.index() != value.index()) KeepAsideBeforeTypeChange(key, it->second, value);
        it->second = std::move(value);
    }
    dirty_ = true;
}

void PreferenceStore::KeepAsideBeforeTypeChange(std::string_view key, const PrefValue& from, const PrefValue& to) {
    // The game writes each key with one type, so another type on disk is a hand edit or damage:
    // the value is replaced, but the file that held it is kept (once a run, and never over the
    // damaged file kept at load).
    static constexpr const char* kTypeNames[] = {"an int", "a float", "a text"};
    std::string where;
    if (!corruptKept_) {
        DurableFile::ReadResult file = DurableFile::Read(FilePath());
        std::string error;
        if (file.ok && DurableFile::Replace(dataDir_, kCorruptName, file.data, "", &error)) {
            corruptKept_ = true;
            where = std::string("; the file as it was is kept as ") + kCorruptName;
        } else if (file.exists) {
            where = "; cannot keep a copy of the file: " + (error.empty() ? file.error : error);
        }
    }
    Log::WarningOnce("prefs-type:" + std::string(key), "prefs: \"" + std::string(key) + "\" held " +
                                                          kTypeNames[from.index()] + ", now " +
                                                          kTypeNames[to.index()] + where);
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
    Set(key, value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::WarningOnce("prefs-float:" + std::string(key),
                         "prefs: non-finite value for \"" + std::string(key) + "\" refused, old value kept");
        return;
    }
    Set(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return;
    entries_.erase(it);
    dirty_ = true;
}

void PreferenceStore::DeleteAll() {
    if (entries_.empty()) return;
    entries_.clear();
    dirty_ = true;
}

void PreferenceStore::Save() {
    saveRequested_ = true;
}

bool PreferenceStore::Flush() {
    return !dirty_ || Write();
}

bool PreferenceStore::FlushAtQuit() {
    // A first run leaves a whole file even when nothing was written, and a repaired file is
    // replaced by its clean form (the damaged original stays in prefs.txt.corrupt).
    if (!dirty_ && fileIsGood_) return true;
    return Write();
}

void PreferenceStore::WriteIfRequested() {
    if (!saveRequested_) return;
    saveRequested_ = false;
    if (dirty_) Write();
}

bool PreferenceStore::Write() {
    std::string error;
    if (!DurableFile::Replace(dataDir_, kFileName, PrefsFormat::Serialize(entries_),
                              fileIsGood_ ? kBackupName : "", &error)) {
        // Once per run of failures: a read-only folder must not flood the log at every save.
        if (!failureWarned_)
            Log::Warning("prefs: cannot save (" + error +
                         "); the old file is kept, retrying at the next save");
        failureWarned_ = true;
        return false;
    }
    dirty_ = false;
    saveRequested_ = false;
    fileIsGood_ = true;
    failureWarned_ = false;
    ++writeCount_;
    return true;
}

}  // namespace kv
