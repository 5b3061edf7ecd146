#pragma once
// Base of every dialog. The screen controller (UIController::ShowDialog) creates a dialog from
// its template under the dialog layer, calls OnOpen with the opener's arguments, slides and
// fades it in, and closes it again on Close.
//
// Life cycle: created -> AssignObjects, OnAwake; at once OnOpen (still before the first frame);
// first frame -> the opening sound (soundName, else the show/hide sound, when isAutoPlaySound),
// ShowBannerAd, OnStart; every frame OnUpdate; OnShowComplete when the opening move ends;
// Close -> CloseDialog -> destroyed (waits hosted here die with it).
//
// A dialog template carries this behaviour (or a subclass) and a Panel as the first fadable
// component of its root (the stack fades it and changes its depth); a dialog opened or closed
// with Center also carries an Animator with the states "ScaleOpen" and "ScaleClose" on real time.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/scene/behaviour.hpp"

namespace kv {
class GameObject;
class Panel;
}  // namespace kv

class DialogController : public kv::Behaviour {
    KV_COMPONENT(DialogController)
  public:
    enum class ShowDialogType : int { FromLeft = 0, FromTop = 1, FromRight = 2, FromBottom = 3, Center = 4 };
    enum class CloseDialogType : int { ToLeft = 0, ToTop = 1, ToRight = 2, ToBottom = 3, Center = 4 };

    static constexpr float kCloseSpeed = 0.4f;
    static constexpr const char* kShowHideSound = "snd_showHideDialog";
    static constexpr float kShowHideVolume = 0.3f;

    // The opener's default action for the close; set by OnOpen.
    std::function<void()> onCloseComplete;
    bool isAutoPlaySound = true;
    // A dialog-specific opening sound, played at its default volume instead of the show/hide one.
    std::string soundName;
    // Raised once the close has begun: the dialog is on its way out and its buttons do nothing
    // more (a second tap on a buy button during the slide would pay twice).
    bool isClosing = false;
    // Set by content on a plain notice that no lesson is about (the hard-mode alerts): the
    // running lesson steps aside while it is open (HideLessonWhileOpen).
    bool hidesLesson = false;

    // Hooks, in slot order; empty in the base unless said otherwise.
    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void AssignObjects() {}
    virtual void ShowBannerAd() {}
    // Keeps onCloseComplete; subclasses read their arguments, fill their widgets and call this.
    virtual void OnOpen(const std::vector<std::string>& agruments, std::function<void()> onCloseComplete);
    // The show/hide sound, then the screen controller closes this dialog in 0.4 s towards the
    // top and runs onComplete, or the kept onCloseComplete when onComplete is none. Without a
    // screen controller the dialog goes at once and the action still runs. A second call while
    // the dialog closes is ignored.
    virtual void Close(std::function<void()> onComplete = nullptr);
    virtual void OnShowComplete() {}
    // A plain close button: click sound, then Close().
    virtual void CloseButton_OnClick();

    void PlayShowHideSound();
    // A dialog over a paused battle: the running lesson's hints, drawn above every dialog, would
    // cover its buttons. Hidden until this dialog goes, then shown again if that run still goes.
    void HideLessonWhileOpen();

    // The panel the stack fades and orders: the first one on the dialog's root.
    kv::Panel* panel() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    kv::Ref<kv::GameObject> hiddenLesson_;
};
