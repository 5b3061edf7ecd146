#pragma once
// The one draw order of the game, shared by sprite renderers and widgets, and the order in
// which widget hits are judged (greater is on top):
//   1. camera depth of the camera that draws the object;
//   2. panel depth for a widget (the depth of its nearest panel, 0 without one), or the
//      sorting order of a sprite renderer;
//   3. widget depth (0 for a sprite renderer);
//   4. creation order of the object (newer on top), then of the drawn component.
// A widget wins over a sprite renderer on the same object. An object with neither (a button
// whose picture is a child) takes the panel of its nearest ancestor and the highest widget
// depth among its active descendants, so its collider is judged where its picture is drawn.
//
// The renderer sorts each camera's drawables by For(obj, camera); screenshots are therefore
// deterministic.
#include <compare>
#include <cstdint>

namespace kv {

class Camera;
class GameObject;
class World;

struct SortKey {
    float cameraDepth = 0;
    int panelOrder = 0;
    int widgetDepth = 0;
    uint64_t objectCreation = 0;
    uint64_t componentCreation = 0;

    auto operator<=>(const SortKey&) const = default;
    bool operator==(const SortKey&) const = default;

    // Under `camera` (null: camera depth 0).
    static SortKey For(const GameObject& obj, const Camera* camera);
    // Under the highest-depth active camera that renders the object's layer.
    static SortKey For(const GameObject& obj);
    // That camera, or null.
    static Camera* CameraFor(const GameObject& obj);
};

}  // namespace kv
