#pragma once
// One hit of a ray cast. Pointers stay valid until the end of the frame.
#include "engine/core/math.hpp"

namespace kv {

class Collider2D;
class GameObject;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    GameObject* gameObject = nullptr;
    Vec2 point;      // world point where the ray enters (the origin when it starts inside)
    Vec2 normal;     // outward normal of the entered face; -direction when starting inside
    float distance = 0;  // world units along the ray; 0 when the origin is inside
};

}  // namespace kv
