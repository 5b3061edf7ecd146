#pragma once
// Enemy 02, the Runner: the base enemy with its close blow, nothing of its own.
#include "battle/enemy_controller.hpp"

class Enemy02 : public EnemyController {
    KV_COMPONENT(Enemy02)
};
