#pragma once
// The message box waiting for the dialog and the one the dialog shows. A box is staged until the dialog
// is loaded, then fills it; a box replaced while visible is closed at once (a two-button box runs its
// cancel callback once, a confirm-only box drops its callbacks), and an answer acts only for the box
// that was clicked.

#include <cstdint>
#include <optional>
#include <string>

#include "framework/callback.h"

namespace Korvane {

class ConfirmDialog;

// The message box's callback types; both take nothing.
namespace confirm_dialog_types {
using ConfirmCB = Callback<>;
using CancelCB = Callback<>;
}  // namespace confirm_dialog_types

// The box in the dialog, as it was asked for.
struct SystemMessage {
    std::string title;
    std::string message;
    bool isOnlyConfirm = true;
    confirm_dialog_types::ConfirmCB confirmCB;
    bool isTimeStop = false;
    confirm_dialog_types::CancelCB cancelCB;
    std::string confirmBtnName;  // empty: the default caption
    std::string cancelBtnName;
    bool showBlackImg = false;
    bool showBlurMask = false;
    bool attachToOverlay = false;
    int sortingOrder = 160;
};

class MessageBoxQueue {
public:
    struct Request {
        SystemMessage box;
        bool disableConfirm = false;
        bool disableCancel = false;
        bool isOnlyFork = false;
    };

    // The latest request wins over one still waiting for the dialog.
    void Stage(Request request) { staged_ = std::move(request); }
    // Ends the box on display and fills the dialog with the staged one: false when nothing was staged.
    bool Fill(ConfirmDialog& dialog);
    const std::optional<SystemMessage>& shown() const noexcept { return shown_; }
    // The dialog reports the end of a box.
    void Closed(uint64_t box) {
        if (box == shownBox_) shown_.reset();
    }
    void ForgetShown() noexcept { shown_.reset(); }

private:
    std::optional<Request> staged_;
    std::optional<SystemMessage> shown_;
    uint64_t shownBox_ = 0;
};

}  // namespace Korvane
