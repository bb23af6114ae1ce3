#pragma once
// Header widgets of panels: a title with an optional question button that opens the text tip
// (SharePanelTitle), and a value area that shows an amount or a fraction with an optional extra line and
// a top-up button (ShareValueArea). Both serve panels built in the templates.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/ui/widgets/image.h"
#include "framework/auto_unload_behaviour.h"
#include "framework/callback.h"
#include "ui/ui_type.h"

namespace Korvane {

class TableText;
class TipTextUIParams;

class SharePanelTitle : public AutoUnloadBehaviour {
public:
    engine::Ref<TableText> titleText;
    engine::Ref<engine::SceneObject> backBtn;
    engine::Ref<engine::SceneObject> questionBtn;

    void SetTextTitleString(const std::string& text);
    // Sets the title; the other arguments are not consulted.
    void Init(UIType uiType, const std::string& titleStr, bool showAp, bool showBp, bool showCash, bool showMoney,
              bool showRCash, bool showRecharge, bool showCbp, bool extraRes);
    // Shows the question button (its tap held once) and fills the tip's parameters.
    void SetQuestionInfo(UIType uiType, const std::string& titleID, const std::string& contentID, int overrideLayer);
    void HideQuestionInfo();
    void OnClickQuestion(engine::SceneObject* button);
    const std::shared_ptr<TipTextUIParams>& questionParam() const noexcept { return questionParam_; }

protected:
    void MiddleLayerAwake() override;

private:
    std::shared_ptr<TipTextUIParams> questionParam_;
};

class ShareValueArea : public engine::Component {
public:
    static constexpr const char* BAR_VALUE_STR = "{0}/{1}";
    static constexpr const char* MONEY_FORMAT = "{0:#,0}";
    enum class ValueType : int32_t { Bp = 0, Ap = 1, Cash = 2, Money = 3 };
    using RechargeBtnCB = Callback<>;

    engine::Ref<engine::ui::Image> iconImg;
    engine::Ref<TableText> valueText;
    engine::Ref<engine::SceneObject> rechargeBtn;
    engine::Ref<engine::SceneObject> timeGO;
    engine::Ref<TableText> extraInfoText;

    // Hides the extra line and shows the amount grouped in threes.
    void SetMoney(int64_t amount);
    void SetBarValue(int min, int max);
    // Shows the extra line exactly when the text is not empty.
    void SetExtraInfo(const std::string& text);
    void SetShowExtraInfoGO(bool show);
    void SetShowRechargeBtn(bool show);
    void CanRecharge(bool flag);
    void OnClickRecharge();
    void AddRechargeClickCB(const RechargeBtnCB& cb) { rechargeBtnCB_ = RemoveThenAdd(rechargeBtnCB_, cb); }
    void RemoveRechargeClickCB(const RechargeBtnCB& cb) { rechargeBtnCB_ -= cb; }

    const engine::MethodTable* GetMethodTable() const override;

private:
    RechargeBtnCB rechargeBtnCB_;
};

}  // namespace Korvane
