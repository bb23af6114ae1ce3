#include "engine/render/line_breaker.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <memory>

#include "engine/core/log.h"

namespace engine::render {
namespace {

icu::BreakIterator* Iterator() {
    // Made once: building the rules is the expensive part.
    static std::unique_ptr<icu::BreakIterator> it = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(
            icu::BreakIterator::createLineInstance(icu::Locale("zh", "TW"), status));
        if (U_FAILURE(status)) {
            Log::Error(std::string("ICU line breaking is unavailable: ") + u_errorName(status));
            made.reset();
        }
        return made;
    }();
    return it.get();
}

}  // namespace

std::vector<LineBreak> FindLineBreaks(std::u32string_view text) {
    std::vector<LineBreak> out;
    if (text.empty()) return out;
    // ICU works in UTF-16: keep the code point index of every UTF-16 unit.
    icu::UnicodeString u16;
    std::vector<size_t> cpOf;
    cpOf.reserve(text.size() + 1);
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i] > 0x10FFFF || (text[i] >= 0xD800 && text[i] <= 0xDFFF) ? U'\uFFFD' : text[i];
        u16.append(static_cast<UChar32>(c));
        while (cpOf.size() < static_cast<size_t>(u16.length())) cpOf.push_back(i);
    }
    cpOf.push_back(text.size());
    icu::BreakIterator* it = Iterator();
    if (!it) {
        // Without ICU: forced breaks after line feeds, and the end.
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == U'\n' && i + 1 < text.size()) out.push_back({i + 1, true});
        out.push_back({text.size(), true});
        return out;
    }
    it->setText(u16);
    for (int32_t p = it->next(); p != icu::BreakIterator::DONE; p = it->next()) {
        const int32_t status = it->getRuleStatus();
        const bool hard = status >= UBRK_LINE_HARD && status < UBRK_LINE_HARD_LIMIT;
        out.push_back({cpOf[static_cast<size_t>(p)], hard});
    }
    // The iterator keeps a reference to the text; leave it with none.
    it->setText(icu::UnicodeString());
    if (out.empty() || out.back().position != text.size()) out.push_back({text.size(), true});
    return out;
}

}  // namespace engine::render
