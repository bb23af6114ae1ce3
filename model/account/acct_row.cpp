/*
 * Converts the members of one JSON row into typed values and keeps the first failure met. Int and
 * Float go through Member, RoundedInt and TruncatedWhole through Number, and each reports trouble
 * to Fail and returns 0. A 0 therefore proves nothing by itself: a caller has to check ok() or
 * failure() after its reads. LogDecodeFailure writes the final report for a sheet.
 */
#include "model/account/acct_row.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/text/decimal.h"
#include "engine/text/number_parse.h"
#include "framework/debug.h"

namespace acct_detail {

// An absent key gives nothing without marking the row failed, which suits optional values;
// Required adds the failure.
std::optional<std::string> AcctRow::Text(std::string_view key) const {
    const engine::Json* v = engine::json::Find(row_, key);
    if (!v) return std::nullopt;
    return engine::json::TextForm(*v);
}

void AcctRow::Fail(std::string_view key, std::string_view why) {
    // The first reason stays, since the reads carry on after a failure and may meet more.
    if (!failure_.empty()) return;
    std::string text;
    text.reserve(key.size() + why.size() + 3);
    text.push_back('"');
    text.append(key);
    text.append("\" ");
    text.append(why);
    failure_ = std::move(text);
}

std::optional<std::string> AcctRow::Required(std::string_view key) {
    auto text = Text(key);
    if (!text) Fail(key, "is missing");
    return text;
}

// A key that is present with empty text passes; an absent one fails.
std::string AcctRow::RequiredText(std::string_view key) { return Required(key).value_or(std::string()); }

// Numbers and strings are read in place; other kinds through their text form, as everything is.
const engine::Json* AcctRow::Member(std::string_view key) {
    const engine::Json* v = engine::json::Find(row_, key);
    if (!v) Fail(key, "is missing");
    return v;
}

int32_t AcctRow::Int(std::string_view key) {
    const engine::Json* member = Member(key);
    if (!member) return 0;
    std::optional<int32_t> v;
    if (auto n = engine::json::GetLong(*member)) {
        // An integer outside the range, such as 3000000000, leaves `v` empty and is reported
        // below; it is not retried as text.
        if (*n >= std::numeric_limits<int32_t>::min() && *n <= std::numeric_limits<int32_t>::max())
            v = static_cast<int32_t>(*n);
    } else if (member->is_string()) {
        v = engine::ParseInt32(member->get_ref<const std::string&>());
    } else {
        v = engine::ParseInt32(engine::json::TextForm(*member));
    }
    if (!v) Fail(key, "is not a 32-bit integer: " + engine::json::TextForm(*member));
    return v.value_or(0);
}

float AcctRow::Float(std::string_view key) {
    const engine::Json* member = Member(key);
    if (!member) return 0;
    if (member->is_string()) {
        if (auto d = engine::Decimal::Parse(member->get_ref<const std::string&>())) return d->ToFloat();
    } else if (auto n = engine::json::GetLong(*member)) {
        return static_cast<float>(*n);  // the nearest float, as its decimal text would give
    }
    const std::string text = engine::json::TextForm(*member);
    // Plain decimal text converts exactly to the nearest float; other number forms (an exponent) go
    // through the double.
    if (auto d = engine::Decimal::Parse(text)) return d->ToFloat();
    auto v = engine::ParseDouble(text);
    // The limit is tested before the cast: 1e39 is a valid double but has no finite float.
    if (!v || std::abs(*v) > std::numeric_limits<float>::max()) {
        Fail(key, "is not a number: " + text);
        return 0;
    }
    return static_cast<float>(*v);
}

std::optional<double> AcctRow::Number(std::string_view key) {
    const engine::Json* member = Member(key);
    if (!member) return std::nullopt;
    std::optional<double> v;
    if (member->is_string()) {
        v = engine::ParseDouble(member->get_ref<const std::string&>());
    } else if (member->is_number()) {
        v = engine::json::GetDouble(*member);
    } else {
        v = engine::ParseDouble(engine::json::TextForm(*member));
    }
    if (!v) Fail(key, "is not a number: " + engine::json::TextForm(*member));
    return v;
}

int32_t AcctRow::RoundedInt(std::string_view key) {
    auto v = Number(key);
    if (!v) return 0;
    double r = std::round(*v);  // halves away from zero ...
    // 2.5 rounds to 3, which is odd, so 1 is taken off and gives 2; 3.5 gives 4 and stays; -2.5
    // goes from -3 to -2.
    if (std::abs(*v - std::trunc(*v)) == 0.5 && std::fmod(r, 2.0) != 0) r -= std::copysign(1.0, *v);  // ... to even
    // The range is checked after rounding, so 2147483647.4 still fits while 2147483647.5 becomes
    // 2147483648 and fails.
    if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max()) {
        Fail(key, "does not fit 32 bits");
        return 0;
    }
    return static_cast<int32_t>(r);
}

int64_t AcctRow::TruncatedWhole(std::string_view key) {
    auto v = Number(key);
    if (!v) return 0;
    const double t = std::trunc(*v);
    // The bound lies just under 2^63, about 9.22e18, so the cast below cannot overflow.
    if (std::abs(t) >= 9.2e18) {
        Fail(key, "is out of range");
        return 0;
    }
    return static_cast<int64_t>(t);
}

std::string SlashDate(std::string text) {
    std::replace(text.begin(), text.end(), '-', '/');
    return text;
}

}  // namespace acct_detail

namespace acct_detail {

// `index` counts from 0 and includes the null elements that were skipped; 0 is also passed for a
// list that is no array.
void LogDecodeFailure(std::string_view sheet, size_t index, std::string_view reason) {
    std::string text = "[AcctUIData] ";
    text += sheet;
    text += " not built: row ";
    text += std::to_string(index);
    text += ": ";
    text += reason;
    Korvane::Debug::LogError(text);
}

}  // namespace acct_detail
