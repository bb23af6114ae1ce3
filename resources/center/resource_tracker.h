#pragma once
// Debug aid of the resource centre: per resource name, when its load was commanded, queued, started and
// ended, in real time and frames. Off unless switched on in the centre's settings.

#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/logger.h"

namespace Korvane {

struct ResourceTrackerSetting {
    bool enableTracker = false;
    bool enableTrackerCommandLog = false;
    bool enableTrackerLoadLog = false;
    void DisableAll() noexcept { enableTracker = enableTrackerCommandLog = enableTrackerLoadLog = false; }
};

struct ResourceTrackerData {
    std::string key;
    float cmdTime = 0;
    int cmdFrame = 0;
    float loadItemTime = 0;
    int loadItemFrame = 0;
    float startTime = 0;
    int startFrame = 0;
    float endTime = 0;
    int endFrame = 0;
    int loadBundleFrame = 0;
    int QueueResourceNumber = 0;
    std::string bundleName;
    float loadBundleStartTime = 0;
    float loadBundleStartFrame = 0;
    float loadBundleEndTime = 0;
    float loadBundleEndFrame = 0;

    // One error-level line with the differences.
    void LogDiff() const;
    std::string DiffText() const;
};

class ResourceTracker {
public:
    void ClearTracker() { resourceTracker.clear(); }
    void AddLoadCmd(const std::string& name);
    void AddQueueResourceNumber(const std::string& name, const std::string& bundleName, int length);
    void AddTrackerLoadItem(const std::string& name, bool logStartLoad);
    void AddResourceTrackerStart(const std::string& name);
    void AddResourceTrackerEnd(const std::string& name);
    void AddBundleTrackerStart(const std::string& name);
    void AddBundleTrackerEnd(const std::string& name);
    void LogResourceTracker() const;

    // "<font color=\"red\">text</font>" and "<color=red>text</color>", with the colour's text value.
    static std::string AddHtmlColor(std::string_view str, Logger::Color color);
    static std::string AddColor(std::string_view str, Logger::Color color);

    std::unordered_map<std::string, ResourceTrackerData> resourceTracker;

private:
    ResourceTrackerData* Find(const std::string& name);
};

}  // namespace Korvane
