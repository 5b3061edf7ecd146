#pragma once
// The picture of a card, icon or marker: a sprite renderer, or a sprite or texture widget. Cards
// and notices set their picture and tint without caring which one their template carries.
#include <string>

#include "engine/core/math.hpp"

namespace kv {
class Component;
class GameObject;
}  // namespace kv

class ImageTarget {
  public:
    // The first drawable picture on the object; none without one (or without an object).
    static kv::Component* Of(kv::GameObject* obj);
    static void SetPicture(kv::Component* image, const std::string& path);
    static void SetTint(kv::Component* image, kv::Color color);
};
