#include "screens/reward_controller.hpp"

// PLACEHOLDER: bodies are being written; nothing here is final.
int RewardController::GetStarReward(int, int) { return 0; }
int RewardController::GetGemReward(int, int) { return 0; }
