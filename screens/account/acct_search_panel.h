#pragma once
// The realised-profit search: today, three days, a week, a month, or a custom range typed as
// "yyyy/MM/dd". The range is checked (format, no more than two calendar years back, end not before begin)
// on the device's calendar, and a refusal shows on the panel's error line; an accepted search hands its
// begin and end over as "yyyyMMdd".

#include <string>
#include <vector>

#include "engine/text/datetime.h"
#include "engine/ui/widgets/input_field.h"
#include "framework/callback.h"
#include "screens/trading/simulate_widgets.h"
#include "ui/table_text.h"

namespace Korvane {

class AcctSearchPanel : public engine::Component {
public:
    // Set in the template.
    std::vector<engine::Ref<SimulateLabelItem>> dateOptions;  // today, 3 days, week, month, custom
    engine::Ref<TableText> txCurDateState;
    engine::Ref<engine::SceneObject> customDateGo;
    engine::Ref<engine::ui::InputField> inputBeginDate;
    engine::Ref<engine::ui::InputField> inputEndDate;
    engine::Ref<engine::SceneObject> errMsgGo;
    engine::Ref<TableText> txErrorMsg;
    engine::Ref<engine::SceneObject> searchBtn;
    engine::Ref<engine::SceneObject> closeBtn;

    void Init(const Callback<std::string, std::string>& onSearch);
    void ShowPanel();
    void HidePanel();
    bool IsShown() const;
    void OnSelectOption(int option);
    void OnClickSearch();

    int option() const noexcept { return option_; }
    const std::string& error() const noexcept { return error_; }

private:
    // The error of the range now chosen, shown on the error line.
    bool CheckAll();
    void ShowError(const std::string& id);

    int option_ = 0;
    engine::DateTime begin_, end_;
    std::string error_;
    Callback<std::string, std::string> onSearch_;
};

}  // namespace Korvane
