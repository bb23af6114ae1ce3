#pragma once
// The game's one message box (UI_CONFIREM_DIALOG): a title, a message, a confirm, a cancel and a close
// button above the screens, filled by the UI manager's message-box operations. It can pause the game's
// time while it is open and can sit on the overlay canvas. Each callback kind has two slots, served A
// before B; a box's callbacks go into A when it is empty, else into B.
//
// The buttons act at the end of the frame of the click, and only for the box that was clicked: a box
// replaced in the meantime takes no action from a click meant for the old one. Escape and the close button
// cancel a two-button box; a confirm-only box is dismissed only by its confirm button (or by being
// replaced). Created on first use, kept, and reused for every box.

#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "ui/ui_base.h"
#include "ui/ui_manager.h"

namespace engine::ui {
class Canvas;
class Image;
class TweenVisualManager;
}  // namespace engine::ui

namespace Korvane {

class TableText;

class ConfirmDialog : public UIBase {
public:
    static constexpr int HIGH_ORDER = 160;
    static constexpr int NORMAL_ORDER = 120;
    static constexpr const char* TIME_FLAG = "ConfirmDialog";
    using ConfirmCB = confirm_dialog_types::ConfirmCB;
    using CancelCB = confirm_dialog_types::CancelCB;

    // Set in the template; each part is optional.
    engine::Ref<TableText> TxTittle;
    engine::Ref<TableText> TxMessage;
    engine::Ref<engine::SceneObject> closeBtn;
    engine::Ref<engine::SceneObject> ConfirmBtn;
    engine::Ref<engine::SceneObject> CancelBtn;
    engine::Ref<TableText> ConfirmTxt;
    engine::Ref<TableText> CancelTxt;
    engine::Ref<engine::ui::Image> imgBK;
    engine::Ref<engine::ui::TweenVisualManager> tweenManagerBK;

    void SetDisableConfirm(bool on) noexcept { disableConfirm_ = on; }
    void SetDisableCancel(bool on) noexcept { disableCancel_ = on; }
    void SetIsOnlyConfirm(bool on) noexcept { isOnlyConfirm_ = on; }
    void SetIsOnlyFork(bool on) noexcept { isOnlyFork_ = on; }
    void SetIsTimeStop(bool on) noexcept { isTimeStop_ = on; }
    void SetAttachToOverlay(bool on) noexcept { attachToOverlay_ = on; }
    bool isOnlyConfirm() const noexcept { return isOnlyConfirm_; }
    void SetConfirmText(const std::string& text);
    void SetCancelText(const std::string& text);
    void SetDialogTitle(const std::string& text);
    void ShowMessage(const std::string& msg);
    // Sorting order 160 (true) or 120.
    void SetIsHighOrder(bool high);
    // True paints the background black and stops its tween; false only lets the tween play.
    void ShowBlackImg(bool value);
    void BlurMaskEnable(bool) {}

    void AddConfirmCB(const ConfirmCB& cb);
    void AddCancelCB(const CancelCB& cb);
    void RemoveConfirmCB() { confirmCallbackA_ = confirmCallbackB_ = {}; }
    void RemoveCancelCB() { cancelCallbackA_ = cancelCallbackB_ = {}; }
    const ConfirmCB& confirmCallbackA() const noexcept { return confirmCallbackA_; }
    const ConfirmCB& confirmCallbackB() const noexcept { return confirmCallbackB_; }
    const CancelCB& cancelCallbackA() const noexcept { return cancelCallbackA_; }
    const CancelCB& cancelCallbackB() const noexcept { return cancelCallbackB_; }

    static void EnableButton(engine::SceneObject* button, bool enable);
    void EnableConfrimButton(bool enable) { EnableButton(ConfirmBtn.get(), enable); }
    void EnableCancelButton(bool enable) { EnableButton(CancelBtn.get(), enable); }

    // A new box begins (the UI manager's fill): the number of the box now in the dialog.
    uint64_t BeginBox() noexcept { return ++box_; }
    uint64_t CurrentBox() const noexcept { return box_; }
    // Ends the visible box at once because another replaces it: a two-button box runs its cancel
    // callback once, a confirm-only box drops its callbacks.
    void CloseForReplacement();

    // The three paths, acted on now.
    void ConfirmPath();
    void CancelPath();
    void ClosePath();

    void Init() override;
    void OnEscClick() override;
    void ShowUI() override;
    void HideUI(const HideCallback& callback, UIType type) override;
    const engine::MethodTable* GetMethodTable() const override;

protected:
    void OnOnlyCloseUI(engine::SceneObject* object) override;

private:
    enum class Path { Confirm, Cancel, Close };
    void OnClickConfirm(engine::SceneObject*);
    void OnClickCancel(engine::SceneObject*);
    void OnClickClose(engine::SceneObject*);
    void Defer(Path path);
    static engine::Routine AtEndOfFrame(engine::Ref<ConfirmDialog> dialog, uint64_t box, Path path);
    void EmptyHandler();
    // Runs the live callback of slot A, else of slot B, and empties that pair.
    void RunConfirmSlot();
    void RunCancelSlot();

    engine::Ref<engine::ui::Canvas> orderCanvas_;
    ConfirmCB confirmCallbackA_, confirmCallbackB_;
    CancelCB cancelCallbackA_, cancelCallbackB_;
    bool disableConfirm_ = false, disableCancel_ = false, isOnlyConfirm_ = true, isTimeStop_ = false,
         attachToOverlay_ = false, isOnlyFork_ = false;
    uint64_t box_ = 0;
};

// A plain message line (not a screen); nothing of the game uses it.
class SystemMessageDialog : public engine::Component {
public:
    engine::Ref<TableText> txMessage;
    void ShowMessage(const std::string& msg);
    void HideMessage();
    static engine::Routine LaterShow();
};

}  // namespace Korvane
