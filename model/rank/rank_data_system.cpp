#include "model/rank/rank_data_system.h"

#include <string>

#include "data/text/text_table.h"
#include "framework/coroutine_machine.h"
#include "framework/debug.h"
#include "framework/delegate_extended.h"
#include "protocol/messages/rank_messages.h"
#include "protocol/network_handler.h"
#include "protocol/system_message_box.h"

namespace {
constexpr int kAnswerToken = 1;
constexpr int kFailToken = 2;
constexpr const char* kUnreadableTextId = "Ret_400";
}  // namespace

void RankDataSystem::Init() {
    for (int filter = 0; filter < FILTER_COUNT; ++filter)
        AllRankingDic.try_emplace(PageKey(0, filter), std::make_shared<RankUIPageInfo>());
    AllRankingDic.try_emplace(PageKey(1, 0), std::make_shared<RankUIPageInfo>());
}

void RankDataSystem::AddOnGetProfitRankInfoCB(const Korvane::Callback<bool>& cb) {
    onRankInfoCB = RemoveThenAdd(onRankInfoCB, cb);
}

bool RankDataSystem::CheckRefreshDue(RankUIPageInfo& page, int pageType, const engine::DateTime& now) {
    if (page.RankUpdateDTF >= now) return false;
    if (pageType == 1) {
        page.RankUpdateDTF = now.AddMinutes(10);
    } else {
        const engine::DateTime market = now.ToOffset(engine::kMarketOffsetMinutes);
        engine::DateTime due = market.Date().AddHours(15);
        if (market.hour() >= 15) due = due.AddDays(1);
        page.RankUpdateDTF = due;
    }
    return true;
}

void RankDataSystem::GetRankInfoStart(int pageType, int uiFilter) {
    curPageFilter = PageKey(pageType, uiFilter);
    auto it = AllRankingDic.find(curPageFilter);
    if (it == AllRankingDic.end()) {
        curPageInfo = nullptr;
        return;
    }
    curPageInfo = it->second;
    if (CheckRefreshDue(*curPageInfo, pageType, engine::DateTime::MarketNow())) {
        canChangePage = false;
        curPageInfo->CurStartIdx = 0;
        curPageInfo->RankingList.clear();
        curPageInfo->GetDataEnd = false;
        SendBatch();
    } else {
        Korvane::DelegateExtended::SafetyInvoke(onRankInfoCB, true);
    }
}

void RankDataSystem::SendBatch() {
    if (!curPageInfo) return;
    const std::shared_ptr<RankUIPageInfo> page = curPageInfo;
    std::weak_ptr<RankUIPageInfo> weak = page;
    auto onAnswer = Korvane::HttpJsonRequest::ResponseCallback::Make(
        this, [this, weak](Korvane::HttpJsonResponsePtr response, int64_t) { OnBatch(weak.lock(), response); },
        kAnswerToken);
    auto onFail = Korvane::HttpJsonRequest::FailCallback::Make(
        this, [this, weak](Korvane::HttpJsonResponsePtr response) { OnBatchFailed(weak.lock(), response); },
        kFailToken);
    std::shared_ptr<Korvane::HttpJsonRequest> request;
    if (curPageFilter.Key1 == 0) {
        auto profit = std::make_shared<Korvane::RankGetInfoRequest>();
        profit->set_ResetType(curPageFilter.Key2 + 1);
        profit->set_RankStartIndex(page->CurStartIdx);
        Korvane::Debug::Log("[Send Request StartIdx] " + std::to_string(page->CurStartIdx));
        request = profit;
    } else {
        auto rich = std::make_shared<Korvane::RichRankGetInfoRequest>();
        rich->set_RankStartIndex(page->CurStartIdx);
        request = rich;
    }
    request->set_ResponseCB(onAnswer);
    request->set_FailCB(onFail);
    if (auto* network = Korvane::NetworkHandler::Instance()) {
        network->SendRequest(request);
    } else {
        canChangePage = true;
    }
}

void RankDataSystem::OnBatch(const std::shared_ptr<RankUIPageInfo>& page,
                             const Korvane::HttpJsonResponsePtr& response) {
    // Each kind answers only the page type it was asked for.
    auto* answer = dynamic_cast<Korvane::PlayerRankResponse*>(response.get());
    const bool rich = dynamic_cast<Korvane::RichRankGetInfoResponse*>(response.get()) != nullptr;
    if (!page || page != curPageInfo || !answer || rich != (curPageFilter.Key1 != 0)) {
        Korvane::Debug::LogWarning(
            "[RankDataSystem] an answer for a page that is not the one being fetched is dropped");
        if (page && page != curPageInfo) AbandonFetch(*page);
        return;
    }
    if (!answer->IsSuccess()) {
        FailFetch(*page, response, true);
        return;
    }
    page->UserRank = answer->UserRank();
    page->UserScoreRate = answer->UserRate();
    const int32_t oldStart = page->CurStartIdx;
    const auto rows = static_cast<int32_t>(answer->RankList().size());
    page->RankingList.insert(page->RankingList.end(), answer->RankList().begin(), answer->RankList().end());
    page->CurStartIdx += rows;
    if (rows < MAX_GET_DATA_AMOUNT || page->CurStartIdx >= MAX_RANK_INDEX) {
        page->GetDataEnd = true;
        canChangePage = true;
    }
    Korvane::DelegateExtended::SafetyInvoke(onRankInfoCB, oldStart == 0);
    if (!page->GetDataEnd) Korvane::CoroutineMachine::StartCoroutine(NextBatchNextFrame(this, page));
}

void RankDataSystem::OnBatchFailed(const std::shared_ptr<RankUIPageInfo>& page,
                                   const Korvane::HttpJsonResponsePtr& response) {
    if (!page) return;
    if (page != curPageInfo) {
        AbandonFetch(*page);
        return;
    }
    FailFetch(*page, response);
}

void RankDataSystem::AbandonFetch(RankUIPageInfo& page) {
    if (page.GetDataEnd) return;
    page.GetDataEnd = true;
    // Its rows are incomplete: fetched anew when next shown.
    page.RankUpdateDTF = engine::DateTime::MinValue();
    if (!curPageInfo || curPageInfo->GetDataEnd) canChangePage = true;
}

void RankDataSystem::FailFetch(RankUIPageInfo& page, const Korvane::HttpJsonResponsePtr& response,
                               bool answered) {
    canChangePage = true;
    page.GetDataEnd = true;
    // Nothing fetched: the page must not pass for current until its next due time.
    if (page.CurStartIdx == 0) page.RankUpdateDTF = engine::DateTime::MinValue();
    std::string message = response && response->Message() ? *response->Message() : std::string();
    // An answer without a message of its own (not JSON, or of the wrong form) is said as a failed
    // connection; a failed request's box has been shown by the request layer already.
    if (message.empty() && answered) message = Korvane::TextTable::GetText(kUnreadableTextId);
    if (!message.empty()) Korvane::SystemMessageBox::Show({.message = message});
}

engine::Routine RankDataSystem::NextBatchNextFrame(engine::Ref<RankDataSystem> self,
                                                   std::weak_ptr<RankUIPageInfo> page) {
    co_yield engine::WaitOneFrame;
    RankDataSystem* system = self.get();
    if (!system) co_return;
    const std::shared_ptr<RankUIPageInfo> fetched = page.lock();
    if (fetched != system->curPageInfo) {
        if (fetched) system->AbandonFetch(*fetched);
        co_return;
    }
    system->SendBatch();
}
