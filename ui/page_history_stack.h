#pragma once
// The screens opened in order, top last: what the back action returns to. The UI manager owns one and
// hands it out as its PageHistory.

#include <vector>

#include "ui/ui_type.h"

namespace Korvane {

class PageHistoryStack {
public:
    std::vector<UIType>& pages() noexcept { return pages_; }
    const std::vector<UIType>& pages() const noexcept { return pages_; }

    // Puts the type on top unless it is there already.
    void Push(UIType type);
    // Takes the type off the top when it is there.
    void Pop(UIType type);
    // Every occurrence, the others keeping their order.
    void Remove(UIType type);
    void Clear() noexcept { pages_.clear(); }
    // The current screen leaves the top; the page below it, the hub when none is left (which then becomes
    // the history).
    UIType Back(UIType current);
    // The history from the top, as debug warnings.
    void LogWarnings() const;

private:
    std::vector<UIType> pages_;
};

}  // namespace Korvane
