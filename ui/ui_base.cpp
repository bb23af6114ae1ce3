/*
 * Runs a screen from its first wake-up to its release and turns its button clicks into requests to
 * the UI manager. Waking collects the tweens and fade-in images, lets the screen's own Init run
 * and then stretches the listed rects; each later activation replays the fade-in. A hide either
 * completes at once or stores a completion callback and a deadline, which the per-frame update
 * compares with game time. Completion deactivates the object, then tells the caller, then decides
 * whether the screen is released. The manager is fetched anew at each use and tested for null,
 * because it is gone once the application quits.
 */
#include "ui/ui_base.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "data/game_setting_system.h"
#include "engine/core/method_table.h"
#include "engine/core/reset_registry.h"
#include "engine/core/time.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/widgets/input_field.h"
#include "engine/ui/layout/rect_transform.h"
#include "flow/quenmar_platform.h"
#include "flow/stage_manager.h"
#include "framework/debug.h"
#include "framework/delegate_extended.h"
#include "framework/logger.h"
#include "ui/common_func_device.h"
#include "ui/event_trigger_listener.h"
#include "ui/share_menu.h"
#include "ui/tween_animation_manager.h"
#include "ui/ui_manager.h"

namespace Korvane {
namespace {

// A lambda has no equality of its own, so HideUI passes this fixed value along with it when
// building the completion callback.
struct HideCompletionToken {
    int id = 1;
};

// None once the application has begun to quit.
UIManager* Manager() { return UIManager::Instance(); }

}  // namespace

// The list is created on the first call and shared by all screens. The second static runs its
// initialiser once, so the reset that empties the list is registered a single time however often
// this is called. A reference to the list stays valid over a reset, but references to its elements
// do not.
std::vector<SourceUIParamInfo>& UIBase::SourceHistory() {
    static std::vector<SourceUIParamInfo> history;
    static const bool registered = engine::RegisterReset([] { history.clear(); });
    (void)registered;
    return history;
}

// Lets these methods be reached by name. The string "UIFadeInFinish" must stay in step with the
// one OnBtnClickLockEsc passes to CancelInvoke.
const engine::MethodTable* UIBase::GetMethodTable() const {
    using M = engine::MethodTable;
    static const M table(nullptr, {M::Member("UIFadeInFinish", &UIBase::UIFadeInFinish),
                                   M::Member("OnClickBackground", &UIBase::OnClickBackground)});
    return &table;
}

TweenAnimationManager* UIBase::tweenManager() const noexcept { return tweenManager_.get(); }

bool UIBase::GetIsActived() const { return gameObject() && gameObject()->activeInHierarchy(); }

void UIBase::RegisterEjectUICompleteCallback(const Callback<>& cb) {
    ejectUICompleteCallback_ = RemoveThenAdd(ejectUICompleteCallback_, cb);
}

void UIBase::UnregisterEjectUICompleteCallback(const Callback<>& cb) { ejectUICompleteCallback_ -= cb; }

// ---- Life cycle ----------------------------------------------------------------------------------------

void UIBase::MiddleLayerAwake() {
    AutoUnloadBehaviour::MiddleLayerAwake();
    // Fetched before Init, so a screen's override can already use tweenManager().
    tweenManager_ = GetComponent<TweenAnimationManager>();
    if (TweenAnimationManager* tm = tweenManager_.get()) {
        // Fade-in tweens without an Image on their object are left out, so the mask list can be
        // shorter than the tween list.
        if (const auto* fades = tm->GetTweenAnimation(UI_FADE_IN))
            for (const auto& t : *fades)
                if (t)
                    if (auto* image = t->GetComponent<engine::ui::Image>()) uiFadeInMasks_.emplace_back(image);
    }
    // Init runs before the stretching, so rects that a screen adds to expandToFullScreen there are
    // stretched too.
    Init();
    if (!expandToFullScreen.empty()) {
        for (const auto& r : expandToFullScreen) ExpandSingleUIRectTransformToFullScreen(r.get());
    }
    for (auto* caster : gameObject()->GetComponentsInChildren<engine::ui::GraphicRaycaster>(true))
        graphicRaycasters_.emplace_back(caster);
}

void UIBase::MiddleLayerOnEnable() {
    AutoUnloadBehaviour::MiddleLayerOnEnable();
    // Tied to activation and not to ShowUI, so any way of making the screen active again replays
    // the fade-in.
    FadeIn();
}

void UIBase::MiddleLayerUpdate() {
    AutoUnloadBehaviour::MiddleLayerUpdate();
    // A deadline of -1 means no hide is waiting. For a hide begun at 12.0 s the deadline is 12.1
    // s, and the first frame at or after that time runs the callback.
    if (ejectUICompleteTime_ >= 0 && engine::Time::time() >= ejectUICompleteTime_) {
        // Moved out and cleared before the call, since the callback may itself register a new one,
        // for example by starting another hide; clearing afterwards would wipe that out. The
        // deadline is reset in OnEjectUIComplete.
        const Callback<> done = std::move(ejectUICompleteCallback_);
        ejectUICompleteCallback_ = {};
        DelegateExtended::SmartInvoke(done);
    }
}

void UIBase::ExpandSingleUIRectTransformToFullScreen(engine::ui::RectTransform* rect) {
    UIManager* ui = UIManager::CheckHasInstance() ? Manager() : nullptr;
    if (!rect || !ui) return;
    engine::ui::RectTransform* root = engine::ui::RectTransform::Of(ui->UIRoot());
    if (!root) return;
    // Cancels the root's own inset: if the root's offsetMin is (0, 40), a rect at (0, 0) goes to
    // (0, -40). The change is relative, so a second run on the same rect would shift it again.
    rect->set_offsetMin(rect->offsetMin() - root->offsetMin());
    rect->set_offsetMax(rect->offsetMax() - root->offsetMax());
}

void UIBase::FadeIn() {
    if (TweenAnimationManager* tm = tweenManager_.get()) tm->DORestartByID(UI_FADE_IN);
}

// Completing the eject tweens this way does not shorten a running hide, because that waits for a
// point in time and not for the tweens.
void UIBase::SkipTweening(std::string_view id) {
    TweenAnimationManager* tm = tweenManager_.get();
    if (!tm) return;
    if (const auto* list = tm->GetTweenAnimation(id))
        for (const auto& t : *list)
            if (t) t->DOComplete();
}

void UIBase::OnBtnClickLockEsc() {
    // A fade-in finish that is still pending would set the lock back to false, so it is cancelled
    // before the lock is set.
    CancelInvoke("UIFadeInFinish");
    isLockEscMode = true;
}

void UIBase::SetAllInputFieldToMultiLine() {
    for (auto* field : gameObject()->GetComponentsInChildren<engine::ui::InputField>(true))
        field->lineType = engine::ui::InputField::LineType::MultiLineSubmit;
}

// ---- Show and hide ---------------------------------------------------------------------------------------

void UIBase::ShowUI() {
    gameObject()->SetActive(true);
    gameObject()->SetAsLastSibling();
    // This return skips both steps below: a screen kept out of the page history does not get its
    // top bar bound here either.
    if (HasMode(uiMode, UIMode::EXCLUDE_FROM_PAGEHISTORY) || !Manager()) return;
    SetShareTitle();
    Manager()->PushPage(uiType);
}

// Builds the same pair of owner and method at every call, so HideUI can remove what SetShareTitle
// added without the handler being stored.
Callback<ShareMenuLabelItem*> UIBase::MenuHandler() {
    return Callback<ShareMenuLabelItem*>::Bind(this, &UIBase::OnClickShareMenuBtn);
}

void UIBase::SetShareTitle() {
    ShareMenu* menu = shareMenu.get();
    if (!menu || !Manager()) return;
    // If backCB fails the check, the back button keeps whatever was bound to it before.
    if (DelegateExtended::CheckAllValidity(backCB)) SetClickCB(menu->btnBack.get(), backCB);
    // The manager holds this index, so it carries over from one screen to the next and each marks
    // the same entry.
    const int selected = Manager()->LastMenuPageIndex();
    for (size_t i = 0; i < menu->menuButtonList.size(); ++i) {
        ShareMenuLabelItem* item = menu->menuButtonList[i].get();
        if (!item) continue;
        // The position in the list becomes the index, which OnClickShareMenuBtn casts to
        // MenuButtonType. The buttons must therefore stand in the order of that enum.
        item->SetIndex(static_cast<int>(i));
        item->SetIsSelected(static_cast<int>(i) == selected);
        item->AddOnClickCB(MenuHandler());
    }
}

void UIBase::OnClickShareMenuBtn(ShareMenuLabelItem* item) {
    UIManager* ui = Manager();
    if (!item || !ui) return;
    const int last = ui->LastMenuPageIndex();
    // A click on the current entry ends here, so its page is not opened a second time.
    if (last == item->Index()) return;
    // The index comes from the manager and may be negative or lie past the end of this screen's
    // list, hence both range tests.
    if (ShareMenu* menu = shareMenu.get(); menu && last >= 0 && static_cast<size_t>(last) < menu->menuButtonList.size())
        if (ShareMenuLabelItem* old = menu->menuButtonList[static_cast<size_t>(last)].get()) old->SetIsSelected(false);
    // Saved before the switch, since a branch may lead to another screen, whose SetShareTitle
    // reads this index to mark its entry.
    ui->SaveLastMenuPageIndex(item->Index());
    switch (static_cast<ShareMenu::MenuButtonType>(item->Index())) {
        case ShareMenu::MenuButtonType::HOME:
            OnCloseButtonClick(nullptr);
            break;
        case ShareMenu::MenuButtonType::STOCK:
        case ShareMenu::MenuButtonType::SELECT:
            QuenmarPlatform::ShowNativeUI(item->Index());
            break;
        case ShareMenu::MenuButtonType::RANK:
            OnClickMenuRank();
            break;
        case ShareMenu::MenuButtonType::FORUM:
            OnClickMenuForum();
            break;
        case ShareMenu::MenuButtonType::SIMULATE:
            OnClickMenuSimulate();
            break;
        default:
            Debug::Log(fmt::format("[OnClickShareMenuBtn] no page:{}", item->Index()));
            break;
    }
}

void UIBase::HideUI(const HideCallback& callback, UIType type) {
    if (!GetIsActived()) return;
    // Unbound when the hide begins and not when it ends, so menu clicks during the eject tweens no
    // longer reach this screen. SetShareTitle binds the handler again at the next show.
    if (ShareMenu* menu = shareMenu.get())
        for (const auto& item : menu->menuButtonList)
            if (item) item->RemoveOnClickCB(MenuHandler());
    TweenAnimationManager* tm = tweenManager_.get();
    // Without eject tweens the hide completes inside this call, and the caller's callback has run
    // before HideUI returns.
    if (!tm || !tm->GetTweenAnimation(EJECT_UI)) {
        ejectUICompleteCallback_ = {};
        ejectUICompleteTime_ = -1;
        OnEjectUIComplete(callback, type);
        return;
    }
    tm->DORestartByID(EJECT_UI);
    // The wait is fixed and does not follow the tweens' real length. A second hide moves it: with
    // hides at 5.00 s and 5.06 s the deadline goes from 5.10 s to 5.16 s, and only the second
    // hide's callback runs.
    ejectUICompleteTime_ = engine::Time::time() + EJECT_DELAY;
    // A later hide replaces the completion of an earlier one.
    ejectUICompleteCallback_ -= pendingHideCompletion_;
    // Callback and type are captured by value, because the references passed to HideUI may no
    // longer be valid when this runs in a later frame.
    pendingHideCompletion_ = Callback<>::Make(
        this, [this, callback, type] { OnEjectUIComplete(callback, type); }, HideCompletionToken{});
    RegisterEjectUICompleteCallback(pendingHideCompletion_);
}

void UIBase::OnEjectUIComplete(const HideCallback& callback, UIType type) {
    // Reset before the caller's callback runs, so a deadline set by a new hide from within that
    // callback is not overwritten.
    ejectUICompleteTime_ = -1;
    // Puts the ejected elements back where their tweens began, so the next show does not start
    // with them moved away.
    if (TweenAnimationManager* tm = tweenManager_.get(); tm && autoRewindEjectionUI) tm->DORewind(EJECT_UI);
    // Must come before the callback: the GetIsActived test below can then take an active object as
    // a sign that the callback showed the screen again.
    if (gameObject()->activeInHierarchy()) gameObject()->SetActive(false);
    if (callback) DelegateExtended::SmartInvoke(callback, type);
    // A screen that the callback showed again stays: releasing it would destroy a screen on display.
    if (GetIsActived()) return;
    GameSettingSystem* settings = GameSettingSystem::Instance();
    // If there are no game settings, the memory class does not count as high, and only the mode
    // can keep the screen.
    const bool keep =
        HasMode(uiMode, UIMode::KEEP_RESOURCE_AFTER_HIDING) || (settings && settings->RamSize() == SystemRamSize::High);
    // Kept as the last step, since the release may destroy this object and no member may be
    // touched after it.
    if (!keep && Manager()) Manager()->ReleaseUI(uiType);
}

// Hiding remembers just the objects it turned off itself. With A active and B inactive, a hide
// turns A off, and the next show turns A on and leaves B off. A second hide in a row finds nothing
// active and adds nothing to the list.
void UIBase::SetHideGroupVisible(bool visible) {
    if (!visible) {
        for (const auto& go : hideGroup) {
            // Tests the object's own flag, so the group can also be hidden while the screen above
            // it is inactive.
            if (!go || !go->activeSelf()) continue;
            go->SetActive(false);
            hiddenObjectList_.push_back(go);
        }
        return;
    }
    for (const auto& go : hiddenObjectList_)
        if (go) go->SetActive(true);
    hiddenObjectList_.clear();
}

// ---- Back and close ------------------------------------------------------------------------------------

void UIBase::OnEscClick() {
    if (!isLockEscMode) OnPrePageButtonClick(nullptr);
}

void UIBase::OnPrePageButtonClick(engine::SceneObject*) {
    // Asked first, so the message is not formatted while logging is off.
    if (Logger::IsEnabled())
        Logger::Log(Logger::LogType::UI, fmt::format("{} OnPrePageButtonClick", engine::EnumToString(uiType)));
    if (UIManager* ui = Manager()) ui->ShowPreviousUI(uiType);
}

void UIBase::OnCloseButtonClick(engine::SceneObject*) {
    if (Logger::IsEnabled())
        Logger::Log(Logger::LogType::UI, fmt::format("{} OnCloseButtonClick", engine::EnumToString(uiType)));
    if (UIManager* ui = Manager()) ui->ReturnToHub(uiType);
}

void UIBase::OnOnlyCloseUI(engine::SceneObject*, uint32_t) {
    UIManager* ui = Manager();
    if (!ui) return;
    ui->HideUI(uiType);
    // The same mode test as in ShowUI: a page that was not pushed there must not be popped here.
    if (!HasMode(uiMode, UIMode::EXCLUDE_FROM_PAGEHISTORY)) ui->PopPage(uiType);
}

void UIBase::OnClickMenuForum() {
    if (UIManager* ui = Manager()) ui->ReturnToHubAndGoNext(uiType, UIType::UI_FORUM);
}
void UIBase::OnClickMenuSimulate() {
    if (UIManager* ui = Manager()) ui->ReturnToHubAndGoNext(uiType, UIType::UI_SIMULATE);
}
void UIBase::OnClickMenuRank() {
    if (UIManager* ui = Manager()) ui->ReturnToHubAndGoNext(uiType, UIType::UI_RANK);
}

// ---- Pointer bindings ------------------------------------------------------------------------------------

void UIBase::SetClickCB(engine::SceneObject* go, const VoidDelegate& cb, bool multi) {
    // The member pointer picks the listener's event field that receives cb; the setters below
    // differ only in that field and in the callback type. The virtual two-argument forms arrive
    // here with multi set to false.
    EventTriggerListener::Bind(&EventTriggerListener::onClick, go, cb, multi);
}
void UIBase::SetDownCB(engine::SceneObject* go, const VoidDelegate& cb, bool multi) {
    EventTriggerListener::Bind(&EventTriggerListener::onDown, go, cb, multi);
}
void UIBase::SetUpCB(engine::SceneObject* go, const VoidDelegate& cb, bool multi) {
    EventTriggerListener::Bind(&EventTriggerListener::onUp, go, cb, multi);
}
void UIBase::SetPressCB(engine::SceneObject* go, const VoidDelegate& cb, bool multi) {
    EventTriggerListener::Bind(&EventTriggerListener::onPress, go, cb, multi);
}
void UIBase::SetDragCB(engine::SceneObject* go, const EventDataDelegate& cb, bool multi) {
    EventTriggerListener::Bind(&EventTriggerListener::onDrag, go, cb, multi);
}
void UIBase::SetEndDragCB(engine::SceneObject* go, const EventDataDelegate& cb, bool multi) {
    EventTriggerListener::Bind(&EventTriggerListener::onEndDrag, go, cb, multi);
}
void UIBase::SetBeginDragCB(engine::SceneObject* go, const EventDataDelegate& cb, bool multi) {
    EventTriggerListener::Bind(&EventTriggerListener::onBeginDrag, go, cb, multi);
}
void UIBase::SetDropCB(engine::SceneObject* go, const EventDataDelegate& cb, bool multi) {
    EventTriggerListener::Bind(&EventTriggerListener::onDrop, go, cb, multi);
}
void UIBase::SetEnterCB(engine::SceneObject* go, const VoidDelegate& cb, bool multi) {
    EventTriggerListener::Bind(&EventTriggerListener::onEnter, go, cb, multi);
}
void UIBase::SetExitCB(engine::SceneObject* go, const VoidDelegate& cb, bool multi) {
    EventTriggerListener::Bind(&EventTriggerListener::onExit, go, cb, multi);
}

int UIBase::GetCurrentTouchID(engine::SceneObject* go) {
    if (!go) return -1;
    return EventTriggerListener::Get(go)->CurrentTouchId();
}

// ---- Assets ----------------------------------------------------------------------------------------------

void UIBase::GetAllMaterials(std::vector<engine::ui::Material>& materials, const Callback<>&) {
    // Keyed by the texture's address and not its name, so two textures with equal names both get a
    // material. It covers this call only; entries already in the caller's vector are neither
    // cleared nor compared.
    std::set<const engine::Asset*> seen;
    for (engine::ui::Image* image : gameObject()->GetComponentsInChildren<engine::ui::Image>(true)) {
        engine::Asset* texture = image->mainTexture();
        if (!texture) {
            const engine::SceneObject* parent = image->gameObject()->parent();
            Debug::LogWarning(fmt::format("{} mainTexture is null. (Parent = {})", image->gameObject()->name(),
                                          parent ? parent->name() : std::string()));
            continue;
        }
        // The second part of insert's result is false for a texture met before: images using A, B
        // and A yield two materials.
        if (!seen.insert(texture).second) continue;
        engine::ui::Material m;
        m.shader = "UI/Default";
        m.mainTexture = texture;
        m.name = texture->name();
        materials.push_back(std::move(m));
    }
    // Labels draw from their fonts' glyphs, which are no textures of this engine.
}

void UIBase::DisposableAssetsCollect() {
    const UnloadAssetsSettings* settings = unloadAssetsSettings.get();
    if (!settings) return;
    std::vector<engine::Object*> assets;
    for (engine::ui::Image* image : gameObject()->GetComponentsInChildren<engine::ui::Image>(true)) {
        // The material's texture is collected whatever the packing tag says; the tag decides only
        // about the sprite below.
        if (engine::Asset* texture = image->material().mainTexture.get()) assets.push_back(texture);
        engine::SpriteAsset* sprite = image->sprite();
        if (!sprite) continue;
        const std::string tag = CommonFunc::GetPackingTag(image);
        if (tag == CommonFunc::NON_PACKED) continue;
        for (const std::string& wanted : settings->specificPackingTags) {
            // Matches any part of the tag, so "Shop" finds "ui_Shop_2". Empty entries are skipped,
            // because find reports an empty string in every tag and each packed sprite would be
            // taken.
            if (!wanted.empty() && tag.find(wanted) != std::string::npos) {
                assets.push_back(sprite);
                // One match is enough; without the break a sprite would be added once for each
                // matching entry.
                break;
            }
        }
    }
    if (StageManager* stage = StageManager::Instance()) stage->RegisterReleaseAsset(&assets);
}

}  // namespace Korvane
