/*
 * Forwards each call unchanged to store_, so fallbacks, mismatched types and the timing of Save
 * follow that store's rules. Nothing is checked or cached here.
 */
#include "engine/platform/preference_key_value_store.hpp"

#include "engine/prefs/preference_store.hpp"

namespace kv {

int PreferenceKeyValueStore::GetInt(std::string_view key, int fallback) const { return store_.GetInt(key, fallback); }

void PreferenceKeyValueStore::SetInt(std::string_view key, int value) { store_.SetInt(key, value); }

std::string PreferenceKeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    return store_.GetString(key, fallback);
}

void PreferenceKeyValueStore::SetString(std::string_view key, std::string_view value) {
    store_.SetString(key, value);
}

void PreferenceKeyValueStore::Save() { store_.Save(); }

}  // namespace kv
