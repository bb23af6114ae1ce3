#pragma once
// The UI manager as the protocol, the model and the game flow see it until the UI framework is built: a
// global service, destroyed by a reset, that shows and hides screens by type and shows the system message
// box. It records the screens asked for (with their open parameters), which are showing and the page
// history, and keeps the box that is showing (its title, message, buttons and callbacks) so the player's
// answer, or a test, can confirm or cancel it. A new box replaces the old one without running the old
// box's callbacks.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_traits.h"
#include "framework/callback.h"
#include "framework/singleton.h"

namespace Korvane {

// The screens shown by type (those the model and the game flow open).
enum class UIType : int32_t {
    UI_LOADING = 2,
    UI_CREATE_ROLE = 32,
    UI_EULA = 33,
    UI_HUB = 100,
    UI_FORUM = 200,
    UI_SIMULATE = 300,
    UI_RANK = 500,
    UI_ANNOUNCEMENT = 600,
    UI_TUTORIAL = 750,
};
ENGINE_ENUM(UIType, "UIType", UI_LOADING, UI_CREATE_ROLE, UI_EULA, UI_HUB, UI_FORUM, UI_SIMULATE, UI_RANK,
            UI_ANNOUNCEMENT, UI_TUTORIAL)

// The base of every screen's open parameters.
class ShowUIParamsBase {
public:
    virtual ~ShowUIParamsBase() = default;
};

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

    // Shows a screen; the stand-in records the order screens were asked for and, but for the loading
    // screen, puts it on the page history.
    void ShowUI(UIType type);
    void ShowUIWithUIParams(UIType type, std::shared_ptr<ShowUIParamsBase> showUIParams, float delayTime);
    void HideUI(UIType type);
    // Every screen but the loading screen closes; the page history is forgotten.
    void CleanAllUI(const Action<>& callback);
    // When the screen is showing: the history is cleared, the screen hidden and the hub shown.
    void ReturnToHub(UIType currentUIType);
    void ReleaseUI(UIType uiType) { HideUI(uiType); }
    void SaveLastMenuPageIndex(int32_t index) noexcept { lastMenuPageIndex_ = index; }
    int32_t LastMenuPageIndex() const noexcept { return lastMenuPageIndex_; }
    std::vector<UIType>& PageHistory() noexcept { return pageHistory_; }

    const std::vector<UIType>& ShownUI() const noexcept { return shownUI_; }
    bool IsShowing(UIType type) const;
    // The open parameters of the type's latest show with parameters.
    std::shared_ptr<ShowUIParamsBase> ShownParams(UIType type) const;

    // The box on screen, if any.
    const std::optional<SystemMessage>& ShownSystemMessage() const noexcept { return shown_; }
    // The player's answer: the box closes, then its callback runs when set and alive. False with no box.
    bool ConfirmSystemMessage();
    bool CancelSystemMessage();

private:
    std::optional<SystemMessage> shown_;
    std::vector<UIType> shownUI_;
    std::vector<UIType> showing_;
    std::vector<UIType> pageHistory_;
    std::vector<std::pair<UIType, std::shared_ptr<ShowUIParamsBase>>> params_;
    int32_t lastMenuPageIndex_ = 0;
};

}  // namespace Korvane
