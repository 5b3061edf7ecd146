#pragma once
// The ending: the screen fades to black, then full-screen panels ("sequences") fade in one after
// another, each moved on by the next button; after the last one the title scene loads, which
// ends this object with its scene. Plays its own music and runs at normal speed whatever the
// battle left the time scale at.
//
// Template "Prefabs/UI/Ending": "BlackPanel" (the black cover, a panel; it also swallows taps
// meant for whatever lies under it), "BlockTouch", "NextSequenceButton" and "Sequences", whose
// children (panels) are shown in child order.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/scene/behaviour.hpp"

namespace kv {
class GameObject;
class Panel;
}  // namespace kv

class EndingController : public kv::Behaviour {
    KV_COMPONENT(EndingController)
  public:
    static constexpr const char* kTemplate = "UI/Ending";
    static constexpr const char* kMusic = "bg_ending";
    static constexpr float kMusicVolume = 0.7f;
    static constexpr const char* kTitleScene = "FirstMenu";
    static constexpr float kBlackFadeTime = 5.0f;
    static constexpr float kSequenceFadeOutTime = 0.5f;
    static constexpr float kSequencePause = 0.6f;
    static constexpr float kSequenceFadeInTime = 2.0f;

    kv::Ref<kv::Panel> blackPanel;
    kv::Ref<kv::GameObject> blockTouch;
    kv::Ref<kv::GameObject> nextButton;
    std::vector<kv::Ref<kv::Panel>> listSequences;
    int currentSequenceIndex = -1;
    bool isCanClickNext = false;

    // Puts the ending over whatever scene is current; null without its template.
    static kv::GameObject* StartEnding();

    void AssignObjects();
    void StartEndingFirst();
    void NextButton_OnClick();
    void ShowSequence();

    void Awake() override;
    void Start() override;
};
