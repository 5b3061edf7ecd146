#pragma once
// The screen controller of a scene: binds "UI Root", its camera, its "Dialogs" child and the
// five screen anchors, owns the shared dialog layer, opens dialogs by name from the templates
// "Prefabs/UI/Dialogs/<name>" with a slide and fade on real time, keeps the stack of open
// dialogs, closes them again, and runs the door transition that covers every scene change.
// Registered in Master::UI.
//
// Subclasses (the battle HUD, the menu hub, the title screen) register with
// KV_REGISTER_TYPE(Sub, UIController) and override the hooks OnAwake, OnStart, OnUpdate,
// OnLateUpdate and AssignObject instead of the engine hooks. Awake binds everything, then calls
// AssignObject and OnAwake; Start calls OnStart; Update and LateUpdate call OnUpdate and
// OnLateUpdate.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/object_template.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/behaviour.hpp"
#include "screens/dialogs/dialog_controller.hpp"

namespace kv {
class Camera;
class GameObject;
}  // namespace kv

class UIController : public kv::Behaviour {
    KV_COMPONENT(UIController)
  public:
    static constexpr const char* kUIRoot = "UI Root";
    static constexpr const char* kCamera = "Camera";
    static constexpr const char* kDialogs = "Dialogs";
    static constexpr const char* kPosUI = "PosUI";
    static constexpr const char* kPosUITemplate = "PosUI";
    static constexpr const char* kTransitionTemplate = "UI/Transition";
    static constexpr const char* kDialogRoot = "Dialog Root";
    static constexpr const char* kDialogRootTemplate = "UI/Dialogs/Dialog Root";
    static constexpr const char* kDialogFolder = "UI/Dialogs/";
    static constexpr const char* kBlackPanel = "Blackpanel";
    static constexpr const char* kBlockTouch = "BlockTouch";
    static constexpr std::array<const char*, 5> kPosNames = {"Pos_Left", "Pos_Top", "Pos_Right", "Pos_Bottom",
                                                             "Pos_Center"};
    static constexpr int kPosCenter = 4;
    // Depths of the stack: dialogs under a new one count down from 48; the one that becomes the
    // top after a close gets 100.
    static constexpr int kDepthUnderTop = 48;
    static constexpr int kDepthTop = 100;
    // How long a Center close waits for its "ScaleClose" state.
    static constexpr float kScaleCloseTime = 0.35f;
    static constexpr float kTransitionTime = 0.6f;
    static constexpr float kTransitionDelay = 0.2f;

    // The dialog layer: one per scene, shared by every screen controller.
    struct Dialog {
        inline static kv::Ref<kv::GameObject> root;
        inline static kv::Ref<kv::Camera> camera;
        inline static kv::Ref<kv::GameObject> blackPanel;
        inline static kv::Ref<kv::GameObject> blockTouch;
        // Oldest first. Entries of dialogs destroyed with their scene read empty and are dropped
        // whenever the list is used.
        inline static std::vector<kv::Ref<kv::GameObject>> listDialogShowing;

        struct ListDialogs {
            static constexpr const char* FillEnergyDialog = "FillEnergyDialog";
            static constexpr const char* FreeRewardDialog = "FreeRewardDialog";
            static constexpr const char* GotRewardDialog = "GotRewardDialog";
            static constexpr const char* LevelCompleteDialog = "LevelCompleteDialog";
            static constexpr const char* NewUnitUnlockDialog = "NewUnitUnlockDialog";
            static constexpr const char* NewSkillUnlockDialog = "NewSkillUnlockDialog";
            static constexpr const char* PauseGame = "PauseGame";
            static constexpr const char* RatingDialog = "RatingDialog";
            static constexpr const char* EnemyInfoDialog = "EnemyInfoDialog";
            static constexpr const char* ExitGameDialog = "ExitGameDialog";
        };
    };

    kv::Ref<kv::GameObject> uiRoot;
    kv::Ref<kv::Camera> camera;
    ObjectTemplate pf_transition;
    kv::Ref<kv::GameObject> dialogPanel;
    // "Pos_Left", "Pos_Top", "Pos_Right", "Pos_Bottom", "Pos_Center".
    std::array<kv::Ref<kv::GameObject>, 5> pos;

    // Hooks for subclasses, in slot order; empty here.
    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void AssignObject() {}

    // Opens "Prefabs/UI/Dialogs/" + dialogName under the dialog layer and returns it. The dialog
    // gets OnOpen(agruments, onCloseComplete), fades from 0 to 1 and moves from its start anchor
    // to the centre over `duration` seconds of real time; then OnShowComplete and onComplete.
    // A name without a template is a warning and opens nothing (null): the layer is left as it
    // was, a battle paused for the dialog resumes, and onCloseComplete runs so a chain goes on.
    kv::GameObject* ShowDialog(std::string_view dialogName, std::vector<std::string> agruments = {},
                               std::function<void()> onComplete = nullptr,
                               std::function<void()> onCloseComplete = nullptr,
                               DialogController::ShowDialogType showDialogType = DialogController::ShowDialogType::FromTop,
                               bool isBlockTouch = true, float duration = 0.4f, bool isHightlight = true);
    // Closes `dialog` (the newest one) in `speed` seconds of real time, then runs onComplete,
    // takes it off the stack and destroys it.
    void CloseDialog(kv::GameObject* dialog, float speed, std::function<void()> onComplete,
                     DialogController::CloseDialogType closeDialogType);
    // The door transition: onHalfComplete runs when the doors are closed (load the next scene
    // there), onComplete when they are open again. Without its template both run at once.
    virtual void Transition(std::function<void()> onHalfComplete, std::function<void()> onComplete,
                            float time = kTransitionTime, float delay = kTransitionDelay);

    // Open dialogs, oldest first (dead entries dropped).
    static const std::vector<kv::Ref<kv::GameObject>>& DialogsShowing();
    // Back to the state of a fresh process (test harness).
    static void ResetStatics();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void BindDialogLayer();
    static void PruneDialogs();
    static void FinishClose(kv::Ref<kv::GameObject> dialog, std::function<void()> onComplete);
    kv::GameObject* Anchor(int index) const;
};
