#include "battle/gold_drop.hpp"

#include "engine/scene/game_object.hpp"

// PLACEHOLDER: bodies are being written; nothing here is final.
KV_REGISTER_TYPE(GoldDrop, kv::Behaviour) {}

void GoldDrop::SetMove() {}
void GoldDrop::GotGold() {}
void GoldDrop::Start() {}
void GoldDrop::Update() {}
