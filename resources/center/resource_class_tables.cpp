/*
 * Keeps one record of callbacks and arguments per load name, plus the queued duplicates, in a
 * single object reached through Shared(). Register merges into a name's record and Find looks
 * without changing it. Take and TakeQueue move the contents out and erase the entry, so one
 * registration is not handed out twice.
 */
#include "resources/center/resource_class_tables.h"

#include <utility>

#include "engine/core/reset_registry.h"
#include "framework/delegate_extended.h"

namespace Korvane {

ResourceClassTables& ResourceClassTables::Shared() {
    static ResourceClassTables tables;
    // Runs once, on the first call. The reset assigns a fresh value into the same object, so
    // references from Shared() stay valid while the tables behind them become empty.
    static const bool registered = engine::RegisterReset([] { tables = ResourceClassTables(); });
    (void)registered;
    return tables;
}

void ResourceClassTables::Register(const std::string& key, const LoadingFinishedDelegate& finish,
                                   const LoadingProgressDelegate& progress, const ResourceArgs& args) {
    const bool keepFinish = finish && DelegateExtended::CheckAllValidity(finish);
    const bool keepProgress = progress && DelegateExtended::CheckAllValidity(progress);
    if (!keepFinish && !keepProgress && args.empty()) return;
    // Reached only when there is something to keep, so a call with nothing usable leaves no empty
    // record.
    LoadEvents& e = events[key];
    if (keepFinish) e.finish = finish;
    if (keepProgress) e.progress = progress;
    if (!args.empty()) e.args = args;
}

void ResourceClassTables::Unregister(std::string_view key) {
    if (auto it = events.find(key); it != events.end()) events.erase(it);
}

LoadEvents ResourceClassTables::Take(std::string_view key) {
    if (events.empty()) return {};
    auto it = events.find(key);
    if (it == events.end()) return {};
    LoadEvents e = std::move(it->second);
    events.erase(it);
    return e;
}

const LoadEvents* ResourceClassTables::Find(std::string_view key) const {
    auto it = events.find(key);
    return it == events.end() ? nullptr : &it->second;
}

std::vector<QueueItem> ResourceClassTables::TakeQueue(std::string_view name) {
    if (queue.empty()) return {};
    auto it = queue.find(name);
    if (it == queue.end()) return {};
    std::vector<QueueItem> queued = std::move(it->second);
    queue.erase(it);
    return queued;
}

}  // namespace Korvane
