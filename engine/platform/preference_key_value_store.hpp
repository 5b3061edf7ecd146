#pragma once
// The preference store seen as a KeyValueStore, so platform services keep their state in
// prefs.txt. Holds a reference: install the services that use it after the preference store
// (world services are destroyed newest first).
//
//     auto* prefs = PreferenceStore::Install(world, dataDir);
//     TimedRewards::Install(world, std::make_shared<PreferenceKeyValueStore>(*prefs));
#include "engine/platform/key_value_store.hpp"

namespace kv {

class PreferenceStore;

class PreferenceKeyValueStore : public KeyValueStore {
public:
    explicit PreferenceKeyValueStore(PreferenceStore& store) : store_(store) {}

    int GetInt(std::string_view key, int fallback) const override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view fallback) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void Save() override;

private:
    PreferenceStore& store_;
};

}  // namespace kv
