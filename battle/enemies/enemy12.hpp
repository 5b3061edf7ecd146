#pragma once
// Enemy 12, the Plague: spits a poison cloud like the Spitter, from a tougher body.
#include "battle/enemies/enemy09.hpp"

class Enemy12 : public Enemy09 {
    KV_COMPONENT(Enemy12)
};
