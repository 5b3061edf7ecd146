/*
 * Gives a scene its screen controller: it finds the UI root, camera and slide anchors, opens and
 * closes dialogs on one shared layer, and starts the door transition. Awake binds these objects
 * and then calls the AssignObject and OnAwake hooks; Start, Update and LateUpdate just forward to
 * hooks. ShowDialog adds a dialog to Dialog::listDialogShowing and slides it in; CloseDialog
 * animates it out and ends in FinishClose, which takes it off the list and destroys it. The layer
 * and the list are held in Dialog, not in the controller, so dead references are pruned before the
 * list is relied on.
 */
#include "screens/ui_controller.hpp"

#include <algorithm>
#include <string>

#include "battle/gameplay_controller.hpp"
#include "core/master.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/panel.hpp"
#include "screens/transition.hpp"

KV_REGISTER_TYPE(UIController, kv::Behaviour) {}

namespace {
// Where the anchors sit in the UI root's frame, for a scene whose anchors are missing.
constexpr std::array<kv::Vec3, 5> kDefaultAnchors = {
    kv::Vec3{-1280, 0, 0}, kv::Vec3{0, 720, 0}, kv::Vec3{1280, 0, 0}, kv::Vec3{0, -720, 0}, kv::Vec3{0, 0, 0}};
// World units per UI unit, used only when neither the UI root nor the dialog layer can convert a
// position: 720 becomes 2 and 1280 about 3.56.
constexpr float kVirtualPixel = 1.0f / 360.0f;
}  // namespace

// Creation ------------------------------------------------------------------------------------

void UIController::Awake() {
    Master::UI.SetIfEmpty(this);

    kv::GameObject* root = world().FindByName(kUIRoot);
    if (!root) kv::Log::WarningOnce("ui-root", "screen controller: no \"UI Root\" in the scene");
    uiRoot = root;
    if (root) {
        if (kv::GameObject* cam = Master::GetChildByName(root, kCamera)) camera = cam->GetComponent<kv::Camera>();
        dialogPanel = Master::GetChildByName(root, kDialogs);
    }
    pf_transition = Master::LoadTemplate(kTransitionTemplate);
    if (!pf_transition)
        kv::Log::WarningOnce("tpl:transition", "screen controller: no template Prefabs/UI/Transition");

    if (root && !Master::GetChildByName(root, kPosUI)) {
        if (kv::GameObject* anchors = Master::LoadTemplate(kPosUITemplate).Instantiate(root, &world()))
            anchors->SetName(kPosUI);
        else
            kv::Log::WarningOnce("tpl:posui", "screen controller: no template Prefabs/PosUI");
    }
    // Runs after the template has had its chance to supply the anchors. One that is still missing
    // stays null, and AnchorPosition then falls back to kDefaultAnchors.
    for (size_t i = 0; i < pos.size(); ++i) pos[i] = root ? Master::GetChildByName(root, kPosNames[i]) : nullptr;

    BindDialogLayer();

    // The hooks come last so that they can already use the UI root, the anchors and the dialog
    // layer.
    AssignObject();
    OnAwake();
}

void UIController::BindDialogLayer() {
    kv::GameObject* layer = world().FindByName(kDialogRoot);
    if (layer && Dialog::root.Get() == layer) return;  // bound by an earlier controller of this scene
    if (!layer) {
        layer = Master::LoadTemplate(kDialogRootTemplate).Instantiate(nullptr, &world());
        if (!layer) {
            kv::Log::WarningOnce("tpl:dialogroot", "screen controller: no template Prefabs/UI/Dialogs/Dialog Root");
            return;
        }
        layer->SetName(kDialogRoot);
        layer->transform().SetPosition({0, 0, 0});
    }
    Dialog::root = layer;
    kv::GameObject* cam = Master::GetChildByName(layer, kCamera);
    Dialog::camera = cam ? cam->GetComponent<kv::Camera>() : nullptr;
    Dialog::blackPanel = Master::GetChildByName(layer, kBlackPanel);
    Dialog::blockTouch = Master::GetChildByName(layer, kBlockTouch);
    if (!Dialog::blackPanel || !Dialog::blockTouch || !Dialog::camera)
        kv::Log::WarningOnce("dialogroot-children",
                             "Prefabs/UI/Dialogs/Dialog Root lacks \"Camera\", \"Blackpanel\" or \"BlockTouch\"");
    PruneDialogs();
    // The layer is inactive while no dialog is open; ShowDialog switches it on and FinishClose
    // switches it off with the last dialog.
    if (Dialog::listDialogShowing.empty()) layer->SetActive(false);
}

void UIController::Start() {
    OnStart();
}

void UIController::Update() {
    OnUpdate();
}

void UIController::LateUpdate() {
    OnLateUpdate();
}

void UIController::OnDestroy() {
    CancelInvoke();
    StopAllWaits();
    PruneDialogs();
}

// The dialog stack ----------------------------------------------------------------------------

const std::vector<kv::Ref<kv::GameObject>>& UIController::DialogsShowing() {
    PruneDialogs();
    return Dialog::listDialogShowing;
}

