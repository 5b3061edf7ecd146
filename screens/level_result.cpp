#include "screens/level_result.hpp"

// PLACEHOLDER: bodies are being written; nothing here is final.
int LevelResult::StarRule(int, int) { return 1; }
LevelResult LevelResult::Decide() { return {}; }
void LevelResult::RecordVictoryOrDefeat(LevelResult&) {}
void LevelResult::ApplyExperience() {}
LevelResult LevelResult::Record() { return {}; }
