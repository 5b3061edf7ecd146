#pragma once
// A field that names an object template ("Bullets/Bullet_01"). The loader checks at load time
// that the template exists; an empty name means none.
#include <string>

namespace kv {

struct TemplateRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const TemplateRef&) const = default;
};

}  // namespace kv
