#pragma once
// The confirm-only system message the hub family's screens show for format errors, refusals and
// successes: one place for the message box's call.

#include <string>

#include "protocol/system_message_box.h"

namespace Korvane {

inline void ShowConfirmOnly(std::string message) {
    SystemMessageBox::Show({.message = std::move(message), .isOnlyConfirm = true, .showBlurMask = true});
}

}  // namespace Korvane
