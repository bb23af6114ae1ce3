#pragma once
// The hub, the game's home: the player's name, level and experience bar, cash and peek, the avatar with
// its name and a description line, and the buttons to every other area. While shown it polls the
// notification flags every 300 s (lighting the mail and notification red points) and keeps the boss
// button in step with the event window by a timer at the window's edge; both timers exist only between
// show and hide. A button whose screen is not in the build logs and does nothing.

#include <cstdint>
#include <functional>

#include "engine/core/object.h"
#include "protocol/http_json_request.h"
#include "screens/role/latest_sprite.h"
#include "ui/ui_base.h"

namespace engine::ui {
class Image;
}

namespace Korvane {

class TableText;

class HubUI : public UIBase {
public:
    static constexpr float NOTIFY_POLL_SECONDS = 300;

    engine::Ref<TableText> playerName;
    engine::Ref<TableText> level;
    engine::Ref<TableText> expTxt;
    engine::Ref<TableText> cash;
    engine::Ref<TableText> peekTxt;
    engine::Ref<TableText> avatarName;
    engine::Ref<TableText> avatarDescription;
    engine::Ref<engine::ui::Image> expBar;
    engine::Ref<engine::ui::Image> avatar;
    engine::Ref<engine::SceneObject> addCashBtn;
    engine::Ref<engine::SceneObject> addPeekBtn;
    engine::Ref<engine::SceneObject> settingBtn;
    engine::Ref<engine::SceneObject> accountBtn;
    engine::Ref<engine::SceneObject> mailBtn;
    engine::Ref<engine::SceneObject> mailRp;
    engine::Ref<engine::SceneObject> notifycationBtn;
    engine::Ref<engine::SceneObject> notificationRp;
    engine::Ref<engine::SceneObject> announcementBtn;
    engine::Ref<engine::SceneObject> fourmBtn;
    engine::Ref<engine::SceneObject> marketBtn;
    engine::Ref<engine::SceneObject> simulateBtn;
    engine::Ref<engine::SceneObject> selectBtn;
    engine::Ref<engine::SceneObject> rankBtn;
    engine::Ref<engine::SceneObject> activityBtn;

    // The description draw (0..count-1); a seeded engine by default, replaced by tests.
    static void SetDescriptionPicker(std::function<size_t(size_t)> pick);

    int notifyTimeEvent() const noexcept { return notifyTimeEvent_; }
    bool accountChainRunning() const noexcept { return accountChain_; }
    int bossTimeEvent() const noexcept { return bossTimeEvent_; }

    void Init() override;
    void ShowUI() override;
    using UIBase::ShowUI;
    void HideUI(const HideCallback& callback, UIType type) override;

    void UpdatePlayerInfo();
    void UpdateCash(int64_t);
    void UpdatePeek(int64_t);
    void UpdateAvatar();
    void UpdateNotify();
    void OnGetNotifyResponse(HttpJsonResponsePtr response, int64_t code);
    void OnMessageFail(HttpJsonResponsePtr response);
    void CheckActivityTime();
    void ShowNextUI(UIType next);

    void OnClickAddCash(engine::SceneObject*);
    void OnClickAddPeek(engine::SceneObject*);
    void OnClickSetting(engine::SceneObject*);
    void OnClickAccount(engine::SceneObject*);
    void OnClickMail(engine::SceneObject*);
    void OnClickNotification(engine::SceneObject*);
    void OnClickAnnouncement(engine::SceneObject*);
    void OnClickFourmBtn(engine::SceneObject*);
    void OnClickMarketBtn(engine::SceneObject*);
    void OnClickSelectBtn(engine::SceneObject*);
    void OnClickRankBtn(engine::SceneObject*);
    void OnClickSimulateBtn(engine::SceneObject*);
    void OnClickActivityBtn(engine::SceneObject*);

protected:
    void MiddleLayerOnEnable() override;
    void MiddleLayerOnDisable() override;
    void ExtendedOnEnable() override;
    void ExtendedOnDisable() override;

private:
    // Eject and open `next`, when that screen is in the build.
    void EjectTo(UIType next);
    void OpenOver(UIType next);
    void OpenShop(int page);
    void OpenForum();
    void OnAccountProfile(HttpJsonResponsePtr response, int64_t code);
    void OnAccountHoldings(HttpJsonResponsePtr response, int64_t code);
    void ActivityTimeEvent(bool value);
    void RemoveTimers();

    int notifyTimeEvent_ = -1;
    int bossTimeEvent_ = -1;
    bool accountChain_ = false;
    LatestSprite avatarSprite_;
};

// Whether a screen's template is in the build; logs when it is not.
bool ScreenInBuild(UIType type);

}  // namespace Korvane
