#pragma once
// The confirm-only system message the hub family's screens show for format errors, refusals and
// successes: one place for the message box's call.

#include <string>

#include "ui/ui_manager.h"

namespace Korvane {

inline void ShowConfirmOnly(std::string message) {
    if (UIManager* ui = UIManager::Instance())
        ui->ShowSystemMessage(std::move(message), true, {}, false, {}, "", "", false, true, false);
}

}  // namespace Korvane
