#pragma once
// A framework test with the design tables the player data reads: a level curve (level 1 from 0, 2 from
// 100, 3 from 300 experience) and the game rules with a dealing fee of 1425 millionths. Messages sent
// while it runs are recorded in order, as "<id>:<value>".

#include <string>
#include <vector>

#include <fmt/format.h>

#include "data/excel/excel_tables.h"
#include "data/excel/game_excel_system.h"
#include "data/level_up_data_system.h"
#include "framework/framework_state_fixture.h"
#include "framework/messenger.h"

namespace flow_tests {

class SessionTest : public framework_tests::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        curve_.SetStoredLists({1, 2, 3}, {{1, 0}, {2, 100}, {3, 300}});
        curve_.OnAfterDeserialize();
        rules_.dealFee = 1425;
        auto& tables = Korvane::GameExcelSystem::Instance()->excelDic;
        tables.emplace("LevelUpTable", engine::ObjectRef(&curve_));
        tables.emplace("GameSettingTable", engine::ObjectRef(&rules_));
        Listen<int64_t>(Korvane::MessageNameEnum::PLAYER_EXP_CHANGED);
        Listen<int64_t>(Korvane::MessageNameEnum::PLAYER_CASH_CHANGED);
        Listen<int64_t>(Korvane::MessageNameEnum::PLAYER_PEEK_CHANGED);
        Listen<int32_t>(Korvane::MessageNameEnum::PLAYER_LV_CHANGED);
    }
    void TearDown() override {
        Korvane::Excel::LevelUpTable::Destroy();
        Korvane::Excel::GameSettingTable::Destroy();
        FrameworkTest::TearDown();
    }

    void SetDealFee(int32_t fee) { rules_.dealFee = fee; }

    std::vector<std::string> messages;

private:
    template <class T>
    void Listen(Korvane::MessageNameEnum id) {
        Korvane::Messenger::AddGlobalListener(
            id, Korvane::Callback<T>::Make(
                    this, [this, id](T v) { messages.push_back(fmt::format("{}:{}", engine::EnumName(id), v)); },
                    static_cast<int>(id)));
    }

    Korvane::Excel::LevelUpTable curve_;
    Korvane::Excel::GameSettingTable rules_;
};

}  // namespace flow_tests
