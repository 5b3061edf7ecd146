#pragma once
// The enemy stats the library compares.
enum class StatsType : int { Health = 0, Damage = 1, MoveSpeed = 2, AttackSpeed = 3, Range = 4 };