// A dialog destroyed by other means than FinishClose leaves a dead reference behind. Dropping
// those keeps the tests on empty() and size() in line with the dialogs that still exist.
void UIController::PruneDialogs() {
    auto& list = Dialog::listDialogShowing;
    list.erase(std::remove_if(list.begin(), list.end(), [](const kv::Ref<kv::GameObject>& d) { return !d; }),
               list.end());
}

void UIController::ResetStatics() {
    Dialog::root.Reset();
    Dialog::camera.Reset();
    Dialog::blackPanel.Reset();
    Dialog::blockTouch.Reset();
    Dialog::listDialogShowing.clear();
}

// An index outside the array gives null instead of reading past its end, and AnchorPosition turns
// that into the centre.
kv::GameObject* UIController::Anchor(int index) const {
    if (index < 0 || index >= static_cast<int>(pos.size())) return nullptr;
    return pos[static_cast<size_t>(index)].Get();
}

namespace {
kv::Vec3 AnchorPosition(kv::GameObject* anchor, kv::GameObject* uiRoot, kv::GameObject* dialogRoot, int index) {
    if (anchor) return anchor->transform().position();
    // A slide type outside the five anchors lands at the centre.
    const size_t slot = index >= 0 && index < static_cast<int>(kDefaultAnchors.size()) ? static_cast<size_t>(index) : 4;
    const kv::Vec3 local = kDefaultAnchors[slot];
    // The defaults are local to the UI root, so they have to pass through its transform to become
    // world positions.
    if (uiRoot) return uiRoot->transform().TransformPoint(local);
    if (dialogRoot) return dialogRoot->transform().TransformPoint(local);
    return {local.x * kVirtualPixel, local.y * kVirtualPixel, 0};
}

void SetPanelDepth(kv::GameObject* dialog, int depth) {
    if (!dialog) return;
    if (auto* panel = dialog->GetComponent<kv::Panel>()) panel->SetDepth(depth);
}

void SetActive(const kv::Ref<kv::GameObject>& obj, bool on) {
    if (kv::GameObject* o = obj.Get()) o->SetActive(on);
}
}  // namespace

kv::GameObject* UIController::ShowDialog(std::string_view dialogName, std::vector<std::string> agruments,
                                         std::function<void()> onComplete, std::function<void()> onCloseComplete,
                                         DialogController::ShowDialogType showDialogType, bool isBlockTouch,
                                         float duration, bool isHightlight) {
    PruneDialogs();
    const std::string name(dialogName);
    ObjectTemplate tpl = Master::LoadTemplate(kDialogFolder + name);
    // Binds again if the layer has gone since Awake, or could not be made then.
    if (!Dialog::root) BindDialogLayer();
    kv::GameObject* layer = Dialog::root.Get();
    if (!tpl || !layer) {
        kv::Log::WarningOnce("dialog:" + name, tpl ? "dialog \"" + name + "\": no dialog layer to open it on"
                                                   : "dialog \"" + name + "\": no template Prefabs/UI/Dialogs/" + name);
        // A battle paused for this dialog would stay frozen with nothing on screen to resume it.
        GameplayController* battle = Master::Gameplay.Get();
        // Resumes only when nothing else accounts for the pause: another open dialog, a completed
        // level or a clock that is still running each rule it out.
        if (battle && Dialog::listDialogShowing.empty() && !Master::isLevelComplete &&
            world().time().TimeScale() == 0.0f)
            battle->ResumeGame();
        // A caller that waits for the dialog to close goes on at once; onComplete, which reports
        // the end of the opening, is not called.
        if (onCloseComplete) onCloseComplete();
        return nullptr;
    }

    layer->SetActive(true);
    SetActive(Dialog::blockTouch, isBlockTouch);
    SetActive(Dialog::blackPanel, isHightlight);

    int depth = kDepthUnderTop;
    for (auto& open : Dialog::listDialogShowing) SetPanelDepth(open.Get(), depth--);

    kv::GameObject* dialog = tpl.Instantiate(layer, &world());
    if (!dialog) {
        if (Dialog::listDialogShowing.empty()) layer->SetActive(false);
        if (onCloseComplete) onCloseComplete();
        return nullptr;
    }
    auto* controller = dialog->GetComponent<DialogController>();
    // onCloseComplete is handed to the dialog's controller here. CloseDialog takes a separate
    // onComplete of its own and knows nothing of this one.
    if (controller) controller->OnOpen(agruments, onCloseComplete);
    else kv::Log::WarningOnce("dialog-behaviour:" + name, "dialog \"" + name + "\" has no DialogController");

    if (auto* panel = dialog->GetComponent<kv::Panel>()) panel->SetAlpha(0.0f);
    kv::Tweens::Fade(dialog, 1.0f, duration).SetRealTime();
    // Listed before the slide ends, so a dialog that is still opening already counts as open.
    Dialog::listDialogShowing.emplace_back(dialog);

    // The enum value doubles as the index of the anchor to start from. Value 0 in a scene without
    // that anchor starts at (-1280, 0) in the UI root's frame and slides to the centre.
    const int from = static_cast<int>(showDialogType);
    dialog->transform().SetPosition(AnchorPosition(Anchor(from), uiRoot.Get(), layer, from));
    if (showDialogType == DialogController::ShowDialogType::Center)
        if (auto* animator = dialog->GetComponent<kv::Animator>()) animator->Play("ScaleOpen");

    // The Ref lets the callback notice a controller that has gone. done is checked separately, so
    // it also runs for a dialog that has no DialogController.
    kv::Ref<DialogController> shown(controller);
    kv::Tweens::Move(dialog, AnchorPosition(Anchor(kPosCenter), uiRoot.Get(), layer, kPosCenter), duration)
        .SetRealTime()
        .OnComplete([shown, done = std::move(onComplete)] {
            if (DialogController* c = shown.Get()) c->OnShowComplete();
            if (done) done();
        });
    return dialog;
}

