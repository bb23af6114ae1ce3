/*
 * Fetches the tag rank, then fills its rows with quotes through a chain of callbacks. A good
 * answer rebuilds the rows and asks for the first quote; each quote fills the row at
 * lastUpdateDataIndex, moves the index on and starts a coroutine that asks for the next one a
 * frame later. That index is the only link between a quote and its row, so one quote is under way
 * at a time within a chain. Finish reports each outcome to the kept callback.
 */
#include "model/forum/forum_data_system.h"

#include "engine/text/number_parse.h"
#include "flow/quenmar_platform.h"
#include "framework/coroutine_machine.h"
#include "framework/debug.h"
#include "framework/delegate_extended.h"
#include "model/market/stock_item.h"
#include "protocol/messages/rank_messages.h"
#include "protocol/network_handler.h"

namespace {
constexpr int kQuoteToken = 1;
}  // namespace

// The test reads the member, since the parameter has been moved from; a row without a code keeps
// rank 0 and change 0.
ForumRankData::ForumRankData(int32_t rank, std::string stockID, int32_t rankDiff) : StockID(std::move(stockID)) {
    if (StockID.empty()) return;
    Rank = rank;
    RankDiff = rankDiff;
}

void ForumDataSystem::GetRankInfo(const Korvane::Callback<bool>& cb) {
    // Stored before the freshness test, because Finish calls whatever is kept here.
    onUpdateRankInfoFinished = cb;
    if (!rankDataList.empty() && engine::DateTime::Now().SecondsSince(lastUpdateDT) <= kRefreshSeconds) {
        Finish(true);
        return;
    }
    auto request = std::make_shared<Korvane::ForumRankRequset>();
    request->set_ResponseCB(
        Korvane::HttpJsonRequest::ResponseCallback::Bind(this, &ForumDataSystem::ForumRankResponse));
    request->set_FailCB(Korvane::HttpJsonRequest::FailCallback::Bind(this, &ForumDataSystem::ForumRankFail));
    if (auto* network = Korvane::NetworkHandler::Instance()) network->SendRequest(request);
}

void ForumDataSystem::ForumRankResponse(Korvane::HttpJsonResponsePtr response, int64_t code) {
    // The cast gives null both for a missing response and for one of another type, so one test
    // below covers the two.
    auto* answer = dynamic_cast<Korvane::ForumRankResponse*>(response.get());
    if (code != 200 || !answer) {
        // Told like a failed request: the page waiting on it ends its busy state.
        Korvane::Debug::Log("[ForumDataSystem] the tag rank answered HTTP " + std::to_string(code) +
                            (answer ? "" : " without a rank reply"));
        Finish(false);
        return;
    }
    // Reached only with a usable answer; a failed one returns above and leaves the earlier rows as
    // they were.
    rankDataList.clear();
    if (answer->Data() && answer->Data()->is_array()) {
        const engine::Json& list = *answer->Data();
        for (size_t i = 0; i < list.size(); ++i) {
            const engine::Json* stock = engine::json::Find(list[i], INDEX_NAME);
            if (!stock) continue;  // still counts for the positions
            const engine::Json* diff = engine::json::Find(list[i], INDEX_RANKDIFF);
            const int32_t rankDiff = diff ? engine::ParseInt32(engine::json::TextForm(*diff)).value_or(0) : 0;
            // The rank comes from the position in the server's list, so skipped entries leave
            // gaps: with three entries and no code in the second, the rows rank 1 and 3. A change
            // that is absent or not an integer counts as 0.
            rankDataList.emplace_back(static_cast<int32_t>(i + 1), engine::json::TextForm(*stock), rankDiff);
        }
    }
    // Must come before AskQuote, which indexes the rows without a check of its own.
    if (rankDataList.empty()) {
        Finish(true);  // an empty list is a ready list
        return;
    }
    lastUpdateDT = engine::DateTime::Now();
    lastUpdateDataIndex = 0;
    AskQuote();
}

void ForumDataSystem::ForumRankFail(Korvane::HttpJsonResponsePtr) {
    Korvane::Debug::Log("[ForumDataSystem] the tag rank request failed");
    Finish(false);
}

void ForumDataSystem::AskQuote() {
    Korvane::QuenmarPlatform::GetSTKJson(
        rankDataList[static_cast<size_t>(lastUpdateDataIndex)].StockID,
        Korvane::QuenmarPlatform::JsonCallback::Make(
            this, [this](const engine::Json& json) { OnGetStockJason(json); }, kQuoteToken));
}

void ForumDataSystem::OnGetStockJason(const engine::Json& json) {
    // A new fetch may have replaced the rows while the quote was on its way.
    if (lastUpdateDataIndex < 0 || static_cast<size_t>(lastUpdateDataIndex) >= rankDataList.size()) {
        Finish(false);
        return;
    }
    const StockItem item(json);
    ForumRankData& row = rankDataList[static_cast<size_t>(lastUpdateDataIndex)];
    row.Name = item.Name();
    row.Price = item.LastPrice();
    row.Rate = item.ChangeRange();
    // With three rows the index goes 0, 1, 2 and, after the last quote, 3, which equals the size
    // and ends the chain.
    ++lastUpdateDataIndex;
    if (static_cast<size_t>(lastUpdateDataIndex) < rankDataList.size()) {
        Korvane::CoroutineMachine::StartCoroutine(AskNextQuoteNextFrame(this));
        return;
    }
    lastUpdateDataIndex = 0;
    Korvane::Debug::Log("[ForumDataSystem] the tag rank is filled with quotes");
    Finish(true);
}

engine::Routine ForumDataSystem::AskNextQuoteNextFrame(engine::Ref<ForumDataSystem> self) {
    co_yield engine::WaitOneFrame;
    // The system may be gone after the frame's wait, so the reference is resolved only now, and
    // the rows are checked again as they may have been replaced.
    ForumDataSystem* system = self.get();
    if (!system) co_return;
    if (static_cast<size_t>(system->lastUpdateDataIndex) >= system->rankDataList.size()) {
        system->Finish(false);
        co_return;
    }
    system->AskQuote();
}

void ForumDataSystem::Finish(bool ready) {
    // Works on a copy, so a callback that calls GetRankInfo and replaces the kept one does not
    // change the one being run.
    const Korvane::Callback<bool> cb = onUpdateRankInfoFinished;
    if (Korvane::DelegateExtended::CheckAllValidity(cb)) cb.Invoke(ready);
}
