/*
 * Ties the field names used in templates to the C++ members of five screens and their rows, so
 * that the members can be filled by name. A single guarded entry point runs the registration,
 * which does the shared UI components first and then each screen beside its row type. Rows that
 * scroll pass through Row for the field they inherit, and screens pass through ScreenFields before
 * their own fields are chained on. The quoted strings are the contract with the templates: a C++
 * member can be renamed freely, but a changed string needs the same change in the template data.
 */
#include "screens/social/social_screen_types.h"

#include "engine/ui/templates/component_registry.h"
#include "screens/event/boss_event_ui.h"
#include "screens/event/vote_profit_ui.h"
#include "screens/mail/mail_ui.h"
#include "screens/notify/notification_ui.h"
#include "screens/rank/rank_ui.h"
#include "ui/share_menu.h"
#include "ui/table_text.h"
#include "ui/ui_component_types.h"
#include "ui/ui_screen_fields.h"
#include "ui/ui_label.h"

namespace Korvane {
namespace {

using engine::ui::ComponentRegistry;
using engine::ui::ComponentType;

// Adds the inherited field and hands the builder back, so the caller can go on chaining T's own
// fields. The member belongs to EventToScroll, so T has to derive from it.
template <class T>
ComponentType<T> Row(ComponentType<T> t) {
    t.Field("dragSpeed", &EventToScroll::dragSpeed);
    return t;
}

void Register() {
    RegisterUIComponentTypes();
    // Registered without Row, so no dragSpeed field is added for this type.
    ComponentRegistry::Register<BossEventItem>("BossEventItem")
        .Field("info", &BossEventItem::info)
        .Field("pf", &BossEventItem::pf)
        .Field("teamMember", &BossEventItem::teamMember)
        .Field("searchBtn", &BossEventItem::searchBtn)
        .Field("voteBtn", &BossEventItem::voteBtn);
    ScreenFields(ComponentRegistry::Register<BossEventUI>("BossEventUI"))
        .Field("backBtn", &BossEventUI::backBtn)
        .Field("scrollRect", &BossEventUI::scrollRect)
        .Field("rules", &BossEventUI::rules)
        .Field("description", &BossEventUI::description)
        .Field("voteTeamTxt", &BossEventUI::voteTeamTxt)
        .Field("winTeamTxt", &BossEventUI::winTeamTxt)
        .Field("countdownTxt", &BossEventUI::countdownTxt)
        .Field("items", &BossEventUI::items);

    // The colour fields here begin with a small letter, while the mail and notification rows use
    // ColorOdd and ColorEvent. The strings have to keep these differences.
    Row(ComponentRegistry::Register<VoteProfitItem>("VoteProfitItem"))
        .Field("imgBg", &VoteProfitItem::imgBg)
        .Field("txProduct", &VoteProfitItem::txProduct)
        .Field("txAmount", &VoteProfitItem::txAmount)
        .Field("txAvgPrice", &VoteProfitItem::txAvgPrice)
        .Field("colorEven", &VoteProfitItem::colorEven)
        .Field("colorOdd", &VoteProfitItem::colorOdd);
    ScreenFields(ComponentRegistry::Register<VoteProfitUI>("VoteProfitUI"))
        .Field("scrollRect", &VoteProfitUI::scrollRect)
        .Field("txLastUpdate", &VoteProfitUI::txLastUpdate)
        .Field("noListGo", &VoteProfitUI::noListGo);

    Row(ComponentRegistry::Register<RankInfoItem>("RankInfoItem"))
        .Field("txName", &RankInfoItem::txName)
        .Field("txRate", &RankInfoItem::txRate)
        .Field("imgItemBg", &RankInfoItem::imgItemBg)
        .Field("itemBgSp", &RankInfoItem::itemBgSp)
        .Field("rankText", &RankInfoItem::rankText);
    ScreenFields(ComponentRegistry::Register<RankUI>("RankUI"))
        .Field("top1", &RankUI::top1)
        .Field("top2", &RankUI::top2)
        .Field("top3", &RankUI::top3)
        .Field("scoreTitle", &RankUI::scoreTitle)
        .Field("labelPageMar", &RankUI::labelPageMar)
        .Field("pageFilterMgr", &RankUI::pageFilterMgr)
        .Field("ruleBtn", &RankUI::ruleBtn)
        .Field("rewardBtn", &RankUI::rewardBtn)
        .Field("btnOK", &RankUI::btnOK)
        .Field("txMyRank", &RankUI::txMyRank)
        .Field("txMyRate", &RankUI::txMyRate)
        .Field("scrollRect", &RankUI::scrollRect)
        .Field("noRankGo", &RankUI::noRankGo)
        .Field("msgPanel", &RankUI::msgPanel)
        .Field("txMsgTitle", &RankUI::txMsgTitle)
        .Field("txMsgContent", &RankUI::txMsgContent)
        .Field("txNextUpdate", &RankUI::txNextUpdate);

    Row(ComponentRegistry::Register<MailItem>("MailItem"))
        .Field("imgBg", &MailItem::imgBg)
        .Field("txInfo", &MailItem::txInfo)
        .Field("txExpTime", &MailItem::txExpTime)
        .Field("receiveBtn", &MailItem::receiveBtn)
        .Field("ColorOdd", &MailItem::ColorOdd)
        .Field("ColorEvent", &MailItem::ColorEvent);
    // Keep the spelling buttomGo in the string, as the template has to use the same one.
    ScreenFields(ComponentRegistry::Register<MailUI>("MailUI"))
        .Field("scrollRect", &MailUI::scrollRect)
        .Field("buttomGo", &MailUI::buttomGo)
        .Field("receiveAllBtn", &MailUI::receiveAllBtn)
        .Field("noMailGo", &MailUI::noMailGo);

    Row(ComponentRegistry::Register<NotificationItem>("NotificationItem"))
        .Field("imgBg", &NotificationItem::imgBg)
        .Field("goIsNew", &NotificationItem::goIsNew)
        .Field("txInfo", &NotificationItem::txInfo)
        .Field("txTime", &NotificationItem::txTime)
        .Field("ColorOdd", &NotificationItem::ColorOdd)
        .Field("ColorEvent", &NotificationItem::ColorEvent);
    ScreenFields(ComponentRegistry::Register<NotificationUI>("NotificationUI"))
        .Field("labelMgr", &NotificationUI::labelMgr)
        .Field("scrollRect", &NotificationUI::scrollRect)
        .Field("noNotificationGo", &NotificationUI::noNotificationGo);
}

}  // namespace

void RegisterSocialScreenTypes() {
    // The language runs a local static's initialiser once, even if two threads arrive together,
    // and later calls skip it. Should Register throw, the static stays uninitialised and the next
    // call tries again. The bool exists only to carry this guarantee.
    static const bool registered = [] {
        Register();
        return true;
    }();
    (void)registered;
}

}  // namespace Korvane
