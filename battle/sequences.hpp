#pragma once
// One spawn moment of a wave: wait `Time` seconds of game time (from the previous sequence of the
// wave, or from the start of the wave for its first), then spawn every listed enemy at once.
#include <vector>

#include "battle/enemy_at_sequence.hpp"

class Sequences {
  public:
    float Time = 0.0f;
    std::vector<EnemyAtSequence> ListEnemyAtSequence;
};
