#pragma once
// The screen types the UI manager is asked to show while the recorder lives, in order.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "ui/ui_manager.h"

namespace testsupport {

class ShowRecorder {
public:
    ShowRecorder() { Korvane::UIManager::AddShowListener(Listener()); }
    ~ShowRecorder() { Korvane::UIManager::RemoveShowListener(Listener()); }
    ShowRecorder(const ShowRecorder&) = delete;
    ShowRecorder& operator=(const ShowRecorder&) = delete;

    const std::vector<Korvane::UIType>& shown() const noexcept { return shown_; }
    size_t Count(Korvane::UIType type) const {
        return static_cast<size_t>(std::count(shown_.begin(), shown_.end(), type));
    }
    void Clear() noexcept { shown_.clear(); }

private:
    Korvane::UIManager::ShowListener Listener() {
        return Korvane::UIManager::ShowListener::Bind(this, &ShowRecorder::OnShow);
    }
    void OnShow(Korvane::UIType type) { shown_.push_back(type); }

    std::vector<Korvane::UIType> shown_;
};

}  // namespace testsupport
