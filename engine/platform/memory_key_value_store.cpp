/*
 * Keeps each value in a map as either an int or a string. A setter replaces what the key held,
 * even a value of the other type, after which the getter for the old type returns its fallback.
 */
#include "engine/platform/memory_key_value_store.hpp"

namespace kv {

int MemoryKeyValueStore::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // get_if yields null for the other type instead of throwing.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

void MemoryKeyValueStore::SetInt(std::string_view key, int value) { values_[std::string(key)] = value; }

std::string MemoryKeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

void MemoryKeyValueStore::SetString(std::string_view key, std::string_view value) {
    values_[std::string(key)] = std::string(value);
}

}  // namespace kv
