#pragma once
// Tab bars built at run time from one tab template. A tab (UILabelItem) has captions, optional icons, a
// selected and a normal look, an optional locked look and a red-dot badge. Tapping a tab asks the bar's
// optional veto, moves the selection and tells the screen which page to show; a locked tab is reported
// to the screen but never becomes selected. Indices outside the bar, and tabs whose objects were
// destroyed, are refused or skipped.

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/io/assets.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/layout/layout_group.h"
#include "framework/callback.h"
#include "ui/event_to_scroll.h"
#include "ui/ui_type.h"

namespace Korvane {

class TableText;

class UILabelItem : public EventToScroll {
public:
    using PageChangeCB = Callback<int>;

    // Set in the tab template; each part is optional.
    engine::Ref<engine::SceneObject> normalGroup;
    engine::Ref<engine::SceneObject> nImgGo;
    engine::Ref<engine::ui::Image> normalImg;
    engine::Ref<engine::SceneObject> selectGroup;
    engine::Ref<engine::SceneObject> sImgGo;
    engine::Ref<engine::ui::Image> selectImg;
    std::vector<engine::Ref<TableText>> labelName;
    std::vector<engine::Ref<engine::ui::Image>> labelIcon;
    engine::Ref<engine::ui::Image> redPoint;
    engine::Ref<engine::SceneObject> lockBgGo;
    engine::Ref<engine::SceneObject> lImgGo;
    engine::Ref<engine::ui::Image> lockImg;
    engine::Ref<engine::SceneObject> hitZoneGo;
    std::vector<int> fixIconLayoutPaddingL;
    std::vector<engine::Ref<engine::ui::HorizontalOrVerticalLayoutGroup>> fixLayoutGruop;
    engine::Ref<engine::SpriteAsset> normalIcon;
    engine::Ref<engine::SpriteAsset> selectIcon;

    const std::string& LabelID() const noexcept { return labelID_; }
    void SetLabelID(const std::string& id);
    int MyIndex() const noexcept { return myIndex_; }
    void SetMyIndex(int index) noexcept { myIndex_ = index; }
    UIType GetUIType() const noexcept { return uiType_; }
    void SetUIType(UIType type) noexcept { uiType_ = type; }
    bool IsLock() const noexcept { return isLock_; }
    void SetIsLock(bool lock);
    // Whether the selected look is shown; setting shows the selected or the normal look.
    bool IsOn() const;
    void SetIsOn(bool on);
    virtual void SetLabelName(const std::string& name);
    void SetIsRedPoint(bool on);
    void SetLabelIcon(engine::SpriteAsset* normal, engine::SpriteAsset* select);

    // The tab's tap: the subscribers with this tab's index, unless it was a drag.
    virtual void OnLabelChange();
    void OnClick() override { OnLabelChange(); }
    // Duplicates allowed.
    void AddPageChangeCB(const PageChangeCB& cb) { pageChangeCB_ += cb; }
    void RemovePageChangeCB(const PageChangeCB& cb) { pageChangeCB_ -= cb; }
    const PageChangeCB& pageChangeCB() const noexcept { return pageChangeCB_; }

    void OnLoadIconFinished(bool isOK);
    void ClearAllIcon();
    void UpdateNum(int, int) {}
    void CheckTutorial(int) {}

private:
    // With icons: the template's left paddings and left-aligned captions; without: no padding, centred.
    void LayOutCaptions(bool withIcons);

    PageChangeCB pageChangeCB_;
    std::string labelID_;
    int myIndex_ = 0;
    bool isLock_ = false;
    UIType uiType_ = UIType::UI_NONE;
};

class UILabelManager : public engine::Component {
public:
    using PageChangeCB = UILabelItem::PageChangeCB;
    using BeforePageChangeCB = Callback<int, bool&>;

    // Set in the template.
    engine::Ref<engine::SceneObject> labelGO;

    // A tab copied from the template, with its caption and icons.
    void AddLabel(UIType uiType, int index, const std::string& name, engine::SpriteAsset* iconNormal,
                  engine::SpriteAsset* iconSelect);
    // Makes the tab current without callbacks; an index outside the bar leaves every tab unselected.
    void SetDefaultLabel(int index);
    // Each held once.
    void AddOnPageChangeCB(const PageChangeCB& cb) { onPageChangeCB_ = RemoveThenAdd(onPageChangeCB_, cb); }
    void RemoveOnPageChangeCB(const PageChangeCB& cb) { onPageChangeCB_ -= cb; }
    void AddBeforePageChangeCB(const BeforePageChangeCB& cb) {
        beforePageChangeCB_ = RemoveThenAdd(beforePageChangeCB_, cb);
    }
    void RemoveBeforePageChangeCB(const BeforePageChangeCB& cb) { beforePageChangeCB_ -= cb; }
    void OnChangePage(int index);

    // The tab at the index; null outside the bar or when its object is gone.
    UILabelItem* GetLabelItem(int index) const;
    void SetLabelText(int index, const std::string& name);
    void RemoveItemByIndex(int index);
    void ClearAll(bool includeDefault);
    int labelsCounter() const noexcept { return static_cast<int>(labelList_.size()); }
    UILabelItem* currentSelect() const noexcept { return currentSelect_.get(); }

    void OnDestroy() override;

private:
    PageChangeCB onPageChangeCB_;
    BeforePageChangeCB beforePageChangeCB_;
    std::vector<engine::Ref<UILabelItem>> labelList_;
    engine::Ref<UILabelItem> currentSelect_;
};

}  // namespace Korvane
