#pragma once
// A KeyValueStore in memory: the default of services that have no store yet, and the tests'.
#include <map>
#include <string>
#include <variant>

#include "engine/platform/key_value_store.hpp"

namespace kv {

class MemoryKeyValueStore : public KeyValueStore {
public:
    int GetInt(std::string_view key, int fallback) const override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view fallback) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void Save() override { ++saves_; }

    bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }
    int saves() const { return saves_; }

private:
    std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
    int saves_ = 0;
};

}  // namespace kv
