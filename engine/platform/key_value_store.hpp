#pragma once
// The few typed values platform services keep across runs. The game's preference store is
// adapted to this; tests use MemoryKeyValueStore.
#include <string>
#include <string_view>

namespace kv {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    // The default when the key is absent or holds another type.
    virtual int GetInt(std::string_view key, int fallback) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    // Asks for a durable write (the store decides when it happens).
    virtual void Save() = 0;
};

}  // namespace kv
