#include "flow/quenmar_platform.h"

#include <fmt/format.h>

#include "data/excel/excel_tables.h"
#include "engine/core/method_table.h"
#include "engine/core/scene_object.h"
#include "engine/text/number_parse.h"
#include "flow/stage_model.h"
#include "flow/stage_ui.h"
#include "flow/user.h"
#include "framework/debug.h"
#include "framework/delegate_extended.h"
#include "framework/json_data_extended.h"
#include "protocol/messages/daily_volume_pay_messages.h"
#include "protocol/network_handler.h"

namespace Korvane {
namespace {

namespace json = engine::json;

void Log(std::string_view text) { Debug::Log("[Quenmar] " + std::string(text)); }
void Refuse(std::string_view text) { Debug::LogWarning("[Quenmar] refused: " + std::string(text)); }

std::optional<int32_t> Int32Text(std::string_view text) { return engine::ParseInt32(text); }

// {"<id>": [codes]} for one group.
void AddGroup(engine::Json& out, int32_t id, const std::vector<std::string>* codes) {
    engine::Json list = engine::Json::array();
    if (codes)
        for (const std::string& code : *codes) list.push_back(code);
    out[std::to_string(id)] = std::move(list);
}

}  // namespace

const engine::MethodTable* QuenmarPlatform::GetMethodTable() const {
    using Q = QuenmarPlatform;
    using M = engine::MethodTable;
    static const M table(nullptr,
                         {
                             M::Member("OnQuenmarLoginSuccess", &Q::OnQuenmarLoginSuccess),
                             M::Member("OnQuenmarReceiveStockCode", &Q::OnQuenmarReceiveStockCode),
                             M::Member("OnQuenmarShowMessage", &Q::OnQuenmarShowMessage),
                             M::Member("OnQuenmarGetSTKJson", &Q::OnQuenmarGetSTKJson),
                             M::Member("OnQuenmarGetStockDetail", &Q::OnQuenmarGetStockDetail),
                             M::Member("ShowEngineMenuPage", &Q::ShowEngineMenuPage),
                             M::Member("GetStockGroups", &Q::GetStockGroups),
                             M::Member("GetStockCategorys", &Q::GetStockCategorys),
                             M::Member("GetStocks", &Q::GetStocks),
                             M::Member("GetNextCategory", &Q::GetNextCategory),
                             M::Member("OnQuenmarRequestSelfSelectedGroup", &Q::OnQuenmarRequestSelfSelectedGroup),
                             M::Member("OnQuenmarChangeSelfSelectedGroup", &Q::OnQuenmarChangeSelfSelectedGroup),
                         });
    return &table;
}

void QuenmarPlatform::Init() {
    if (gameObject() && gameObject()->name() != PREFAB_NAME) gameObject()->set_name(std::string(PREFAB_NAME));
    isInited_ = false;
    quenmarSDKInterface_.emplace(API_CLASS_NAME);
    if (HasSdk()) OnQuenmarLoginSuccess({});
}

std::optional<std::string> QuenmarPlatform::Call(std::string_view method,
                                                 const std::vector<engine::native::NativeArg>& args) {
    if (!HasSdk()) return std::nullopt;
    return quenmarSDKInterface_->Call(method, args);
}

// --- Quotes and details -------------------------------------------------------------------------------------------

void QuenmarPlatform::GetSTKJson(const std::string& code, const JsonCallback& cb) {
    if (QuenmarPlatform* self = Instance()) self->Ask("GetSTKJSON", code, cb, self->quote_);
}

void QuenmarPlatform::GetSTKDetail(const std::string& code, const JsonCallback& cb) {
    if (QuenmarPlatform* self = Instance()) self->Ask("GetSTKDetail", code, cb, self->detail_);
}

void QuenmarPlatform::Ask(const char* method, const std::string& code, const JsonCallback& cb, Pending& slot) {
    if (!HasSdk()) return;
    slot = {code, cb};
    Call(method, {code});
}

void QuenmarPlatform::Answer(const std::string& text, const char* what, Pending& slot, bool checkCode) {
    if (slot.cb.empty()) {
        Log(fmt::format("a {} answer came with nobody waiting for it", what));
        return;
    }
    std::optional<engine::Json> tree = json::Parse(text);
    if (!tree) Refuse(fmt::format("the {} answer is no JSON", what));
    if (checkCode && tree) {
        std::string code;
        if (JsonDataExtended::TryGetString(&*tree, "code", code) && code != slot.code) {
            // Another stock's answer (one asked for earlier): the pending caller waits for its own.
            Refuse(fmt::format("a {} answer for {} while {} was asked for", what, code, slot.code));
            return;
        }
    }
    Log(fmt::format("{} answer for {}", what, slot.code));
    // Taken first: the callback may ask again.
    const JsonCallback cb = std::move(slot.cb);
    slot = {};
    if (DelegateExtended::CheckAllValidity(cb)) cb.Invoke(tree ? *tree : engine::Json());
}

void QuenmarPlatform::OnQuenmarGetSTKJson(const std::string& text) { Answer(text, "quote", quote_, true); }
void QuenmarPlatform::OnQuenmarGetStockDetail(const std::string& text) { Answer(text, "tick-detail", detail_, false); }

// --- The SDK's other calls ------------------------------------------------------------------------------------------

void QuenmarPlatform::OnQuenmarLoginSuccess(const std::string&) {
    // Start-up already counts the platform ready when the bridge class exists; the SDK's own word then
    // changes nothing and is not said again.
    if (!isInited_) Log("the SDK is ready");
    isInited_ = true;
}

void QuenmarPlatform::OnQuenmarReceiveStockCode(const std::string& code) {
    Log("stock code " + code);
    ShowDiagramUIByStockCode(code);
}

void QuenmarPlatform::OnQuenmarShowMessage(const std::string& text) {
    std::optional<engine::Json> tree = json::Parse(text);
    std::string message;
    if (!tree || !JsonDataExtended::TryGetString(&*tree, MSG_INDEX, message)) {
        Refuse("a message without \"MSG\"");
        return;
    }
    Log("message: " + message);
}

void QuenmarPlatform::ShowEngineMenuPage(const std::string& text) {
    std::optional<engine::Json> tree = json::Parse(text);
    int32_t uiType = 0;
    if (!tree || !JsonDataExtended::TryGetInt(&*tree, "uiType", uiType)) {
        Refuse("a menu page without an integer \"uiType\"");
        return;
    }
    if (!engine::IsEnumDefined<MenuButtonType>(uiType)) {
        Refuse(fmt::format("a menu page of no known \"uiType\": {}", uiType));
        return;
    }
    const engine::Json* param = nullptr;
    JsonDataExtended::TryGetJsonData(&*tree, "param", param);
    switch (static_cast<MenuButtonType>(uiType)) {
        case MenuButtonType::HOME:
            StageUI::ShowHub();
            break;
        case MenuButtonType::RANK:
            StageUI::SaveLastMenuPageIndex(uiType);
            StageUI::ShowRank();
            break;
        case MenuButtonType::FORUM: {
            const Callback<> openForum = Callback<>::Make(
                this,
                [] {
                    StageUI::SaveLastMenuPageIndex(static_cast<int32_t>(MenuButtonType::FORUM));
                    StageUI::ShowForum();
                },
                1);
            // With the forum's tutorial under way the forum opens when it completes.
            if (StageModel::StartForumTutorial(openForum)) break;
            openForum.Invoke();
            break;
        }
        case MenuButtonType::SIMULATE:
            StageUI::SaveLastMenuPageIndex(uiType);
            StageUI::ShowSimulate(param && !param->is_null() ? param : nullptr);
            break;
        default:
            break;
    }
}

void QuenmarPlatform::GetStockGroups() {
    std::optional<std::string> groups = StageModel::StockGroups();
    if (!groups) {
        Refuse("stock groups asked for before the market data exists");
        return;
    }
    Call("OnGetStockGroup", {*groups});
}

void QuenmarPlatform::GetStockCategorys(const std::string& group) {
    const std::optional<int32_t> id = Int32Text(group);
    if (!id) {
        Refuse("a stock group that is no integer: " + group);
        return;
    }
    std::optional<std::string> categories = StageModel::StockCategories(*id);
    if (!categories) {
        Refuse("stock categories asked for before the market data exists");
        return;
    }
    Call("OnGetStockCategories", {*categories});
}

void QuenmarPlatform::GetStocks(const std::string& category) {
    std::optional<std::string> stocks = StageModel::Stocks(category);
    if (!stocks) {
        Refuse("stocks asked for before the market data exists");
        return;
    }
    Call("OnGetStocks", {*stocks});
}

void QuenmarPlatform::GetNextCategory(const std::string& text) {
    std::optional<std::string> stocks = StageModel::NextCategory(text);
    if (!stocks) {
        Refuse("the next category asked for before the market data exists");
        return;
    }
    Call("OnGetNextCategory", {*stocks});
}

std::optional<int32_t> QuenmarPlatform::WrapSelfSelectedGroup(std::string_view groupID, int32_t amount) {
    std::optional<int32_t> id = Int32Text(groupID);
    if (!id) return std::nullopt;
    if (amount <= 0) return id;
    if (*id > amount) return 1;
    if (*id <= 0) return amount;
    return id;
}

void QuenmarPlatform::OnQuenmarRequestSelfSelectedGroup(const std::string& groupID) {
    const auto* settings = Excel::GameSettingTable::instance();
    const std::optional<int32_t> id = WrapSelfSelectedGroup(groupID, settings ? settings->selfSelectedGroupAmount : 0);
    if (!id) {
        Refuse("a self-selected group that is no integer: " + groupID);
        return;
    }
    SendSelfSelectedGroupByGroupID(*id);
}

std::shared_ptr<SelfSelectedSetRequest> QuenmarPlatform::BuildSelfSelectedChange(std::string_view text) {
    std::optional<engine::Json> tree = json::Parse(text);
    if (!tree || !tree->is_object()) return nullptr;
    std::string groupText;
    if (!JsonDataExtended::TryGetString(&*tree, "group", groupText)) return nullptr;
    const std::optional<int32_t> group = Int32Text(groupText);
    if (!group) return nullptr;

    auto request = std::make_shared<SelfSelectedSetRequest>();
    std::string addText;
    std::optional<int32_t> add;
    if (JsonDataExtended::TryGetString(&*tree, "add", addText)) add = Int32Text(addText);
    if (add) {
        std::string stock;
        if (!JsonDataExtended::TryGetString(&*tree, "stk", stock)) return nullptr;
        if (!request->ChangeStockCodeList(*group, stock, *add > 0)) return nullptr;
    } else {
        const engine::Json* refresh = nullptr;
        if (!JsonDataExtended::TryGetJsonData(&*tree, "refresh", refresh)) return nullptr;
        if (!request->RefreshAll(*group, refresh)) return nullptr;
    }
    request->set_GroupID(*group);
    return request;
}

void QuenmarPlatform::OnQuenmarChangeSelfSelectedGroup(const std::string& text) {
    std::shared_ptr<SelfSelectedSetRequest> request = BuildSelfSelectedChange(text);
    if (!request) {
        Refuse("a self-selected change that asks for nothing: " + text);
        return;
    }
    request->set_ResponseCB(HttpJsonRequest::ResponseCallback::Bind(this, &QuenmarPlatform::OnSelfSelectedSetResponse));
    request->set_FailCB(HttpJsonRequest::FailCallback::Bind(this, &QuenmarPlatform::OnSelfSelectedSetFail));
    NetworkHandler::Instance()->SendRequest(std::move(request));
}

// --- Calls to the SDK ------------------------------------------------------------------------------------------------

void QuenmarPlatform::ShowNativeUI(int32_t menuButtonType) {
    StageUI::ReturnTopPageToHub(true);
    if (QuenmarPlatform* self = Instance()) self->Call("showUINative", {menuButtonType});
}

void QuenmarPlatform::OpenNativeSearch(const std::string&) {
    if (QuenmarPlatform* self = Instance()) self->Call("OpenNativeSearch", {std::string()});
    StageUI::ReturnTopPageToHub(false);
}

void QuenmarPlatform::SendSelfSelectedAllGroupsToNative() {
    engine::Json groups = engine::Json::object();
    if (const UserData::SelfSelectedGroups* all = User::Instance()->UserData().GetSelfSelectedAllGroups())
        for (const auto& [id, codes] : *all) AddGroup(groups, id, &codes);
    const std::string text = json::Write(groups);
    Debug::LogError(text);
    Call("OnGetAllSelfGroup", {text});
}

void QuenmarPlatform::SendSelfSelectedGroupByGroupID(int32_t groupID) {
    engine::Json group = engine::Json::object();
    AddGroup(group, groupID, User::Instance()->UserData().GetSelfSelectedGroup(groupID));
    const std::string text = json::Write(group);
    Debug::LogError(text);
    Call("OnGetSelectedGroup", {text});
}

void QuenmarPlatform::ShowFinanceListUI(const std::vector<std::string>* stockIDList) {
    if (QuenmarPlatform* self = Instance())
        self->Call("showFinanceListUI", {stockIDList ? *stockIDList : std::vector<std::string>{}});
}

void QuenmarPlatform::ShowDiagramUIByStockCode(const std::string& code) {
    if (QuenmarPlatform* self = Instance()) self->Call("showStockDiagramUIByCode", {code});
}

}  // namespace Korvane
