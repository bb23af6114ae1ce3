#pragma once
// The totals of a profit statement over the sheet: the market value (unrealised) or the receivable
// (realised) on its first line, then the cost, the profit and the fee, and for holdings the estimated
// selling fee. Its OK closes it.

#include <string>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "ui/table_text.h"

namespace Korvane {

class AcctTotalInfoPanel : public engine::Component {
public:
    // Set in the template.
    engine::Ref<engine::SceneObject> btnConfirm;
    engine::Ref<TableText> txLineOneTitle;
    engine::Ref<TableText> txLineOne;
    engine::Ref<TableText> txCost;
    engine::Ref<TableText> txProfit;
    engine::Ref<TableText> txFee;
    engine::Ref<TableText> txEstimateFee;
    engine::Ref<engine::SceneObject> estimateFeeGo;

    // Wires the OK once.
    void Init();
    void ShowPanel();
    void HidePanel();
    bool IsShown() const;

    void SetLineOneTitle(const std::string& text);
    void LineOnePrice(const std::string& text);
    void Cost(const std::string& text);
    void Profit(const std::string& text);
    void Fee(const std::string& text);
    // The estimated-fee line shown (with its text) or hidden.
    void SetEstimateFee(bool show, const std::string& text);
    // "0" on every line.
    void ResetPanel();
};

}  // namespace Korvane
