/*
 * Moves UI objects under a shared overlay canvas and later puts them back where they came from.
 * AttachToOverlayCanvas remembers an object's pose and sibling index, while OverlayCanvas records
 * its original parent and orders the attached children by priority. Attach goes through AddChild
 * and Detach through RemoveChild, so both records change together. With autoAttach, enabling
 * attaches at once, and disabling starts a routine that returns children by UI type one frame
 * later.
 */
#include "ui/overlay_canvas.h"

#include <algorithm>

#include "engine/ui/canvas/canvas.h"
#include "engine/ui/layout/rect_transform.h"
#include "ui/ui_manager.h"

namespace Korvane {

// ---- OverlayCanvas ------------------------------------------------------------------------------------

void OverlayCanvas::AddChild(engine::SceneObject* object) {
    if (!object) return;
    const engine::Ref<engine::SceneObject> ref(object);
    const bool recorded = std::any_of(origParentDict_.begin(), origParentDict_.end(),
                                      [&](const auto& entry) { return entry.first == ref; });
    // Only the first add records the parent; a second one would record the overlay itself and lose
    // the way back.
    if (!recorded) origParentDict_.emplace_back(ref, engine::Ref<engine::SceneObject>(object->parent()));
    object->SetParent(gameObject(), true);
    if (auto* attach = object->GetComponent<AttachToOverlayCanvas>()) {
        attachList_.emplace_back(attach);
        // Dead references go before the sort, because the comparison and the loop below
        // dereference each entry.
        std::erase_if(attachList_, [](const auto& a) { return !a.alive(); });
        // Highest priority first, so the lowest ends last and is drawn above the others.
        std::stable_sort(attachList_.begin(), attachList_.end(),
                         [](const auto& a, const auto& b) { return a->priority > b->priority; });
        // Moving each to the end in turn gives the siblings the list's order: priorities 5, 1, 3
        // are sorted to 5, 3, 1, and 1 ends last. Equal priorities keep their order in the list.
        // Children without the component stay before all of these.
        for (const auto& a : attachList_) a->gameObject()->SetAsLastSibling();
    }
    dirtyChildren_ = true;
}

void OverlayCanvas::RemoveChild(engine::SceneObject* object) {
    if (!object) return;
    const engine::Ref<engine::SceneObject> ref(object);
    auto it = std::find_if(origParentDict_.begin(), origParentDict_.end(),
                           [&](const auto& entry) { return entry.first == ref; });
    // An object that was never recorded keeps its present parent.
    if (it != origParentDict_.end()) {
        object->SetParent(it->second.get(), true);
        origParentDict_.erase(it);
        if (auto* attach = object->GetComponent<AttachToOverlayCanvas>())
            std::erase(attachList_, engine::Ref<AttachToOverlayCanvas>(attach));
    }
    dirtyChildren_ = true;
}

void OverlayCanvas::ReturnChildToUI(UIType uiType) {
    // Collected first because Detach reaches RemoveChild, which erases from origParentDict_ and
    // would break a loop running over it.
    std::vector<engine::Ref<AttachToOverlayCanvas>> collected;
    for (const auto& [object, parent] : origParentDict_) {
        if (!object) continue;
        auto* attach = object->GetComponent<AttachToOverlayCanvas>();
        // UI_NONE matches every type.
        if (attach && (uiType == UIType::UI_NONE || attach->uiType == uiType)) collected.emplace_back(attach);
    }
    for (const auto& attach : collected) {
        if (!attach) continue;
        attach->Detach();
        std::erase(attachList_, attach);
    }
    dirtyChildren_ = true;
}

// Rebuilds the list only after a change made through this class. It has one entry per child in
// sibling order, and the entry is empty for a child without the component. The returned reference
// is to the cache itself, so a later call may change its contents.
const std::vector<engine::Ref<AttachToOverlayCanvas>>& OverlayCanvas::GetChildren() {
    if (dirtyChildren_) {
        children_.clear();
        for (size_t i = 0; i < gameObject()->childCount(); ++i)
            children_.emplace_back(gameObject()->GetChild(i)->GetComponent<AttachToOverlayCanvas>());
        dirtyChildren_ = false;
    }
    return children_;
}

// ---- AttachToOverlayCanvas --------------------------------------------------------------------------------

void AttachToOverlayCanvas::Init() {
    // The pose is captured once, on the first call. Attach and Detach both call this before moving
    // anything, so the stored values belong to the original parent.
    if (isInited_) return;
    isInited_ = true;
    if (!(overlayCanvas_ && OverlayCanvas::CheckHasInstance())) overlayCanvas_ = OverlayCanvas::Instance();
    // An overlay object without a canvas draws nothing above the screens, so nothing moves there.
    if (overlayCanvas_ && !overlayCanvas_->GetComponent<engine::ui::Canvas>()) overlayCanvas_.reset();
    rectTransform_ = engine::ui::RectTransform::Of(gameObject());
    if (engine::ui::RectTransform* rt = rectTransform_.get()) {
        originalPosition_ = rt->localPosition();
        originalRotation_ = rt->localRotation();
        originalScale_ = rt->localScale();
        originalAnchoredPosition_ = rt->anchoredPosition();
        originalSizeDelta_ = rt->sizeDelta();
    }
}

void AttachToOverlayCanvas::Attach(bool ignoreInactive) {
    Init();
    OverlayCanvas* canvas = overlayCanvas_.get();
    // The object's own flag: a dialog attaches its parts while it is itself still hidden.
    if (!canvas || isAttached_ || (ignoreInactive && !gameObject()->activeSelf())) return;
    if (!isSizeDeltaObtained_ && UIManager::CheckHasInstance()) {
        if (engine::SceneObject* root = UIManager::Instance() ? UIManager::Instance()->UIRoot() : nullptr) {
            if (auto* rootRect = engine::ui::RectTransform::Of(root)) {
                // Half the root's height downwards: a height of 1080 gives (0, -540). Without a
                // root the flag stays false and the next Attach tries again.
                anchoredPositionOffset_ = {0, -0.5f * rootRect->sizeDelta().y};
                isSizeDeltaObtained_ = true;
            }
        }
    }
    // Must be read before AddChild changes the parent, as the index counts among the old siblings.
    originalSiblingIndex_ = gameObject()->GetSiblingIndex();
    canvas->AddChild(gameObject());
    // Gives the object the same local pose under the new parent; the offset is added afterwards
    // because this call would overwrite it.
    RevertPosition();
    if (applyAnchorPositionOffset && rectTransform_)
        rectTransform_->set_anchoredPosition(rectTransform_->anchoredPosition() + anchoredPositionOffset_);
    isAttached_ = true;
}

void AttachToOverlayCanvas::Detach() {
    Init();
    OverlayCanvas* canvas = overlayCanvas_.get();
    if (!canvas || !isAttached_) return;
    canvas->RemoveChild(gameObject());
    RevertPosition();
    // Only meaningful once RemoveChild has restored the parent.
    gameObject()->SetSiblingIndex(originalSiblingIndex_);
    isAttached_ = false;
}

void AttachToOverlayCanvas::RevertPosition() {
    engine::ui::RectTransform* rt = rectTransform_.get();
    if (!rt) return;
    rt->set_localRotation(originalRotation_);
    rt->set_localScale(originalScale_);
    rt->set_localPosition(originalPosition_);
    // Set after the local position, so the anchored position has the last word where the two
    // overlap.
    rt->set_anchoredPosition(originalAnchoredPosition_);
    switch (adjustSizeDeltaType) {
        case AdjustSizeDeltaType::CUSTOM:
            rt->set_sizeDelta(customSizeDelta);
            break;
        case AdjustSizeDeltaType::SYNC:
            rt->set_sizeDelta(originalSizeDelta_);
            break;
        // Leaves whatever size the object has now.
        case AdjustSizeDeltaType::NONE:
            break;
    }
}

void AttachToOverlayCanvas::OnEnable() {
    if (!autoAttach) return;
    // Cancels the return started by OnDisable; otherwise an object switched off and on within a
    // frame would be taken off the overlay while visible.
    if (coroutineHandleCollection_) {
        CoroutineMachine::StopCoroutines(std::vector<CoroutineHandleCollection>{*coroutineHandleCollection_});
        coroutineHandleCollection_.reset();
    }
    Attach(true);
}

void AttachToOverlayCanvas::OnDisable() {
    if (!autoAttach || !overlayCanvas_ || !CoroutineMachine::CheckHasInstance()) return;
    // The handle is kept so that OnEnable can stop the routine.
    coroutineHandleCollection_ = CoroutineMachine::StartCoroutine(ReturnNextFrame(overlayCanvas_, uiType));
}

engine::Routine AttachToOverlayCanvas::ReturnNextFrame(engine::Ref<OverlayCanvas> canvas, UIType type) {
    co_yield engine::WaitOneFrame;
    // The canvas is checked again because it may have gone during the wait. The return goes by
    // type, so it covers every recorded child of that type.
    if (OverlayCanvas* c = canvas.get()) c->ReturnChildToUI(type);
}

}  // namespace Korvane
