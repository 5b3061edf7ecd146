#pragma once
// Growth of an enemy stat per growth step, in percent. moveSpeed and attackSpeed are never
// assigned and stay 0.
class IncreaseStatsPerLevel {
  public:
    inline static float damage = 3.0f;
    inline static float health = 10.5f;
    inline static float moveSpeed = 0.0f;
    inline static float attackSpeed = 0.0f;
};
