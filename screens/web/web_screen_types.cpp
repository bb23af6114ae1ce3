#include "screens/web/web_screen_types.h"

#include "engine/ui/templates/component_registry.h"
#include "screens/web/forum_rank_page.h"
#include "screens/web/forum_ui.h"
#include "screens/web/web_view_ui.h"
#include "ui/share_menu.h"
#include "ui/ui_component_types.h"

namespace Korvane {

namespace {

using engine::ui::ComponentRegistry;
using engine::ui::ComponentType;

template <class T>
ComponentType<T> ScreenBase(ComponentType<T> t) {
    t.Field("shareMenu", &UIBase::shareMenu)
        .Field("isLockEscMode", &UIBase::isLockEscMode)
        .Field("autoRewindEjectionUI", &UIBase::autoRewindEjectionUI)
        .Field("expandToFullScreen", &UIBase::expandToFullScreen)
        .Field("hideGroup", &UIBase::hideGroup)
        .Field("TitleID", &UIBase::TitleID);
    return t;
}

void Register() {
    RegisterUIComponentTypes();
    ComponentRegistry::Register<ForumRankItem>("ForumRankItem")
        .Field("dragSpeed", &EventToScroll::dragSpeed)
        .Field("txName", &ForumRankItem::txName)
        .Field("txPrice", &ForumRankItem::txPrice)
        .Field("txRate", &ForumRankItem::txRate)
        .Field("txRankDiff", &ForumRankItem::txRankDiff)
        .Field("txPriceBg", &ForumRankItem::txPriceBg)
        .Field("imgItemBg", &ForumRankItem::imgItemBg)
        .Field("itemBgSp", &ForumRankItem::itemBgSp)
        .Field("imgRankBg", &ForumRankItem::imgRankBg)
        .Field("rankSp", &ForumRankItem::rankSp)
        .Field("rankText", &ForumRankItem::rankText)
        .Field("colorUp", &ForumRankItem::colorUp)
        .Field("colorDown", &ForumRankItem::colorDown)
        .Field("fillUp", &ForumRankItem::fillUp)
        .Field("fillDown", &ForumRankItem::fillDown)
        .Field("colorStay", &ForumRankItem::colorStay);
    ComponentRegistry::Register<ForumRankPage>("ForumRankPage")
        .Field("scrollRect", &ForumRankPage::scrollRect)
        .Field("sortNameBtn", &ForumRankPage::sortNameBtn)
        .Field("sortPriceBtn", &ForumRankPage::sortPriceBtn)
        .Field("sortRateBtn", &ForumRankPage::sortRateBtn)
        .Field("txPriceOrder", &ForumRankPage::txPriceOrder)
        .Field("txRateOrder", &ForumRankPage::txRateOrder)
        .Field("titleBtnSp", &ForumRankPage::titleBtnSp)
        .Field("noDataGo", &ForumRankPage::noDataGo);
    ScreenBase(ComponentRegistry::Register<ForumUI>("ForumUI"))
        .Field("rangeCenter", &ForumUI::rangeCenter)
        .Field("rangeUp", &ForumUI::rangeUp)
        .Field("rangeFull", &ForumUI::rangeFull)
        .Field("labelManager", &ForumUI::labelManager)
        .Field("pageRank", &ForumUI::pageRank)
        .Field("btnSearch", &ForumUI::btnSearch)
        .Field("btnInfo", &ForumUI::btnInfo)
        .Field("btnPost", &ForumUI::btnPost)
        .Field("btnClose", &ForumUI::btnClose)
        .Field("loadingGo", &ForumUI::loadingGo);
    ScreenBase(ComponentRegistry::Register<WebViewUI>("WebViewUI"))
        .Field("webRange", &WebViewUI::webRange)
        .Field("closeBtn", &WebViewUI::closeBtn)
        .Field("titleText", &WebViewUI::titleText);
    ScreenBase(ComponentRegistry::Register<AnnouncementUI>("AnnouncementUI"))
        .Field("title", &AnnouncementUI::title)
        .Field("closeBtn", &AnnouncementUI::closeBtn)
        .Field("contentGO", &AnnouncementUI::contentGO);
}

}  // namespace

void RegisterWebScreenTypes() {
    static const bool registered = [] {
        Register();
        return true;
    }();
    (void)registered;
}

}  // namespace Korvane
