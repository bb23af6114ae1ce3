/*
 * Records when each stage of a resource's load happened, in seconds and frames, and formats the
 * records as coloured log lines. AddLoadCmd has to come first for a name because it alone creates
 * the record. The other stages look the record up, and only warn when there is none.
 * LogResourceTracker writes out the records, which stay until ClearTracker empties the map.
 */
#include "resources/center/resource_tracker.h"

#include <fmt/format.h>

#include "engine/core/time.h"
#include "resources/center/resource_log.h"

namespace Korvane {
namespace {

float Now() { return engine::Time::realtimeSinceStartup(); }
int Frame() { return engine::Time::frameCount(); }

using C = Logger::Color;

std::string Html(std::string_view text, C color) { return ResourceTracker::AddHtmlColor(text, color); }

// A colour without a text value gives an empty string, so the tag is still written, with an empty
// colour.
std::string_view ColorText(C color) { return engine::EnumStringValue(color).value_or(""); }

}  // namespace

std::string ResourceTracker::AddHtmlColor(std::string_view str, Logger::Color color) {
    return fmt::format("<font color=\"{}\">{}</font>", ColorText(color), str);
}

std::string ResourceTracker::AddColor(std::string_view str, Logger::Color color) {
    return fmt::format("<color={}>{}</color>", ColorText(color), str);
}

std::string ResourceTrackerData::DiffText() const {
    std::string s = key;
    s += Html(" BD = " + bundleName, C::Brown);
    s += Html(fmt::format("  L_BD_F = {}", loadBundleFrame), C::Green);
    s += Html(fmt::format("  Q# = {}", QueueResourceNumber), C::Green);
    s += Html(fmt::format("<br>cmdF = {}", cmdFrame), C::Olive);
    s += Html(fmt::format(" cmdT = {}", cmdTime), C::Olive);
    s += Html(fmt::format("  L_I_T = {}", loadItemTime), C::Brown);
    s += Html(fmt::format("  L_I_F = {}", loadItemFrame), C::Brown);
    s += Html(fmt::format("  S_T = {:.3f}", startTime), C::Orange);
    s += Html(fmt::format("  E_T = {:.3f}", endTime), C::Orange);
    s += Html(fmt::format("  D_T = {:.3f}", endTime - startTime), C::Orange);
    s += Html(fmt::format("  S_F = {}", startFrame), C::Orange);
    // Widening to 64 bits first keeps the subtraction from overflowing an int. A start in frame
    // 120 and an end in frame 135 give 15.
    s += Html(fmt::format("  D_F = {}", static_cast<int64_t>(endFrame) - startFrame), C::Orange);
    s += Html(fmt::format("  L_BD_DT = {:.3f}", loadBundleEndTime - loadBundleStartTime), C::Magenta);
    s += Html(fmt::format("  L_BD_DF = {}", loadBundleEndFrame - loadBundleStartFrame), C::Magenta);
    return s;
}

void ResourceTrackerData::LogDiff() const { resource_log::DebugError(DiffText()); }

ResourceTrackerData* ResourceTracker::Find(const std::string& name) {
    // Uses find and not the index operator, which would quietly create an empty record for an
    // unknown name. The returned pointer stays good while other names are added, until
    // ClearTracker.
    auto it = resourceTracker.find(name);
    if (it != resourceTracker.end()) return &it->second;
    resource_log::DebugWarning("no tracker data : " + name);
    return nullptr;
}

void ResourceTracker::AddLoadCmd(const std::string& name) {
    // A repeated command keeps the first record with its times, so a name can be measured afresh
    // only after ClearTracker.
    if (resourceTracker.count(name)) {
        resource_log::DebugWarning(fmt::format("same data : {} : {}", name, Frame()));
        return;
    }
    ResourceTrackerData& d = resourceTracker[name];
    // The record carries its own name so that DiffText can print it without the map.
    d.key = name;
    d.cmdTime = Now();
    d.cmdFrame = Frame();
}

void ResourceTracker::AddQueueResourceNumber(const std::string& name, const std::string& bundleName, int length) {
    if (auto* d = Find(name)) {
        d->loadBundleFrame = Frame();
        d->QueueResourceNumber = length;
        d->bundleName = bundleName;
    }
}

// The flag controls only the log line; time and frame are stored either way, and a second call
// overwrites them.
void ResourceTracker::AddTrackerLoadItem(const std::string& name, bool logStartLoad) {
    auto* d = Find(name);
    if (!d) return;
    if (logStartLoad) resource_log::DebugWarning(fmt::format("Start Load: {} : {}", name, Frame()));
    d->loadItemTime = Now();
    d->loadItemFrame = Frame();
}

void ResourceTracker::AddResourceTrackerStart(const std::string& name) {
    if (auto* d = Find(name)) {
        d->startTime = Now();
        d->startFrame = Frame();
    }
}

void ResourceTracker::AddResourceTrackerEnd(const std::string& name) {
    if (auto* d = Find(name)) {
        d->endTime = Now();
        d->endFrame = Frame();
    }
}

void ResourceTracker::AddBundleTrackerStart(const std::string& name) {
    if (auto* d = Find(name)) {
        d->loadBundleStartTime = Now();
        d->loadBundleStartFrame = static_cast<float>(Frame());
    }
}

void ResourceTracker::AddBundleTrackerEnd(const std::string& name) {
    if (auto* d = Find(name)) {
        d->loadBundleEndTime = Now();
        d->loadBundleEndFrame = static_cast<float>(Frame());
    }
}

void ResourceTracker::LogResourceTracker() const {
    resource_log::DebugError(fmt::format("Log tracker data : {} , {}", Frame(), Now()));
    // The map is unordered, so the lines do not follow the order of loading; compare cmdF to put
    // them in sequence.
    for (const auto& [name, data] : resourceTracker) data.LogDiff();
}

}  // namespace Korvane
