/*
 * Runs the forum as a stack of web views under a native title bar, with the ranking page as a
 * second tab. A new page waits in loading_ until its load finishes and is then moved to pageMap_,
 * whose last entry is the visible page. Pages ask for navigation through messages that OnMessage
 * dispatches, and the native side answers by running scripts in them. The shared flag isOperating_
 * blocks further navigation while a page loads or slides away, so every path that sets it also
 * needs an end that clears it.
 */
#include "screens/web/forum_ui.h"

#include <algorithm>
#include <functional>

#include "data/text/text_table.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/routine/routine.h"
#include "engine/ui/widgets/style.h"
#include "flow/platform_callbacks.h"
#include "flow/quenmar_platform.h"
#include "flow/user.h"
#include "framework/debug.h"
#include "model/forum/forum_data_system.h"
#include "model/market/stock_item.h"
#include "protocol/network_handler.h"
#include "screens/web/forum_rank_page.h"
#include "screens/web/web_view_ui.h"
#include "ui/share_menu.h"
#include "ui/ui_manager.h"

namespace Korvane {

namespace {

using engine::web::WebTransition;
using engine::web::WebView;

// The slide is shorter than kPopSeconds, so a leaving page has finished moving by the time it is
// destroyed. It is also shorter than kChangeTypeSeconds, so a tag page is fully in place before
// its title and content type change.
constexpr float kSlideSeconds = 0.2f;
constexpr float kPopSeconds = 0.25f;
constexpr float kChangeTypeSeconds = 0.3f;

void SetActive(const engine::Ref<engine::SceneObject>& go, bool on) {
    if (auto* o = go.get()) o->SetActive(on);
}

}  // namespace

// Gives an empty string when the user data has no ID.
std::string ForumUI::PlayerID() const { return User::Instance()->UserData().ID().value_or(""); }

std::string ForumUI::Base() const { return PlatformCallbacks::Instance()->GameServerPath(); }

// The personal address takes the player's ID twice, first as the viewer and then as the person
// shown. ShowUI with parameters puts another person's ID in the second place.
void ForumUI::BuildUrls() {
    const std::string id = PlayerID();
    URL_FORUM = ForumMainUrl(Base(), id);
    URL_SEARCH = ForumSearchUrl(Base(), id);
    URL_PERSONAL = ForumPersonalUrl(Base(), id, id);
    token_ = NetworkHandler::Instance()->Token().value_or("");
}

void ForumUI::Init() {
    uiType = UIType::UI_FORUM;
    BuildUrls();
    if (auto* labels = labelManager.get()) {
        // The label index doubles as the page tag: OnClickLabel casts it straight to WebViewTag,
        // so the order of the labels is tied to the first values of that enum.
        for (int i = 0; i < 2; ++i)
            labels->AddLabel(uiType, i, TextTable::GetText(std::string(UI_FORUM_LABEL) + std::to_string(i)), nullptr,
                             nullptr);
        labels->AddOnPageChangeCB(UILabelManager::PageChangeCB::Bind(this, &ForumUI::OnClickLabel));
        labels->AddBeforePageChangeCB(UILabelManager::BeforePageChangeCB::Bind(this, &ForumUI::CheckCanChange));
    }
    if (auto* rank = pageRank.get()) {
        rank->Init();
        // The click handlers hold a reference that can be tested, so a click after the rank page
        // is gone does nothing.
        engine::Ref<ForumRankPage> r(rank);
        SetClickCB(rank->sortNameBtn.get(), VoidDelegate::Make(this, [r](engine::SceneObject*) {
            if (auto* p = r.get()) p->OnClickSortName();
        }, &ForumRankPage::OnClickSortName));
        if (auto* price = rank->sortPriceBtn.get())
            SetClickCB(price->gameObject(), VoidDelegate::Make(this, [r](engine::SceneObject*) {
                if (auto* p = r.get()) p->OnClickSortPrice();
            }, &ForumRankPage::OnClickSortPrice));
        if (auto* rate = rank->sortRateBtn.get())
            SetClickCB(rate->gameObject(), VoidDelegate::Make(this, [r](engine::SceneObject*) {
                if (auto* p = r.get()) p->OnClickSortRate();
            }, &ForumRankPage::OnClickSortRate));
    }
    if (auto* menu = shareMenu.get()) menu->SetIsShowArrow(false);
    backCB = VoidDelegate::Make(this, [this](engine::SceneObject*) { OnClickBackBtn(); }, &ForumUI::OnClickBackBtn);
    // Needs the addresses from BuildUrls above.
    defaultURL_ = URL_FORUM;
    SetClickCB(btnSearch.get(), VoidDelegate::Make(this, [this](engine::SceneObject*) { OnClickSearch(); },
                                                   &ForumUI::OnClickSearch));
    SetClickCB(btnInfo.get(),
               VoidDelegate::Make(this, [this](engine::SceneObject*) { OnClickInfo(); }, &ForumUI::OnClickInfo));
    SetClickCB(btnPost.get(),
               VoidDelegate::Make(this, [this](engine::SceneObject*) { OnClickPost(); }, &ForumUI::OnClickPost));
    SetClickCB(btnClose.get(),
               VoidDelegate::Make(this, [this](engine::SceneObject*) { OnClickClose(); }, &ForumUI::OnClickClose));
    inited_ = true;
}

// Picks the first page from the parameters and then continues as a plain ShowUI. With null
// parameters or another parameter type the cast gives null, and the screen opens with the state
// that HideUI last reset to the main forum page.
void ForumUI::ShowUI(const ShowUIParamsPtr& params) {
    if (auto* p = dynamic_cast<ForumUIParam*>(params.get())) {
        curPage_ = p->target;
        const std::string id = PlayerID();
        if (p->target == WebViewTag::PERSON)
            defaultURL_ = ForumPersonalUrl(Base(), id, p->paramStr);
        else if (p->target == WebViewTag::NOTIFI_COMMENT)
            defaultURL_ = ForumBoardUrl(Base(), id, p->paramStr);
        else
            defaultURL_ = URL_FORUM;
        closeCB_ = p->closeCB;
    }
    ShowUI();
}

void ForumUI::ShowUI() {
    // The token and the player of this login (a new login makes a new screen, but the token may change).
    BuildUrls();
    if (defaultURL_.empty()) defaultURL_ = URL_FORUM;
    if (auto* labels = labelManager.get()) labels->SetDefaultLabel(static_cast<int>(curPage_));
    UpdatePageTitle(curPage_, "");
    // The first page is loaded like any later one. Both loading indicators switched on below stay
    // until its finish or error handler, or HideUI, removes them.
    LoadSubPageWebView(curPage_, defaultURL_);
    UIBase::ShowUI();
    UIManager::Instance()->ShowLoadingIcon();
    SetActive(loadingGo, true);
}

void ForumUI::HideUI(const HideCallback& callback, UIType type) {
    // Comes first so that no delayed pop, title change or reload runs against the pages destroyed
    // below.
    StopAllCoroutines();
    for (auto it = pageMap_.rbegin(); it != pageMap_.rend(); ++it) DestroyPage(*it);
    for (const ForumPage& p : loading_) DestroyPage(p);
    pageMap_.clear();
    loading_.clear();
    UIManager::Instance()->HideLoadingIcon();
    UIBase::HideUI(callback, type);
    if (auto* rank = pageRank.get()) rank->HidePage();
    // From here on the fields are put back to their starting values, so the next opening without
    // parameters begins at the main page and the old close callback cannot fire.
    curPage_ = WebViewTag::FOURM;
    defaultURL_ = URL_FORUM;
    closeCB_ = {};
    tagServerData_.reset();
}

// Covers a release while pages are still open. After HideUI both lists are empty and the loops do
// nothing.
void ForumUI::MiddleLayerOnDestroy() {
    for (const ForumPage& p : pageMap_) DestroyPage(p);
    for (const ForumPage& p : loading_) DestroyPage(p);
    pageMap_.clear();
    loading_.clear();
    // Released with the screen: at a reset, a logout or when the UI manager frees it.
    ClearTokenCookie();
    UIBase::MiddleLayerOnDestroy();
}

void ForumUI::ClearTokenCookie() {
    // The pages share one cookie store: any backend clears it.
    if (auto backend = engine::web::CreateWebBackend()) backend->ClearCookies();
}

// Drops entries whose view has died before answering, so a non-null result has a live view. Use
// the pointer only until pageMap_ changes; the message handlers call Top again after removing a
// page for that reason.
ForumUI::ForumPage* ForumUI::Top() {
    while (!pageMap_.empty() && !pageMap_.back().view.alive()) pageMap_.pop_back();
    return pageMap_.empty() ? nullptr : &pageMap_.back();
}

void ForumUI::Run(WebView* view, const std::string& script) {
    if (view) view->EvaluateJavaScript(script);
}

// Leaves both lists alone: the caller removes the entry. A view that is already gone is skipped.
void ForumUI::DestroyPage(const ForumPage& page) {
    if (WebView* v = page.view.get()) {
        v->Stop();
        v->Hide();
        engine::Destroy(v->gameObject());
    }
}

// The area comes from the tag's range. With range None, or when the template has no rect for it,
// the view keeps the frame it has.
void ForumUI::FitFrame(WebView* view, WebViewTag type) {
    engine::ui::RectTransform* rect = nullptr;
    switch (TagInfo(type).range) {
        case ForumRange::Center: rect = rangeCenter.get(); break;
        case ForumRange::Up: rect = rangeUp.get(); break;
        case ForumRange::Full: rect = rangeFull.get(); break;
        case ForumRange::None: break;
    }
    if (!rect) return;
    engine::Ref<engine::ui::RectTransform> ref(rect);
    // The frame is computed on request from the rect and not stored once, so it can follow a
    // changed layout. The capture is a reference, as the rect may go away before the view does.
    view->SetReferenceFrame([ref] { return FrameOfRect(ref); });
    view->UpdateFrame();
}

// Creates a view, attaches its handlers and starts the load, but shows nothing yet;
// OnWebViewLoadComplete does that. It marks the forum busy without checking whether it already
// was, so that check belongs to the caller.
void ForumUI::LoadSubPageWebView(WebViewTag type, const std::string& url) {
    isOperating_ = true;
    auto* go = engine::SceneObject::Create("ForumPage_" + std::string(engine::EnumName(type)), gameObject());
    auto* view = go->AddComponent<WebView>();
    ForumPage page{view, type, std::string(TagInfo(type).titleID).empty() ? "" : TextTable::GetText(std::string(TagInfo(type).titleID))};
    view->SetBackButtonEnabled(false);
    if (auto policy = ForumPolicy(Base(), PlatformCallbacks::Instance()->randomPortArray()))
        view->SetNavigationPolicy(*policy);
    else
        Debug::LogError("[ForumUI] the game server is not an https address: the forum pages get no token");
    if (type == WebViewTag::FOURM || type == WebViewTag::TAG) view->SetOpenLinksInExternalBrowser(true);
    // Must precede Load so that the first request already carries the cookie. An empty token sets
    // none.
    if (auto cookie = ForumTokenCookie(Base(), token_); cookie && !token_.empty()) view->SetCookie(*cookie);
    engine::Ref<WebView> ref(view);
    view->OnPageFinished.Set(this, [this, ref](int status, const std::string& u) {
        if (WebView* v = ref.get()) OnWebViewLoadComplete(v, status, u);
    });
    view->OnPageErrorReceived.Set(this, [this, ref](int code, const std::string& msg) {
        if (WebView* v = ref.get()) OnWebViewLoadError(v, code, msg);
    });
    view->OnMessageReceived.Set(this, [this, ref](const engine::web::PageMessage& m) {
        if (WebView* v = ref.get()) OnMessage(v, m);
    });
    // A back key pressed while the web view has the focus arrives here and takes the same path as
    // the title bar's back button.
    view->OnKeyCodeReceived.Set(this, [this](int code) {
        if (code == engine::web::kBackKeyCode) OnClickBackBtn();
    });
    FitFrame(view, type);
    // Entered before Load, because the finish handler treats a view it cannot find in loading_ as
    // a page already on the stack.
    loading_.push_back(page);
    view->Load(url);
}

// Acts on the page that is on top at the moment of the call, blocking its input and running its
// loading script. With an empty stack, as during the first load, it does nothing.
void ForumUI::ToggleServerLoadingIcon(bool on) {
    ForumPage* top = Top();
    if (!top) return;
    top->view->SetUserInteractionEnabled(!on);
    Run(top->view.get(), LoadingScript(on));
}

// Claims the busy state for one navigation and shows it on the current page. After a true result
// the caller has to start a load, whose handlers release the state, or release it itself as the
// NONE message does.
bool ForumUI::Accept() {
    if (isOperating_) return false;
    isOperating_ = true;
    ToggleServerLoadingIcon(true);
    return true;
}

void ForumUI::OnWebViewLoadComplete(WebView* view, int statusCode, const std::string& url) {
    isOperating_ = false;
    // Has to run before the new page is pushed. Accept blocked the page that was on top then, and
    // after the push this call would reach the new page and leave the old one without input.
    ToggleServerLoadingIcon(false);
    auto it = std::find_if(loading_.begin(), loading_.end(), [&](const ForumPage& p) { return p.view.get() == view; });
    if (it == loading_.end()) return;  // a later load of a page on the stack
    // Copied because the erase below destroys the entry.
    ForumPage page = *it;
    loading_.erase(it);
    // Any status other than 200 discards the new page, and the stack stays as it was, with the
    // previous page usable again.
    if (statusCode != 200) {
        Debug::LogError("[ForumUI] the page did not load: " + url);
        Debug::LogError("[ForumUI] status: " + std::to_string(statusCode));
        DestroyPage(page);
        SetActive(loadingGo, false);
        UIManager::Instance()->HideLoadingIcon();
        return;
    }
    UIManager::Instance()->HideLoadingIcon();
    SetActive(loadingGo, false);
    switch (page.forumPageType) {
        case WebViewTag::FOURM: {
            ForumPage* top = Top();
            // A second main page directly on top of the first is discarded and the existing one
            // stays.
            if (!top || top->forumPageType != WebViewTag::FOURM) {
                pageMap_.push_back(page);
                view->Show();
            } else {
                DestroyPage(page);
            }
            break;
        }
        case WebViewTag::TAG:
            pageMap_.push_back(page);
            view->Show(WebTransition::SlideRight, kSlideSeconds);
            // The page was loaded from the general forum address. The stock's name is requested
            // only now, and its answer in OnGetStockInfoCB switches the page to that stock.
            if (tagServerData_)
                QuenmarPlatform::GetSTKJson(tagServerData_->tag_value,
                                            QuenmarPlatform::JsonCallback::Bind(this, &ForumUI::OnGetStockInfoCB));
            break;
        case WebViewTag::SEARCH_TAG:
            pageMap_.push_back(page);
            Run(view, "setType(1)");
            view->Show(WebTransition::SlideRight, kSlideSeconds);
            break;
        default:
            pageMap_.push_back(page);
            view->Show(WebTransition::SlideRight, kSlideSeconds);
            break;
    }
    UpdatePageTitle(page.forumPageType, page.pageTitleText);
}

void ForumUI::OnWebViewLoadError(WebView* view, int code, const std::string& message) {
    auto it = std::find_if(loading_.begin(), loading_.end(), [&](const ForumPage& p) { return p.view.get() == view; });
    // Read before the entry is erased. A view missing from loading_ is a page on the stack, which
    // stays open after the error.
    const std::string type = it != loading_.end() ? std::string(engine::EnumName(it->forumPageType)) : "stacked";
    Debug::LogError("[ForumUI] page load error: " + type + " errorCode: " + std::to_string(code) + " msg: " + message);
    // Like an unsuccessful finish: otherwise the busy state would lock the forum for good.
    isOperating_ = false;
    ToggleServerLoadingIcon(false);
    SetActive(loadingGo, false);
    UIManager::Instance()->HideLoadingIcon();
    if (it != loading_.end()) {
        ForumPage page = *it;
        loading_.erase(it);
        DestroyPage(page);
    }
}

// Removes the top page at once, without the slide and the delay of OnClickBackBtn. The entry is
// copied because pop_back destroys it.
void ForumUI::RemoveTop() {
    ForumPage* top = Top();
    if (!top) return;
    const ForumPage page = *top;
    pageMap_.pop_back();
    DestroyPage(page);
}

// The path of a message names a page tag. A token request is answered for a loading page as well,
// since it comes before the page is on the stack. Every other message counts only when it comes
// from the top page, so a covered page cannot navigate.
void ForumUI::OnMessage(WebView* view, const engine::web::PageMessage& msg) {
    const auto tag = TagFromPath(msg.path);
    if (!tag) {
        Debug::LogWarning("[ForumUI] not a page type: " + msg.path);
        return;
    }
    ForumPage* top = Top();
    const bool fromTop = top && top->view.get() == view;
    const bool fromLoading =
        std::any_of(loading_.begin(), loading_.end(), [&](const ForumPage& p) { return p.view.get() == view; });
    if (*tag == WebViewTag::NEED_TOKEN) {
        // A page asks while it loads: the token goes to that page itself, and only to a forum page.
        if ((fromTop || fromLoading) && !token_.empty()) Run(view, TokenScript(token_));
        return;
    }
    if (!fromTop) {
        Debug::LogWarning("[ForumUI] a message from a page that is not on top was ignored: " + msg.path);
        return;
    }
    switch (*tag) {
        case WebViewTag::ADD_TAG:
            // The search page has done its job and goes first, so that Top then finds the post
            // page below it, which receives the chosen tag.
            if (top->forumPageType == WebViewTag::SEARCH_TAG) RemoveTop();
            if (ForumPage* t = Top(); t && t->forumPageType == WebViewTag::POST) {
                Run(t->view.get(), AddTagScript(msg.Arg("tag"), msg.Arg("tagName")));
                UpdatePageTitle(WebViewTag::POST, t->pageTitleText);
            } else {
                Debug::Log("[ForumUI] ADD_TAG without a post page below");
            }
            return;
        case WebViewTag::SUCCESS:
            if (top->forumPageType != WebViewTag::POST) return;
            OnClickBackBtn();
            // LaterReload acts on whatever page is on top and ignores a post page, so it waits as
            // long as the pop that OnClickBackBtn has scheduled.
            StartCoroutine(engine::After(kPopSeconds, [this] { LaterReload(); }));
            return;
        case WebViewTag::SET_ATT:
            // This is where a comment page really closes: OnClickBackBtn only runs getAtt() in it
            // and leaves it open. The values in the message are handed to the page below so that
            // its entry can be brought up to date.
            if (top->forumPageType == WebViewTag::COMMENT) RemoveTop();
            if (ForumPage* t = Top()) {
                Run(t->view.get(),
                    SetAttScript(msg.Arg("sn"), msg.Arg("like_type"), msg.Arg("fav_type"), msg.Arg("comment_num")));
                UpdatePageTitle(t->forumPageType, t->pageTitleText);
            }
            return;
        case WebViewTag::NONE:
            if (Accept()) {
                isOperating_ = false;
                ToggleServerLoadingIcon(false);
            }
            Debug::Log("[ForumUI] NONE message");
            return;
        case WebViewTag::SEARCH_TAG:
            if (Accept()) LoadSubPageWebView(WebViewTag::SEARCH_TAG, URL_SEARCH);
            return;
        case WebViewTag::TAG:
            if (Accept()) {
                // Stored before the load because the finish handler reads it to request the
                // stock's data.
                tagServerData_ = CompiliedTagServerData(msg.raw, PlayerID());
                LoadSubPageWebView(WebViewTag::TAG, URL_FORUM);
            }
            return;
        default: {
            if (isOperating_) return;
            const auto url = GetFullURLByMessage(Base(), msg, PlayerID());
            if (!url) {
                Debug::LogWarning("[ForumUI] a page message without a plain page link was ignored: " + msg.path);
                return;
            }
            // The busy state is claimed only once the address is known to be usable. Claimed
            // earlier, a refused link would leave the forum blocked with no load to release it.
            if (Accept()) LoadSubPageWebView(*tag, *url);
            return;
        }
    }
}

// Only these three page types are told to reload; on any other the call has no effect.
void ForumUI::LaterReload() {
    ForumPage* top = Top();
    if (!top) return;
    const WebViewTag t = top->forumPageType;
    if (t == WebViewTag::FOURM || t == WebViewTag::TAG || t == WebViewTag::PERSON_SELF) Run(top->view.get(), "reload()");
}

// Finishes opening a tag page once the stock's data has arrived. Without pending tag data the
// answer is dropped.
void ForumUI::OnGetStockInfoCB(const engine::Json& json) {
    if (!tagServerData_) return;
    const StockItem item(json);
    if (item.StockID() != tagServerData_->tag_value) return;  // an answer for another stock
    const std::string name = item.Name();
    StartCoroutine(engine::After(kChangeTypeSeconds, [this, name] {
        // Checked again because the data may have been used up during the wait.
        if (!tagServerData_) return;
        if (ForumPage* top = Top()) {
            // Kept in the stack entry as well, so the name comes back when a page opened above
            // this one is closed.
            top->pageTitleText = name;
            UpdatePageTitle(top->forumPageType, name);
            if (auto script = ChangeTypeScript(*tagServerData_)) Run(top->view.get(), *script);
        }
        tagServerData_.reset();
    }));
}

// Closes the top page with a slide, or the whole screen when no page is left. The busy state lasts
// until the delayed pop, so a second press during the slide is ignored.
void ForumUI::OnClickBackBtn() {
    if (isOperating_) return;
    isOperating_ = true;
    ForumPage* top = Top();
    if (!top) {
        UIBase::OnEscClick();
        return;
    }
    WebView* view = top->view.get();
    view->GoBack();
    view->Stop();
    view->CleanCache();
    if (top->forumPageType == WebViewTag::COMMENT) {
        // Released at once, because no slide follows and the page's SET_ATT message does the
        // closing.
        isOperating_ = false;
        Run(view, "getAtt()");
        return;
    }
    view->Hide(WebTransition::SlideRight, kSlideSeconds);
    engine::Ref<WebView> leaving(view);
    StartCoroutine(engine::After(kPopSeconds, [this, leaving] {
        // Looked up by its view and not taken as the last entry, since the stack may have changed
        // during the wait.
        auto it = std::find_if(pageMap_.begin(), pageMap_.end(), [&](const ForumPage& p) { return p.view == leaving; });
        if (it != pageMap_.end()) {
            const ForumPage page = *it;
            pageMap_.erase(it);
            DestroyPage(page);
        }
        isOperating_ = false;
        if (Top()) {
            // The title update is deferred through another coroutine, so Top is asked again there
            // and an emptied stack is tolerated.
            StartCoroutine(engine::After(0, [this] {
                if (ForumPage* t = Top()) UpdatePageTitle(t->forumPageType, t->pageTitleText);
            }));
        } else if (closeCB_ && closeCB_.AllLive()) {
            // HideUI clears closeCB_. The copy keeps the callback intact even if running it hides
            // this screen.
            const Callback<> cb = closeCB_;
            cb.Invoke();
            OnOnlyCloseUI(nullptr);
        } else {
            UIBase::OnEscClick();
        }
    }));
}

// Accept is not needed here, as LoadSubPageWebView sets the busy state itself. The result is that
// the page below gets no loading indicator.
void ForumUI::OnClickSearch() {
    if (isOperating_) return;
    if (ForumPage* top = Top(); top && top->forumPageType == WebViewTag::FOURM) Run(top->view.get(), "imgClose()");
    LoadSubPageWebView(WebViewTag::SEARCH, URL_SEARCH);
}

void ForumUI::OnClickInfo() {
    if (isOperating_) return;
    if (ForumPage* top = Top(); top && top->forumPageType == WebViewTag::FOURM) Run(top->view.get(), "imgClose()");
    LoadSubPageWebView(WebViewTag::PERSON_SELF, URL_PERSONAL);
}

// The native button only starts the posting script inside the page. The screen moves on when the
// page sends SUCCESS.
void ForumUI::OnClickPost() {
    if (isOperating_) return;
    if (ForumPage* top = Top(); top && top->forumPageType == WebViewTag::POST)
        Run(top->view.get(), "toPost()");
    else
        Debug::Log("[ForumUI] the post button outside the post page");
}

// Only ever withdraws permission and leaves allow untouched otherwise. Returning from the ranking
// tab passes the test because OnClickLabel hides the main page there but keeps it on the stack.
void ForumUI::CheckCanChange(int index, bool& allow) {
    ForumPage* top = Top();
    if (isOperating_ || index == static_cast<int>(curPage_) || !top || top->forumPageType != WebViewTag::FOURM)
        allow = false;
}

// Tab 1 hides the web page and requests the ranking, tab 0 shows the page again without loading
// it. The busy state set for tab 1 lasts until OnRankInfo, so the tab cannot be changed during the
// request.
void ForumUI::OnClickLabel(int index) {
    curPage_ = static_cast<WebViewTag>(index);
    ForumPage* top = Top();
    if (index == 1) {
        if (top) {
            Run(top->view.get(), "imgClose()");
            top->view->Hide();
        }
        SetActive(loadingGo, true);
        isOperating_ = true;
        ForumDataSystem::Instance()->GetRankInfo(Callback<bool>::Bind(this, &ForumUI::OnRankInfo));
    } else if (index == 0) {
        if (top) top->view->Show();
        if (auto* rank = pageRank.get()) {
            // Detached before hiding, to match the registration that OnRankInfo makes at each
            // opening.
            rank->UnregistOnSelectRankItemCB(Callback<const std::string&>::Bind(this, &ForumUI::OnSelectRankStockItemCB));
            rank->HidePage();
        }
    }
    UpdatePageTitle(curPage_, "");
}

// The busy state and the indicator are cleared on failure too; only the list is not shown then.
void ForumUI::OnRankInfo(bool ok) {
    SetActive(loadingGo, false);
    isOperating_ = false;
    if (!ok) return;
    if (auto* rank = pageRank.get()) {
        rank->ShowPage();
        rank->RegistOnSelectRankItemCB(Callback<const std::string&>::Bind(this, &ForumUI::OnSelectRankStockItemCB));
    }
}

// Fills the same data that a TAG message would supply, so a stock picked in the ranking opens
// through the same steps as a tag tapped in a page.
void ForumUI::OnSelectRankStockItemCB(const std::string& stockID) {
    tagServerData_ = WebTagServerData{"1", "1", stockID, PlayerID(), "0"};
    LoadSubPageWebView(WebViewTag::TAG, URL_FORUM);
}

// Sets the title bar and its buttons for a page type. A given title wins, an empty one falls back
// to the type's own text, and if that is missing too the title is blank. Without a share menu the
// buttons are left unchanged as well.
void ForumUI::UpdatePageTitle(WebViewTag type, const std::string& title) {
    ShareMenu* menu = shareMenu.get();
    if (!menu) return;
    const WebViewTagInfo& info = TagInfo(type);
    SetActive(btnClose, info.close);
    SetActive(btnInfo, info.info);
    SetActive(btnPost, info.post);
    SetActive(btnSearch, info.search);
    std::string text = title;
    if (text.empty() && !info.titleID.empty()) text = TextTable::GetText(std::string(info.titleID));
    menu->SetTitleText(text);
    menu->SetIsCanBack(info.back);
}

}  // namespace Korvane
