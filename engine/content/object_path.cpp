/*
 * Converts between path text and lists of object names, and follows such lists down the object
 * tree. Split undoes the escaping that Join applies through Escape, while Of climbs parent links
 * to produce a path that Walk can follow back down. An empty list stands for the starting object
 * itself and is written ".".
 */
#include "engine/content/object_path.hpp"

#include <algorithm>

#include "engine/scene/game_object.hpp"

namespace kv {

std::optional<std::vector<std::string>> ObjectPath::Split(std::string_view path) {
    std::vector<std::string> out;
    if (path == ".") return out;
    std::string cur;
    for (size_t i = 0; i < path.size(); ++i) {
        char c = path[i];
        if (c == '\\') {
            // A backslash must be followed by "/" or another backslash. The escaped text a\/b/c
            // gives two segments, a/b and c.
            if (i + 1 >= path.size() || (path[i + 1] != '/' && path[i + 1] != '\\')) return std::nullopt;
            cur += path[++i];
        } else if (c == '/') {
            if (cur.empty()) return std::nullopt;
            out.push_back(std::move(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    // Catches the empty path and a trailing "/", which leave no last segment.
    if (cur.empty()) return std::nullopt;
    out.push_back(std::move(cur));
    return out;
}

std::string ObjectPath::Escape(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c == '/' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

std::string ObjectPath::Join(const std::vector<std::string>& names) {
    if (names.empty()) return ".";
    std::string out;
    for (auto& n : names) {
        if (!out.empty()) out += '/';
        out += Escape(n);
    }
    return out;
}

GameObject* ObjectPath::Walk(GameObject* from, const std::vector<std::string>& segments, size_t first) {
    GameObject* cur = from;
    // With no segments left from `first` on, the result is `from` itself; a null `from` gives
    // null.
    for (size_t i = first; cur && i < segments.size(); ++i) {
        GameObject* next = nullptr;
        for (GameObject* c : cur->children())
            if (!c->IsDestroyed() && c->name() == segments[i]) {
                next = c;
                break;
            }
        cur = next;
    }
    return cur;
}

std::string ObjectPath::Of(const GameObject* obj, const GameObject* ancestor) {
    std::vector<std::string> names;
    // If `ancestor` is not above `obj`, the climb ends at the root and the path includes the
    // root's name.
    for (const GameObject* o = obj; o && o != ancestor; o = o->parent()) names.push_back(o->name());
    std::reverse(names.begin(), names.end());
    return Join(names);
}

}  // namespace kv
