#pragma once
// One wave of a level: its sequences, played in order.
#include <vector>

#include "battle/sequences.hpp"

class Waves {
  public:
    std::vector<Sequences> ListSequences;
};
