#pragma once
// Paths to objects inside one content file: names joined by "/". A "/" or "\" inside a name is
// written "\/" or "\\"; spaces are ordinary characters. "." is the file's own root (templates).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

class GameObject;

class ObjectPath {
public:
    // Segments of a path; nullopt on a dangling "\" or an empty segment ("a//b").
    static std::optional<std::vector<std::string>> Split(std::string_view path);
    static std::string Escape(std::string_view name);
    static std::string Join(const std::vector<std::string>& names);
    // Walks children by exact name (the first match at each step); nullptr when a step fails.
    static GameObject* Walk(GameObject* from, const std::vector<std::string>& segments, size_t first = 0);
    // The path of `obj` below `ancestor` (escaped), or "." for the ancestor itself.
    static std::string Of(const GameObject* obj, const GameObject* ancestor);
};

}  // namespace kv
