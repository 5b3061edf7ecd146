/*
 * Compares the object's name on touch and loads the battle scene on a match; other names do
 * nothing.
 */
#include "battle/button_controller.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

KV_REGISTER_TYPE(ButtonController, kv::Behaviour) {
    t.Method("OnTouchIn", &ButtonController::OnTouchIn);
}

void ButtonController::OnTouchIn() {
    if (gameObject()->name() == kGoToLevelName) world().LoadScene(kPlayScene);
}
