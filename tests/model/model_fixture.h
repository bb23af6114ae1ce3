#pragma once
// A fresh engine per test with what the model reads pinned: the wall clock, the device's local offset,
// the design tables (registered with the table loader) and the text table.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/excel/excel_tables.h"
#include "data/excel/game_excel_system.h"
#include "data/text/text_table.h"
#include "engine/text/datetime.h"
#include "framework/application_status_sensor.h"
#include "framework/reset_kill_list.h"
#include "support/engine_fixture.h"
#include "support/test_tables.h"

namespace model_tests {

class ModelTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Korvane::killWhenResetList().clear();
        engine::SetLocalOffsetMinutes(0);
    }
    void TearDown() override {
        tables_.Clear();
        engine::ResetWallClock();
        engine::SetLocalOffsetMinutes(std::nullopt);
        EngineTest::TearDown();
    }

    // Pins "now" to a wall-clock time at the given offset (market time by default).
    static void SetNow(int year, int month, int day, int hour, int minute, int second = 0,
                       int offsetMinutes = engine::kMarketOffsetMinutes) {
        const int64_t micros =
            engine::DateTime::FromCivil(year, month, day, hour, minute, second, offsetMinutes).value().UnixMicros();
        engine::SetWallClock([micros] { return micros; });
    }

    // A table of class T owned by the test and registered where its accessor looks.
    template <class T>
    T* Table() {
        return tables_.Add<T>();
    }

    static void Text(const std::string& id, const std::string& text) {
        Korvane::TextTable::AddOverrideString(id, text);
    }

private:
    testsupport::TestTables tables_;
};

}  // namespace model_tests
