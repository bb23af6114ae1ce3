/*
 * Makes the web screens' component types known to the component registry and installs the function
 * through which other screens open the forum. RegisterWebScreenTypes is the single entry point; it
 * runs Register and then sets the opener, both once per process. Register ties each field name to
 * a member, and the opener packs its arguments into a ForumUIParam for the UI manager.
 */
#include "screens/web/web_screen_types.h"

#include "engine/ui/templates/component_registry.h"
#include "screens/social/forum_link.h"
#include "screens/web/forum_rank_page.h"
#include "screens/web/forum_ui.h"
#include "screens/web/web_view_ui.h"
#include "ui/share_menu.h"
#include "ui/ui_component_types.h"
#include "ui/ui_screen_fields.h"
#include "ui/ui_manager.h"

namespace Korvane {

namespace {

using engine::ui::ComponentRegistry;
using engine::ui::ComponentType;

// Each string is the name a field is looked up by and is independent of the C++ member, so
// renaming a member leaves the registered name as it was. A member added to one of these classes
// needs its own Field line to be reachable by name.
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
    // ScreenFields wraps the registration and hands back something the chain continues on; the
    // list components above are registered without it.
    ScreenFields(ComponentRegistry::Register<ForumUI>("ForumUI"))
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
    ScreenFields(ComponentRegistry::Register<WebViewUI>("WebViewUI"))
        .Field("webRange", &WebViewUI::webRange)
        .Field("closeBtn", &WebViewUI::closeBtn)
        .Field("titleText", &WebViewUI::titleText);
    ScreenFields(ComponentRegistry::Register<AnnouncementUI>("AnnouncementUI"))
        .Field("title", &AnnouncementUI::title)
        .Field("closeBtn", &AnnouncementUI::closeBtn)
        .Field("contentGO", &AnnouncementUI::contentGO);
}

}  // namespace

// Calling this again is harmless: a function-local static is initialised once, even with several
// threads, so later calls skip the lambda.
void RegisterWebScreenTypes() {
    static const bool registered = [] {
        Register();
        // The rank and notification screens open the forum on a page through this.
        SetForumOpener([](int32_t target, const std::string& paramStr, const Callback<>& closeCB) {
            // With no UI manager the request is dropped, and closeCB is not called.
            if (!UIManager::CheckHasInstance()) return;
            // Each request gets its own parameter object, which holds its own text and callback,
            // so nothing refers to the caller's arguments after the opener returns.
            auto params = std::make_shared<ForumUIParam>();
            // The number is converted without a range check: 20 becomes COMMENT, while a value
            // that matches no enumerator is kept as it is and gets the empty entry from TagInfo.
            params->target = static_cast<WebViewTag>(target);
            params->paramStr = paramStr;
            params->closeCB = closeCB;
            UIManager::Instance()->ShowUIWithUIParams(UIType::UI_FORUM, params, 0);
        });
        // The value only gives the static something to be initialised with; the work is in the
        // side effects above.
        return true;
    }();
    (void)registered;
}

}  // namespace Korvane
