#pragma once
// Decoding replies without a server: the session tables, a settings row with eleven columns for every
// account page, and the event and tutorial runtime data registered. Decoded<R>(body) gives a decoded
// response of class R.

#include <memory>
#include <string>
#include <vector>

#include "../flow/session_fixture.h"
#include "data/excel/excel_tables.h"
#include "model/event/event_runtime_data.h"
#include "model/runtime_data/runtime_data_manager.h"
#include "model/tutorial/tutorial_runtime_data.h"

namespace protocol_tests {

template <class R>
std::shared_ptr<R> Decoded(const std::string& body) {
    auto response = std::make_shared<R>();
    response->Decode(body);
    return response;
}

class RepliesTest : public flow_tests::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        for (const char* page : {"ORDER_CHECK", "DEAL_CHECK", "UNREALIZED_PROFITLOST", "UNREALIZED_PROFITLOST_INFO",
                                 "REALIZED_PROFITLOST", "REALIZED_PROFITLOST_INFO", "SETTLEMENT", "STORAGE"})
            pages_.Add(page, false, false, false, std::vector<std::string>(11, "t"));
        Korvane::Excel::AcctUISettingTable::Destroy();
        Korvane::GameExcelSystem::Instance()->excelDic["AcctUISettingTable"] = engine::ObjectRef(&pages_);
        auto* manager = RuntimeDataSystem::RuntimeDataManager::Instance();
        events = manager->Create<EventRuntimeData>(true);
        tutorial = manager->Create<TutorialRuntimeData>(true);
    }
    void TearDown() override {
        Korvane::Excel::AcctUISettingTable::Destroy();
        SessionTest::TearDown();
    }

    static engine::Json Parse(const std::string& text) { return engine::json::Parse(text).value(); }

    std::shared_ptr<EventRuntimeData> events;
    std::shared_ptr<TutorialRuntimeData> tutorial;

private:
    Korvane::Excel::AcctUISettingTable pages_;
};

}  // namespace protocol_tests
