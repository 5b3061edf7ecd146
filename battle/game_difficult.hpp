#pragma once
// The difficulty a level is played in.
enum class GameDifficult : int { Normal = 0, Hard = 1 };
