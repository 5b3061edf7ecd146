#include "battle/unit_select.hpp"

#include "engine/scene/game_object.hpp"

// PLACEHOLDER: bodies are being written; nothing here is final.
KV_REGISTER_TYPE(UnitSelect, kv::Behaviour) {
    t.Method("CheckCanSelect", &UnitSelect::CheckCanSelect)
        .Method("OnTouchIn", &UnitSelect::OnTouchIn)
        .Method("OnTouching", &UnitSelect::OnTouching)
        .Method("OnTouchUp", &UnitSelect::OnTouchUp);
}

void UnitSelect::SetInfo() {}
void UnitSelect::CheckCanSelect() {}
void UnitSelect::OnTouchIn() {}
void UnitSelect::OnTouching() {}
void UnitSelect::OnTouchUp() {}
void UnitSelect::CreateUnit() {}
void UnitSelect::StartCountdown() {}
void UnitSelect::Start() {}
void UnitSelect::OnDestroy() {}
