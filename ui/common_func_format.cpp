/*
 * Turns numbers into display text and converts between Unix seconds and UTC time points. The
 * NumberFormat overloads pick a format by argument type: integers use the whole-number shape,
 * floats the two-decimal one. Each format is parsed on first use and then shared by later calls,
 * while the culture is passed in on every call.
 */
#include "ui/common_func_format.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/text/datetime.h"
#include "engine/text/format.h"

namespace CommonFunc {
namespace {

// Every figure the player sees comes through these, so they are parsed once.
const engine::CompiledFormat& IntFormat() {
    static const engine::CompiledFormat format(NUMBER_FORMAT_INT);
    return format;
}

const engine::CompiledFormat& PriceFormat() {
    static const engine::CompiledFormat format(NUMBER_FORMAT);
    return format;
}

}  // namespace

std::string NumberFormat(int value, const engine::NumberCulture& culture) { return IntFormat()(culture, value); }

std::string NumberFormat(std::int64_t value, const engine::NumberCulture& culture) {
    return IntFormat()(culture, value);
}

std::string NumberFormat(float value, const engine::NumberCulture& culture) { return PriceFormat()(culture, value); }

std::string NumberRateFormat(float value, bool /*showPlus*/, const engine::NumberCulture& culture) {
    static const engine::CompiledFormat plus(NUMBER_FORMAT_RATE_PLUS);
    static const engine::CompiledFormat minus(NUMBER_FORMAT_RATE);
    // Zero takes the plus format. A value that is not a number fails the comparison and takes the
    // format without a plus.
    return (value >= 0 ? plus : minus)(culture, value);
}

// 500 gives 1.05, 0 gives 1, and -10000 gives 0.
float ExtremelyToAddPercent(float value) { return (value + 10000.0f) / 10000.0f; }

double GetCurrentUnixTime() { return static_cast<double>(engine::WallClockUnixMicros()) / 1e6; }

UtcTime ConvertUnixTime(int seconds) { return UtcTime(std::chrono::seconds(seconds)); }

UtcTime TimeStampToDateTime(double seconds) {
    double millis = std::round(seconds * 1000.0);  // std::round takes halves away from zero
    // 2^62 ms is far beyond any calendar date and keeps the conversion inside the 64-bit range.
    constexpr double kLimit = 4611686018427387904.0;
    // This test must come before the cast below, since converting a double that does not fit into
    // a 64-bit integer is undefined behaviour.
    if (!std::isfinite(millis) || std::fabs(millis) > kLimit) {
        engine::Log::Error("TimeStampToDateTime: seconds out of range");
        return UtcTime{};
    }
    return UtcTime(std::chrono::milliseconds(static_cast<std::int64_t>(millis)));
}

int CompareDay(UtcTime t1, UtcTime t2) {
    // floor rounds towards the past, which matters before 1970: one millisecond before the epoch
    // falls on 1969-12-31, where a truncating cast would put it on 1970-01-01.
    auto d1 = std::chrono::floor<std::chrono::days>(t1);
    auto d2 = std::chrono::floor<std::chrono::days>(t2);
    return d1 < d2 ? -1 : (d1 > d2 ? 1 : 0);
}

}  // namespace CommonFunc
