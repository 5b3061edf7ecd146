#pragma once
// One enemy type of the enemy catalogue, fields in catalogue order.
#include <string>

class EnemyData {
  public:
    std::string EnemyID;
    std::string EnemyName;
    float Health = 0.0f;
    float Damage = 0.0f;
    float MoveSpeed = 0.0f;
    float AttackSpeed = 0.0f;
    float Range = 0.0f;
    std::string Ability;
    std::string CoinDrop;  // comma-separated whole numbers
};
