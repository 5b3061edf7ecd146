#pragma once
// The player's progress and settings: one typed key-value store in `<data folder>/prefs.txt`
// (format in prefs_format.hpp and docs/preference-store.md).
//
//   PreferenceStore::Install(world, dataDir);          // once, at start-up
//   auto* prefs = world.Service<PreferenceStore>();      // null: not installed
//   prefs->SetInt("Gem", 10); prefs->Save();
//
// Install loads the file and registers three hooks: at the end of every frame (Phase::StoreWrite)
// a requested save is written, once however many Save() calls the frame made; when the app goes
// to the background unwritten changes are written (a phone may kill it there without a quit);
// at quit whatever is pending is written, also values never followed by Save(). The quit write
// takes the world's last quit slot, so it follows every other quit hook, installed before or
// after the store.
//
// Writes are durable: the current file is copied to prefs.txt.bak, the new one written to
// prefs.txt.tmp, fsynced and renamed over prefs.txt. A failed write warns once, keeps the old
// file and the values in memory, and is retried at the next save. Damaged lines are skipped on
// load (the file is copied aside to prefs.txt.corrupt); a file with no readable line is kept
// aside and the store starts from prefs.txt.bak, else from defaults.
//
// Single-threaded: all calls come from the logic thread.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/prefs/prefs_format.hpp"

namespace kv {

class World;

class PreferenceStore {
  public:
    static constexpr const char* kFileName = "prefs.txt";
    static constexpr const char* kBackupName = "prefs.txt.bak";
    static constexpr const char* kCorruptName = "prefs.txt.corrupt";

    // What loading found on disk.
    enum class LoadResult {
        NoFile,      // first start: defaults
        Clean,       // every line read
        Repaired,    // damaged lines skipped, file copied to .corrupt
        FromBackup,  // no readable line: moved to .corrupt, backup loaded and written back
        Defaults,    // no readable line and no readable backup, or the file cannot be opened
                     // (moved to .corrupt either way)
    };

    // Loads `dataDir/prefs.txt` at once. The folder is created at the first write.
    explicit PreferenceStore(std::string dataDir);
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Adds the store as a World service with its end-of-frame and quit writes. A second call
    // returns the store already installed.
    static PreferenceStore* Install(World& world, const std::string& dataDir);

    // Reads return `defaultValue` when the key is absent or holds another type.
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;

    // A key holding white space is refused with a warning. A non-finite float is refused too
    // (the old value stays): the file only ever holds finite numbers. Writing a key with another
    // type replaces it, with a warning, and the file that held the old value is first copied to
    // prefs.txt.corrupt (once a run): the game never changes a key's type, a hand edit does.
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Asks for a durable write at the end of this frame.
    void Save();
    // Writes now when there are unwritten changes; false when the write failed.
    bool Flush();
    // The quit step: like Flush, and also writes when no good file is on disk yet.
    bool FlushAtQuit();
    // The end-of-frame step: writes when a save was asked for and something changed.
    void WriteIfRequested();

    bool dirty() const { return dirty_; }
    bool saveRequested() const { return saveRequested_; }
    // Successful writes since construction.
    int writeCount() const { return writeCount_; }
    LoadResult loadResult() const { return loadResult_; }
    const std::string& dataDir() const { return dataDir_; }
    std::string FilePath(const char* name = kFileName) const;
    const PrefMap& entries() const { return entries_; }

  private:
    void Load();
    bool Write();
    void Set(std::string_view key, PrefValue value);
    const PrefValue* Find(std::string_view key) const;
    void KeepAsideBeforeTypeChange(std::string_view key, const PrefValue& from, const PrefValue& to);

    std::string dataDir_;
    PrefMap entries_;
    LoadResult loadResult_ = LoadResult::NoFile;
    bool dirty_ = false;
    bool saveRequested_ = false;
    // The file on disk is one this store wrote or read cleanly: only such a file becomes the
    // backup, so a damaged file never replaces the last good one.
    bool fileIsGood_ = false;
    bool failureWarned_ = false;
    // A copy of the file is in prefs.txt.corrupt from this run.
    bool corruptKept_ = false;
    int writeCount_ = 0;
};

}  // namespace kv
