#pragma once
// The resource centre's entry points to its load tracker: each does nothing unless the tracker is switched
// on in the centre's settings, so the tracker costs nothing in ordinary play.

#include <string>

#include "resources/center/resource_tracker.h"

namespace Korvane {

class LoadTracker {
public:
    // Reads the switches of `setting` (the centre's) at every call.
    explicit LoadTracker(const ResourceTrackerSetting& setting) : setting_(setting) {}

    void ClearTracker();
    void LogTracker();
    // With the command log on, clears the debug menu's message and warns before the command is recorded.
    void LogLoadCommand(const std::string& name);
    // Records length - 1.
    void AddQueueResourceNumber(const std::string& name, const std::string& bundleName, int length);
    void AddTrackerLoadItem(const std::string& name);
    void AddResourceTrackerStart(const std::string& name);
    void AddResourceTrackerEnd(const std::string& name);
    void AddBundleTrackerStart(const std::string& name);
    void AddBundleTrackerEnd(const std::string& name);

    ResourceTracker& tracker() noexcept { return tracker_; }

private:
    bool on() const noexcept { return setting_.enableTracker; }

    const ResourceTrackerSetting& setting_;
    ResourceTracker tracker_;
};

}  // namespace Korvane
