#pragma once
// Enemy 01, the Walker: the base enemy with its close blow, nothing of its own.
#include "battle/enemy_controller.hpp"

class Enemy01 : public EnemyController {
    KV_COMPONENT(Enemy01)
};
