#pragma once
// The shared top bar of full screens: a title, a back button, left and right arrows and six menu buttons
// in MenuButtonType order that jump between the game's main areas and the quote platform's own stock
// pages. The selected button is the UI manager's LastMenuPageIndex, so every screen's bar shows the area
// the player last chose; the screen base class binds the bar on show and handles the taps.

#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "framework/auto_unload_behaviour.h"
#include "framework/callback.h"
#include "ui/event_to_scroll.h"

namespace Korvane {

class TableText;

class ShareMenuLabelItem : public EventToScroll {
public:
    using ClickCallback = Callback<ShareMenuLabelItem*>;

    // Set in the template.
    engine::Ref<engine::SceneObject> selected;

    int Index() const noexcept { return index_; }
    void SetIndex(int index) noexcept { index_ = index; }
    // The selected mark's own active state; false without a mark.
    bool IsSelected() const;
    void SetIsSelected(bool on);

    // Held once.
    void AddOnClickCB(const ClickCallback& cb) { onClickCallback_ = RemoveThenAdd(onClickCallback_, cb); }
    void RemoveOnClickCB(const ClickCallback& cb) { onClickCallback_ -= cb; }
    const ClickCallback& onClickCallback() const noexcept { return onClickCallback_; }

    // A tap that was not a drag: the subscribers, when every one is alive.
    void OnClick() override;

private:
    int index_ = 0;
    ClickCallback onClickCallback_;
};

class ShareMenu : public AutoUnloadBehaviour {
public:
    enum class MenuButtonType : int32_t { HOME = 0, STOCK = 1, SELECT = 2, RANK = 3, FORUM = 4, SIMULATE = 5 };

    // Set in the template; each part is optional.
    engine::Ref<engine::SceneObject> btnBack;
    engine::Ref<engine::SceneObject> arrowL;
    engine::Ref<engine::SceneObject> arrowR;
    std::vector<engine::Ref<ShareMenuLabelItem>> menuButtonList;
    engine::Ref<TableText> txTitle;

    void SetTitleText(const std::string& title);
    // Whether the back button is itself active; false without one.
    bool IsCanBack() const;
    void SetIsCanBack(bool on);
    bool IsShowArrow() const noexcept { return isShowArrow_; }
    void SetIsShowArrow(bool on);

private:
    bool isShowArrow_ = false;
};

}  // namespace Korvane
