/*
 * Starts and ends a card's cool-down display. Exactly one of two routes ends a countdown: the
 * effect's callback, or the card's own delayed method when the effect cannot run.
 */
#include "battle/card_countdown.hpp"

#include "core/effect_controller.hpp"
#include "core/master.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/image_widget.hpp"

void CardCountdown::Start(kv::Behaviour& card, kv::Component* dial, float time, std::function<void()> end) {
    kv::ImageWidget* image = dynamic_cast<kv::ImageWidget*>(dial);
    if (image) image->gameObject()->SetActive(true);
    // Drops a fallback left from an earlier countdown, which would otherwise end the new one too
    // soon.
    card.CancelInvoke("EndCountdown");
    EffectController* effects = Master::Effect.Get();
    if (effects && image) {
        effects->Fill(image, time, 1.0f, 0.0f, std::move(end));
        return;
    }
    if (image) image->SetFillAmount(1.0f);
    // On this route `end` is not used; the card's registered method takes its place.
    card.Invoke("EndCountdown", time);
}

void CardCountdown::Finish(kv::Component* dial) {
    if (!dial) return;
    if (auto* image = dynamic_cast<kv::ImageWidget*>(dial)) image->SetFillAmount(1.0f);
    dial->gameObject()->SetActive(false);
}
