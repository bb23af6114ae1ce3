#pragma once
// Reads one account row for the sheet builders. Values are read through their text form, so a number
// sent as a JSON string or as a JSON number reads the same. Every required read that fails (absent key,
// text that does not parse, a value beyond 32 bits) marks the row failed with the first reason; the
// reads then go on with 0 so a builder can finish its row and check once.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/json.h"

namespace acct_detail {

class AcctRow {
public:
    explicit AcctRow(const engine::Json& row) : row_(row) {}

    // The text form when the key is present.
    std::optional<std::string> Text(std::string_view key) const;
    std::string TextOr(std::string_view key, std::string fallback = {}) const {
        return Text(key).value_or(std::move(fallback));
    }
    std::string RequiredText(std::string_view key);
    // A 32-bit integer.
    int32_t Int(std::string_view key);
    // A decimal number as the nearest 32-bit float.
    float Float(std::string_view key);
    // A decimal number rounded to the nearest integer, a half to the even neighbour; 32 bits.
    int32_t RoundedInt(std::string_view key);
    // A decimal number with its fraction dropped toward zero.
    int64_t TruncatedWhole(std::string_view key);

    bool ok() const noexcept { return failure_.empty(); }
    const std::string& failure() const noexcept { return failure_; }

private:
    std::optional<std::string> Required(std::string_view key);
    const engine::Json* Member(std::string_view key);
    std::optional<double> Number(std::string_view key);
    void Fail(std::string_view key, std::string_view why);

    const engine::Json& row_;
    std::string failure_;
};

// "yyyy-MM-dd" as "yyyy/MM/dd" (every "-" replaced).
std::string SlashDate(std::string text);

}  // namespace acct_detail

namespace acct_detail {

// One call of `row(element)` per element of the array in order, JSON null elements skipped; `row`
// returns the failure reason of its row, empty when it decoded. The first failure, a non-object element
// or a list that is no array is logged once with the sheet's name and ends the decode with false.
template <class RowFn>
bool DecodeRows(const engine::Json& list, std::string_view sheet, RowFn&& row);

void LogDecodeFailure(std::string_view sheet, size_t index, std::string_view reason);

template <class RowFn>
bool DecodeRows(const engine::Json& list, std::string_view sheet, RowFn&& row) {
    if (!list.is_array()) {
        LogDecodeFailure(sheet, 0, "the rows are not an array");
        return false;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const engine::Json& element = list[i];
        if (element.is_null()) continue;
        if (!element.is_object()) {
            LogDecodeFailure(sheet, i, "the row is not an object");
            return false;
        }
        const std::string failure = row(element);
        if (!failure.empty()) {
            LogDecodeFailure(sheet, i, failure);
            return false;
        }
    }
    return true;
}

}  // namespace acct_detail
