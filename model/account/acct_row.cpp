#include "model/account/acct_row.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/text/decimal.h"
#include "engine/text/number_parse.h"
#include "framework/debug.h"

namespace acct_detail {

std::optional<std::string> AcctRow::Text(std::string_view key) const {
    const engine::Json* v = engine::json::Find(row_, key);
    if (!v) return std::nullopt;
    return engine::json::TextForm(*v);
}

void AcctRow::Fail(std::string_view key, std::string_view why) {
    if (!failure_.empty()) return;
    failure_ = "\"";
    failure_ += key;
    failure_ += "\" ";
    failure_ += why;
}

std::optional<std::string> AcctRow::Required(std::string_view key) {
    auto text = Text(key);
    if (!text) Fail(key, "is missing");
    return text;
}

std::string AcctRow::RequiredText(std::string_view key) { return Required(key).value_or(std::string()); }

int32_t AcctRow::Int(std::string_view key) {
    auto text = Required(key);
    if (!text) return 0;
    auto v = engine::ParseInt32(*text);
    if (!v) {
        Fail(key, "is not a 32-bit integer: " + *text);
        return 0;
    }
    return *v;
}

float AcctRow::Float(std::string_view key) {
    auto text = Required(key);
    if (!text) return 0;
    // Plain decimal text converts exactly to the nearest float; other number forms (an exponent) go
    // through the double.
    if (auto d = engine::Decimal::Parse(*text)) return d->ToFloat();
    auto v = engine::ParseDouble(*text);
    if (!v || std::abs(*v) > std::numeric_limits<float>::max()) {
        Fail(key, "is not a number: " + *text);
        return 0;
    }
    return static_cast<float>(*v);
}

std::optional<double> AcctRow::Number(std::string_view key) {
    auto text = Required(key);
    if (!text) return std::nullopt;
    auto v = engine::ParseDouble(*text);
    if (!v) Fail(key, "is not a number: " + *text);
    return v;
}

int32_t AcctRow::RoundedInt(std::string_view key) {
    auto v = Number(key);
    if (!v) return 0;
    double r = std::round(*v);  // halves away from zero ...
    if (std::abs(*v - std::trunc(*v)) == 0.5 && std::fmod(r, 2.0) != 0) r -= std::copysign(1.0, *v);  // ... to even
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
