#pragma once
// Screen types and modes. A UIType names one screen; its string value names the screen's template asset
// ("Prefabs/UI/" + value), the screen object and the screen's object pool ("{0}_UI" with the value). The
// numbers have gaps, so code walks the UI manager's tables, never a range of numbers. A screen declares
// its UIMode flags in its Init.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/enum_traits.h"

namespace Korvane {

enum class UIType : int32_t {
    UI_NONE = 0,
    UI_FULL_SCREEN_MASK = 1,
    UI_LOADING = 2,
    UI_CONFIREM_DIALOG = 3,
    UI_SIMPLE_CENTER_TIPS = 4,
    UI_IX_SLIDE_BG = 5,
    UI_SCENE_FADE = 6,
    UI_TIP_SIMPLE_TEXT = 7,
    UI_TIP_DETAIL = 8,
    UI_TIP_TEXT = 9,
    UI_TIP_ELEMENTS = 10,
    UI_WEB_VIEW = 11,
    FAKE_LOADING = 12,
    UI_LOGIN = 30,
    UI_SERVER_LIST = 31,
    UI_CREATE_ROLE = 32,
    UI_EULA = 33,
    UI_HUB = 100,
    UI_TEST = 123,
    UI_FORUM = 200,
    UI_SIMULATE = 300,
    UI_ACCOUNT = 400,
    UI_MALL = 410,
    UI_NOTIFICATION = 420,
    UI_RANK = 500,
    UI_ANNOUNCEMENT = 600,
    UI_SETTING = 700,
    UI_BINDING = 701,
    UI_TUTORIAL = 750,
    UI_RECHARGE = 800,
    UI_CHANGE_ROLE = 850,
    UI_BOSS_EVENT = 860,
    UI_VOTE_PROFIT = 901,
};
ENGINE_ENUM_TABLE(UIType, "UIType", ENGINE_ENUM_MEMBER(UI_NONE, "None"),
                  ENGINE_ENUM_MEMBER(UI_FULL_SCREEN_MASK, "FullScreenMaskUI"),
                  ENGINE_ENUM_MEMBER(UI_LOADING, "LoadingUI"), ENGINE_ENUM_MEMBER(UI_CONFIREM_DIALOG, "ConfirmDialog"),
                  ENGINE_ENUM_MEMBER(UI_SIMPLE_CENTER_TIPS, "SimpleCenterTipsUI"),
                  ENGINE_ENUM_MEMBER(UI_IX_SLIDE_BG, "UIiXSlideBg"), ENGINE_ENUM_MEMBER(UI_SCENE_FADE, "SceneFadeUI"),
                  ENGINE_ENUM_MEMBER(UI_TIP_SIMPLE_TEXT, "TipSimpleTextUI"),
                  ENGINE_ENUM_MEMBER(UI_TIP_DETAIL, "TipDetailUI"), ENGINE_ENUM_MEMBER(UI_TIP_TEXT, "TipTextUI"),
                  ENGINE_ENUM_MEMBER(UI_TIP_ELEMENTS, "TipElementsUI"), ENGINE_ENUM_MEMBER(UI_WEB_VIEW, "WebViewUI"),
                  ENGINE_ENUM_MEMBER(FAKE_LOADING, "FakeLoading"), ENGINE_ENUM_MEMBER(UI_LOGIN, "LoginUI"),
                  ENGINE_ENUM_MEMBER(UI_SERVER_LIST, "ServerListUI"),
                  ENGINE_ENUM_MEMBER(UI_CREATE_ROLE, "CreateRoleUI"), ENGINE_ENUM_MEMBER(UI_EULA, "EULAUI"),
                  ENGINE_ENUM_MEMBER(UI_HUB, "HubUI"), ENGINE_ENUM_MEMBER(UI_TEST, "TestUI"),
                  ENGINE_ENUM_MEMBER(UI_FORUM, "ForumUI"), ENGINE_ENUM_MEMBER(UI_SIMULATE, "SimulateUI"),
                  ENGINE_ENUM_MEMBER(UI_ACCOUNT, "AccountUI"), ENGINE_ENUM_MEMBER(UI_MALL, "MailUI"),
                  ENGINE_ENUM_MEMBER(UI_NOTIFICATION, "NotificationUI"), ENGINE_ENUM_MEMBER(UI_RANK, "RankUI"),
                  ENGINE_ENUM_MEMBER(UI_ANNOUNCEMENT, "AnnouncementUI"), ENGINE_ENUM_MEMBER(UI_SETTING, "SettingUI"),
                  ENGINE_ENUM_MEMBER(UI_BINDING, "BindingUI"), ENGINE_ENUM_MEMBER(UI_TUTORIAL, "TutorialUI"),
                  ENGINE_ENUM_MEMBER(UI_RECHARGE, "RechargeUI"), ENGINE_ENUM_MEMBER(UI_CHANGE_ROLE, "ChangeRoleUI"),
                  ENGINE_ENUM_MEMBER(UI_BOSS_EVENT, "BossEventUI"), ENGINE_ENUM_MEMBER(UI_VOTE_PROFIT, "VoteProfitUI"))

// The template, object and pool name of a screen type; empty for a value that is not a member.
std::string_view UITypeAssetName(UIType type);

// Mode flags; several combine (LoadingUI is ALAWAYS_KEEP | EXCLUDE_FROM_PAGEHISTORY).
enum class UIMode : int32_t {
    NORMAL = 0,
    ALAWAYS_KEEP = 1,
    EXCLUDE_FROM_PAGEHISTORY = 2,
    KEEP_RESOURCE_AFTER_HIDING = 4,
    EXCLUDE_FROM_SHARE_TITLE = 8,
};
ENGINE_ENUM(UIMode, "UIMode", NORMAL, ALAWAYS_KEEP, EXCLUDE_FROM_PAGEHISTORY, KEEP_RESOURCE_AFTER_HIDING,
            EXCLUDE_FROM_SHARE_TITLE)

constexpr UIMode operator|(UIMode a, UIMode b) {
    return static_cast<UIMode>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasMode(UIMode mode, UIMode flag) {
    return (static_cast<int32_t>(mode) & static_cast<int32_t>(flag)) != 0;
}

enum class UIBackgroundMode : int32_t { NONE = 0, NORMAL_BG = 1, SECOND_LEVEL_MASK = 2 };
ENGINE_ENUM(UIBackgroundMode, "UIBackgroundMode", NONE, NORMAL_BG, SECOND_LEVEL_MASK)

enum class UIRootType : int32_t { NORMAL = 0, IPHONE_X = 1 };
ENGINE_ENUM(UIRootType, "UIRootType", NORMAL, IPHONE_X)

}  // namespace Korvane
