/*
 * Guards each call to the tracker with on(), which reads the switch anew, so a changed setting
 * takes effect at the next call. What is reported while it is off is lost, not kept for later.
 */
#include "resources/center/load_tracker.h"

#include <limits>

#include "resources/center/resource_log.h"

namespace Korvane {

void LoadTracker::ClearTracker() {
    if (on()) tracker_.ClearTracker();
}

void LoadTracker::LogTracker() {
    if (on()) tracker_.LogResourceTracker();
}

void LoadTracker::LogLoadCommand(const std::string& name) {
    if (!on()) return;
    if (setting_.enableTrackerCommandLog) {
        resource_log::ClearDebugMenuMessage();
        resource_log::DebugWarning("Log Load Command name = " + name);
    }
    tracker_.AddLoadCmd(name);
}

void LoadTracker::AddQueueResourceNumber(const std::string& name, const std::string& bundleName, int length) {
    // The smallest int is passed on unchanged, because subtracting 1 from it would overflow. A
    // length of 4 is recorded as 3, and 0 as -1.
    if (on())
        tracker_.AddQueueResourceNumber(name, bundleName,
                                        length > std::numeric_limits<int>::min() ? length - 1 : length);
}

void LoadTracker::AddTrackerLoadItem(const std::string& name) {
    if (on()) tracker_.AddTrackerLoadItem(name, setting_.enableTrackerLoadLog);
}

void LoadTracker::AddResourceTrackerStart(const std::string& name) {
    if (on()) tracker_.AddResourceTrackerStart(name);
}

void LoadTracker::AddResourceTrackerEnd(const std::string& name) {
    if (on()) tracker_.AddResourceTrackerEnd(name);
}

void LoadTracker::AddBundleTrackerStart(const std::string& name) {
    if (on()) tracker_.AddBundleTrackerStart(name);
}

void LoadTracker::AddBundleTrackerEnd(const std::string& name) {
    if (on()) tracker_.AddBundleTrackerEnd(name);
}

}  // namespace Korvane
