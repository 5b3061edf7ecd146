#pragma once
// One enemy of a spawn moment: its type and the 1-based lane it walks in.
#include <string>

class EnemyAtSequence {
  public:
    std::string EnemyID;
    int Lane = 0;
};
