/*
 * Drives a row of tabs, where a manager clones one template per tab and each item switches its own
 * selected, locked and icon looks. A page change starts in an item, which passes its index to the
 * manager through the callback bound in AddLabel. The manager lets a listener refuse, moves the
 * selected mark and then reports the change. It finds items by list position, so the index given
 * to AddLabel must equal the tab's place in the list.
 */
#include "ui/ui_label.h"

#include "engine/text/format.h"
#include "engine/ui/templates/template.h"
#include "framework/delegate_extended.h"
#include "ui/table_text.h"

namespace Korvane {

// ---- UILabelItem --------------------------------------------------------------------------------------------

void UILabelItem::SetLabelID(const std::string& id) {
    labelID_ = id;
    if (!id.empty())
        if (engine::SceneObject* hit = hitZoneGo.get()) hit->set_name(id);
}

void UILabelItem::SetIsLock(bool lock) {
    isLock_ = lock;
    if (engine::SceneObject* look = lockBgGo.get()) look->SetActive(lock);
}

// Looks at the whole parent chain, while SetIsOn compares only the group's own flag. A selected
// tab therefore reads as off while a parent is inactive.
bool UILabelItem::IsOn() const {
    const engine::SceneObject* s = selectGroup.get();
    return s && s->activeInHierarchy();
}

void UILabelItem::SetIsOn(bool on) {
    if (engine::SceneObject* s = selectGroup.get(); s && s->activeSelf() != on) s->SetActive(on);
    if (engine::SceneObject* n = normalGroup.get()) n->SetActive(!on);
}

void UILabelItem::SetLabelName(const std::string& name) {
    for (const auto& caption : labelName)
        if (TableText* t = caption.get()) t->SetText(name);
}

void UILabelItem::SetIsRedPoint(bool on) {
    if (engine::ui::Image* dot = redPoint.get()) dot->gameObject()->SetActive(on);
}

void UILabelItem::SetLabelIcon(engine::SpriteAsset* normal, engine::SpriteAsset* select) {
    // Entry 0 is the normal icon and entry 1 the selected one. A null sprite hides its icon
    // object, so no empty image is drawn.
    if (!labelIcon.empty())
        if (engine::ui::Image* icon = labelIcon[0].get()) {
            icon->set_sprite(normal);
            icon->gameObject()->SetActive(normal != nullptr);
        }
    if (labelIcon.size() > 1)
        if (engine::ui::Image* icon = labelIcon[1].get()) {
            icon->set_sprite(select);
            icon->gameObject()->SetActive(select != nullptr);
        }
}

void UILabelItem::OnLabelChange() {
    // A change that arrives during a drag is dropped, not delayed.
    if (IsDraging() || !pageChangeCB_) return;
    pageChangeCB_.Invoke(myIndex_);
}

void UILabelItem::ClearAllIcon() {
    for (const auto& go : {nImgGo, sImgGo, lImgGo})
        if (engine::SceneObject* o = go.get(); o && o->activeSelf()) o->SetActive(false);
    LayOutCaptions(false);
}

void UILabelItem::OnLoadIconFinished(bool isOK) {
    for (const auto& go : {nImgGo, sImgGo, lImgGo})
        if (engine::SceneObject* o = go.get()) o->SetActive(isOK);
    if (isOK) LayOutCaptions(true);
}

// With icons, each group takes its own left padding and its caption is aligned left; without them
// the padding is 0 and the caption centred. Given two groups and the single padding 30, the first
// group gets 30 and the second keeps its value, yet both captions move left.
void UILabelItem::LayOutCaptions(bool withIcons) {
    for (size_t i = 0; i < fixLayoutGruop.size(); ++i) {
        if (auto* group = fixLayoutGruop[i].get(); group && (!withIcons || i < fixIconLayoutPaddingL.size())) {
            // Changed on a copy and set back whole, so the other three sides keep their values.
            engine::ui::RectOffset padding = group->padding();
            padding.left = withIcons ? fixIconLayoutPaddingL[i] : 0;
            group->set_padding(padding);
        }
        if (i < labelName.size())
            if (TableText* caption = labelName[i].get())
                caption->set_alignment(withIcons ? engine::ui::TextAnchor::MiddleLeft
                                                 : engine::ui::TextAnchor::MiddleCenter);
    }
}

// ---- UILabelManager --------------------------------------------------------------------------------------------

void UILabelManager::AddLabel(UIType uiType, int index, const std::string& name, engine::SpriteAsset* iconNormal,
                              engine::SpriteAsset* iconSelect) {
    engine::SceneObject* tmpl = labelGO.get();
    if (!tmpl) return;
    // Tabs whose objects were destroyed may still be listed.
    if (gameObject()->childCount() == 0) labelList_.clear();
    engine::SceneObject* copy = engine::ui::Instantiate(*tmpl, gameObject());
    copy->SetActive(true);
    engine::Transform* t = copy->transform();
    t->set_localScale({1, 1, 1});
    const engine::Vector3 p = t->localPosition();
    t->set_localPosition({p.x, p.y, 0});
    auto* item = copy->GetComponent<UILabelItem>();
    // A template without a UILabelItem gives no tab, and the copy is destroyed so that it does not
    // stay in the row.
    if (!item) {
        engine::Destroy(copy);
        return;
    }
    item->SetUIType(uiType);
    item->SetMyIndex(index);
    item->SetLabelName(name);
    item->SetLabelIcon(iconNormal, iconSelect);
    item->AddPageChangeCB(PageChangeCB::Bind(this, &UILabelManager::OnChangePage));
    if (!iconNormal && !iconSelect) item->ClearAllIcon();
    labelList_.emplace_back(item);
    // The item is already in the list, so numbering starts at 1: a third copy named "Tab" becomes
    // "Tab003".
    copy->set_name(engine::Format("{0}{1:000}", copy->name(), static_cast<int>(labelList_.size())));
}

// Selects without asking or telling the page-change listeners, unlike OnChangePage. An index such
// as -1 turns every tab off.
void UILabelManager::SetDefaultLabel(int index) {
    for (size_t i = 0; i < labelList_.size(); ++i) {
        UILabelItem* item = labelList_[i].get();
        if (!item) continue;
        if (index >= 0 && static_cast<size_t>(index) == i) {
            item->SetIsOn(true);
            item->CheckTutorial(index);
            currentSelect_ = item;
        } else {
            item->SetIsOn(false);
        }
    }
}

void UILabelManager::OnChangePage(int index) {
    UILabelItem* item = GetLabelItem(index);
    if (!item || item == currentSelect_.get()) return;
    // A locked tab skips both the question and the move of the mark, but the click is still
    // reported below, so the listener can respond to it.
    if (!item->IsLock()) {
        if (DelegateExtended::CheckAllValidity(beforePageChangeCB_)) {
            bool allow = true;
            beforePageChangeCB_.Invoke(index, allow);
            // The listener refuses by setting allow to false; the old tab then stays selected and
            // no change is reported.
            if (!allow) return;
        }
        if (UILabelItem* old = currentSelect_.get()) old->SetIsOn(false);
        currentSelect_ = item;
        item->SetIsOn(true);
    }
    if (DelegateExtended::CheckAllValidity(onPageChangeCB_)) onPageChangeCB_.Invoke(index);
}

// Null stands for an index out of range as well as for a tab that has been destroyed, so callers
// need one test.
UILabelItem* UILabelManager::GetLabelItem(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= labelList_.size()) return nullptr;
    return labelList_[static_cast<size_t>(index)].get();
}

void UILabelManager::SetLabelText(int index, const std::string& name) {
    if (UILabelItem* item = GetLabelItem(index)) item->SetLabelName(name);
}

// The entry stays in the list, which keeps later positions equal to their indexes: with tab 1 of
// three removed, index 2 still finds the last one.
void UILabelManager::RemoveItemByIndex(int index) {
    if (UILabelItem* item = GetLabelItem(index)) engine::Destroy(item->gameObject());
}

void UILabelManager::ClearAll(bool) {
    for (const auto& item : labelList_)
        if (item) engine::Destroy(item->gameObject());
    labelList_.clear();
}

void UILabelManager::OnDestroy() { ClearAll(false); }

}  // namespace Korvane
