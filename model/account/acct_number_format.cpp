/*
 * Formats numbers through patterns compiled once on first use, while the culture is looked up at
 * every call, so a culture change shows in the next text.
 */
#include "model/account/acct_number_format.h"

#include "engine/text/culture.h"
#include "engine/text/format.h"

namespace acct_format {
namespace {

const engine::CompiledFormat& Whole() {
    static const engine::CompiledFormat format("{0:#,0}");
    return format;
}
const engine::CompiledFormat& Price() {
    static const engine::CompiledFormat format("{0:#,0.00}");
    return format;
}

}  // namespace

std::string NumberFormat(int32_t value) { return NumberFormat(static_cast<int64_t>(value)); }

std::string NumberFormat(int64_t value) { return Whole()(engine::NumberCulture::Current(), value); }

std::string NumberFormat(float value) { return Price()(engine::NumberCulture::Current(), value); }

std::string NumberRateFormat(float value) {
    static const engine::CompiledFormat plus("+{0:#,0.00}%");
    static const engine::CompiledFormat minus("{0:#,0.00}%");
    // Zero takes the plus pattern and reads "+0.00%"; a negative number brings its own sign, so
    // -1.5 reads "-1.50%" where the culture uses a decimal point.
    return (value >= 0 ? plus : minus)(engine::NumberCulture::Current(), value);
}

}  // namespace acct_format
