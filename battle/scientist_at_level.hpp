#pragma once
// Where a scientist to protect stands: 1-based level, lane and build position. Set in the level
// catalogue controller's template, not in the catalogue file.
class ScientistAtLevel {
  public:
    int level = 0;
    int lane = 0;
    int positionInLane = 0;
};