void UIController::CloseDialog(kv::GameObject* dialog, float speed, std::function<void()> onComplete,
                               DialogController::CloseDialogType closeDialogType) {
    // Nothing is left to animate, but the callback still runs so that the caller's next step isn't
    // lost.
    if (!dialog || dialog->IsDestroyed()) {
        if (onComplete) onComplete();
        return;
    }
    kv::Ref<kv::GameObject> ref(dialog);
    if (auto* controller = dialog->GetComponent<DialogController>()) controller->isClosing = true;
    // Center ignores speed: the close takes kScaleCloseTime, whether or not the dialog has an
    // animator to play the clip.
    if (closeDialogType == DialogController::CloseDialogType::Center) {
        if (auto* animator = dialog->GetComponent<kv::Animator>()) animator->Play("ScaleClose");
        // Hosted by the dialog: a dialog destroyed meanwhile has nothing left to finish.
        if (auto* controller = dialog->GetComponent<DialogController>())
            controller->WaitAndDo(kScaleCloseTime, [ref, done = std::move(onComplete)] { FinishClose(ref, done); },
                                  true);
        else
            Master::WaitForRealSeconds(kScaleCloseTime, [ref, done = std::move(onComplete)] { FinishClose(ref, done); },
                                       this);
        return;
    }
    // Set to full first, so a dialog closed in the middle of its fade-in fades out from 1. Despite
    // its name, speed is passed as the tween's duration, so a larger value closes more slowly.
    if (auto* panel = dialog->GetComponent<kv::Panel>()) panel->SetAlpha(1.0f);
    kv::Tweens::Fade(dialog, 0.0f, speed).SetRealTime();
    const int to = static_cast<int>(closeDialogType);
    kv::Tweens::Move(dialog, AnchorPosition(Anchor(to), uiRoot.Get(), Dialog::root.Get(), to), speed)
        .SetRealTime()
        .OnComplete([ref, done = std::move(onComplete)] { FinishClose(ref, done); });
}

void UIController::FinishClose(kv::Ref<kv::GameObject> dialog, std::function<void()> onComplete) {
    kv::GameObject* d = dialog.Get();
    // A dialog that vanished during the animation ends here: onComplete isn't called and the layer
    // is left as it is.
    if (!d) return;
    PruneDialogs();
    auto& list = Dialog::listDialogShowing;
    // The closing dialog is still in the list, so a size of 1 means no other is open. With two
    // open, size - 2 is 0, the one that remains.
    if (list.size() > 1) {
        SetPanelDepth(list[list.size() - 2].Get(), kDepthTop);
    } else {
        // Switched off before onComplete runs: if that callback opens another dialog, ShowDialog
        // switches the layer on again and it stays on.
        SetActive(Dialog::root, false);
        SetActive(Dialog::blockTouch, false);
        SetActive(Dialog::blackPanel, false);
    }
    if (onComplete) onComplete();
    // Searched only after the callback, which may have added or removed entries and so made an
    // earlier iterator invalid. The dialog is fetched again through its Ref below for the same
    // reason, as the callback may have destroyed it.
    auto it = std::find(list.begin(), list.end(), dialog);
    if (it != list.end()) list.erase(it);
    if (kv::GameObject* still = dialog.Get()) still->world().Destroy(still);
}

// The door transition -------------------------------------------------------------------------

void UIController::Transition(std::function<void()> onHalfComplete, std::function<void()> onComplete, float time,
                              float delay) {
    // Inside this class the name Transition means this method, so the component type needs the
    // leading :: below.
    kv::GameObject* obj = pf_transition ? pf_transition.Instantiate(nullptr, &world()) : nullptr;
    ::Transition* doors = obj ? obj->GetComponent<::Transition>() : nullptr;
    if (!doors) {
        kv::Log::WarningOnce("transition-behaviour", "Prefabs/UI/Transition: no door transition to run");
        if (obj) world().Destroy(obj);
        // Without doors both actions run at once and in their usual order, so the scene change
        // they carry out still happens, only uncovered.
        if (onHalfComplete) onHalfComplete();
        if (onComplete) onComplete();
        return;
    }
    obj->transform().SetPosition({0, 0, 0});
    doors->Play(std::move(onHalfComplete), std::move(onComplete), time, delay);
}
