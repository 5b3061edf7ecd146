#pragma once
// One level of the level catalogue. Lanes and build positions are numbered from 1, waves and
// sequences from 0. The record is a plain value: copying it copies every wave and sequence.
#include <vector>

#include "battle/waves.hpp"

class LevelData {
  public:
    int LevelIndex = 0;  // overwritten at load with the record's position (first = 1)
    int NumberOfLanes = 0;
    int NumberOfPositionsCanBuildUnitInLane = 0;
    int NumberOfUnitsAllowedDead = 0;
    int InitialGold = 0;
    std::vector<Waves> ListWaves;
};
