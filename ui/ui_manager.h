#pragma once
// The UI manager as the protocol and the model see it until the UI framework is built: a global service,
// destroyed by a reset, that shows screens by type and the system message box. It keeps the box that is
// showing (its title, message, buttons and callbacks) so the player's answer, or a test, can confirm or
// cancel it. A new box replaces the old one without running the old box's callbacks.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/callback.h"
#include "framework/singleton.h"

namespace Korvane {

// The screens shown by type (those the model opens).
enum class UIType : int32_t { UI_TUTORIAL = 750 };

// The message box's callback types; both take nothing.
struct ConfirmDialog {
    using ConfirmCB = Callback<>;
    using CancelCB = Callback<>;
    static constexpr int HIGH_ORDER = 160;
};

class UIManager : public Singleton<UIManager> {
public:
    static constexpr std::string_view kFullTypeName = "UIManager";
    static constexpr const char* SYSTEM_TIP_TITLE = "Confirm_Title_System_Tip";

    struct SystemMessage {
        std::string title;  // the text of SYSTEM_TIP_TITLE
        std::string message;
        bool isOnlyConfirm = true;
        ConfirmDialog::ConfirmCB confirmCB;
        bool isTimeStop = false;
        ConfirmDialog::CancelCB cancelCB;
        std::string confirmBtnName;  // empty: the default caption
        std::string cancelBtnName;
        bool showBlackImg = false;
        bool showBlurMask = false;
        bool attachToOverlay = false;
        int sortingOrder = ConfirmDialog::HIGH_ORDER;
    };

    UIManager() { set_SingletonType(SingletonType::GlobalInstance); }

    void ShowSystemMessage(std::string message, bool isOnlyConfirm, ConfirmDialog::ConfirmCB cb, bool isTimeStop,
                           ConfirmDialog::CancelCB cancelCB, std::string confirmBtnName, std::string cancelBtnName,
                           bool showBlackImg, bool showBlurMask, bool attachToOverlay);

    // Shows a screen; the stand-in records the order screens were asked for.
    void ShowUI(UIType type) { shownUI_.push_back(type); }
    const std::vector<UIType>& ShownUI() const noexcept { return shownUI_; }

    // The box on screen, if any.
    const std::optional<SystemMessage>& ShownSystemMessage() const noexcept { return shown_; }
    // The player's answer: the box closes, then its callback runs when set and alive. False with no box.
    bool ConfirmSystemMessage();
    bool CancelSystemMessage();

private:
    std::optional<SystemMessage> shown_;
    std::vector<UIType> shownUI_;
};

}  // namespace Korvane
