#pragma once
// The player's notices in three tabs: forum notices (tab 0), deal notices (tab 1) and official notices
// (tab 2). Tab n asks for notices of type n + 2 and stands for red-point id n + 2. Showing the screen and
// its tabs marks those kinds of news as seen; a forum notice opens the forum on the post it is about.

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/widgets/color.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/recycling_list.h"
#include "framework/callback.h"
#include "model/notify/mail_records.h"
#include "protocol/http_json_request.h"
#include "ui/event_to_scroll.h"
#include "ui/ui_base.h"

namespace Korvane {

class TableText;
class UILabelManager;

class NotificationItem : public EventToScroll {
public:
    using ClickCB = Callback<NotificationItem*>;

    // Set in the template.
    engine::Ref<engine::ui::Image> imgBg;
    engine::Ref<engine::SceneObject> goIsNew;
    engine::Ref<TableText> txInfo;
    engine::Ref<TableText> txTime;
    engine::ui::Color ColorOdd;
    engine::ui::Color ColorEvent;

    const std::string& ForumSN() const noexcept { return ForumSN_; }
    bool HasData() const noexcept { return hasData_; }
    void UpdateItem(int index, const NotifyInfoData* data, const ClickCB& cb);
    void OnClick() override;

private:
    std::string ForumSN_;
    bool hasData_ = false;
    ClickCB onClickCB_;
};

class NotificationUI : public UIBase {
public:
    static constexpr const char* UI_TITLE = "UI_NotifiUI_Title";
    static constexpr const char* FMT_LABEL_ID = "UI_NotifiUI_Label";
    static constexpr int LABEL_MAX = 3;

    // Set in the template.
    engine::Ref<UILabelManager> labelMgr;
    engine::Ref<engine::ui::RecyclingList> scrollRect;
    engine::Ref<engine::SceneObject> noNotificationGo;

    int curPage() const noexcept { return curPage_; }
    const std::vector<NotifyInfoData>& curDataList() const noexcept { return curDataList_; }

    void Init() override;
    void ShowUI() override;
    void HideUI(const HideCallback& callback, UIType type) override;
    void OnChangePage(int index);
    void OnClickNotificationItem(NotificationItem* item);

private:
    void GetNotifications();
    void OnReceiveResponse(HttpJsonResponsePtr response, int64_t);
    void OnRequestFail(HttpJsonResponsePtr response);
    void UpdateLabelRedpoint();
    void OnScrollItem(int index, engine::SceneObject* cell);
    void OnBack(engine::SceneObject*);

    NotificationItem::ClickCB clickCB_;  // made once: rows are refilled often
    int curPage_ = 0;
    std::vector<NotifyInfoData> curDataList_;
};

}  // namespace Korvane
