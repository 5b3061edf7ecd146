#pragma once
// Enemy 04, the Brute: the base enemy with its close blow, nothing of its own.
#include "battle/enemy_controller.hpp"

class Enemy04 : public EnemyController {
    KV_COMPONENT(Enemy04)
};
