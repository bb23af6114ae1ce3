#pragma once
// Design tables a test makes itself: each is bound under its table name where its accessor looks, and
// freed with the holder (or on Clear).

#include <memory>
#include <vector>

#include "data/excel/game_excel_system.h"
#include "engine/core/object.h"

namespace testsupport {

class TestTables {
public:
    template <class T>
    T* Add() {
        auto table = std::make_unique<T>();
        T* raw = table.get();
        T::Destroy();
        Korvane::GameExcelSystem::Instance()->excelDic[T::kTableName] = engine::ObjectRef(raw);
        tables_.push_back(std::move(table));
        return raw;
    }
    void Clear() { tables_.clear(); }

private:
    std::vector<std::unique_ptr<engine::Object>> tables_;
};

}  // namespace testsupport
