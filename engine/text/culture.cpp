/*
 * Builds each preset culture once, on first use; the current number culture is a separate copy
 * that SetCurrent overwrites in place, so a reference held from Current() shows the new values.
 */
#include "engine/text/culture.h"

namespace engine {
namespace {
NumberCulture& current() {
    static NumberCulture c = NumberCulture::ZhTW();
    return c;
}
}  // namespace

const NumberCulture& NumberCulture::ZhTW() {
    static const NumberCulture c{};
    return c;
}

const NumberCulture& NumberCulture::Invariant() {
    static const NumberCulture c = [] {
        NumberCulture inv;
        inv.name = "";
        return inv;
    }();
    return c;
}

const DateCulture& DateCulture::ZhTW() {
    static const DateCulture c{};
    return c;
}

const NumberCulture& NumberCulture::Current() { return current(); }
void NumberCulture::SetCurrent(const NumberCulture& culture) { current() = culture; }

}  // namespace engine
