/*
 * Keeps the back-navigation order in a vector whose last element is the top, so pushing, popping
 * and comparing all work at its end.
 */
#include "ui/page_history_stack.h"

#include <fmt/format.h>

#include "engine/core/enum_traits.h"
#include "framework/debug.h"

namespace Korvane {

void PageHistoryStack::Push(UIType type) {
    if (pages_.empty() || pages_.back() != type) pages_.push_back(type);
}

void PageHistoryStack::Pop(UIType type) {
    if (!pages_.empty() && pages_.back() == type) pages_.pop_back();
}

void PageHistoryStack::Remove(UIType type) { std::erase(pages_, type); }

// With [A, B], Back(B) gives A. When current is not on top, nothing is popped and the top itself
// is returned.
UIType PageHistoryStack::Back(UIType current) {
    Pop(current);
    if (pages_.empty()) pages_.push_back(UIType::UI_HUB);
    return pages_.back();
}

void PageHistoryStack::LogWarnings() const {
    Debug::LogWarning(fmt::format("[UIManager]PageHistory.Count = {}", pages_.size()));
    // Index 0 is the top: with three pages, i = 0 reads pages_[2].
    for (size_t i = 0; i < pages_.size(); ++i)
        Debug::LogWarning(
            fmt::format("[UIManager]PageHistory[{}] = {}", i, engine::EnumToString(pages_[pages_.size() - 1 - i])));
}

}  // namespace Korvane
