#pragma once
// The resource centre's tables that belong to its class rather than to an instance, made once for the run
// (and afresh by the engine's reset): the finish and progress callbacks and the argument array registered
// under the name of each running load (a resource, package or bundle name), the duplicate requests queued
// behind a running load of their name, the names finished so far in each resource package, and the bundles
// downloaded so far in each bundle package.
//
// A name's callbacks and arguments are kept as one record; an empty callback or argument array stands for
// "none stored", which is all the three tables of the centre ever tell apart.

#include <string>
#include <string_view>
#include <vector>

#include "framework/loading_delegate.h"
#include "framework/resource_item.h"
#include "resources/center/resource_tables.h"

namespace Korvane {

// A duplicate request waiting for a running load of the same name.
struct QueueItem {
    LoadingFinishedDelegate doneCB;
    std::string resourceCode;
    ResourceArgs args;
    ResourceItemPtr item;  // the duplicate request, counted in its own storage when answered
};

// What is registered under one name.
struct LoadEvents {
    LoadingFinishedDelegate finish;
    LoadingProgressDelegate progress;
    ResourceArgs args;
};

class ResourceClassTables {
public:
    static ResourceClassTables& Shared();

    // A present callback whose targets are all valid replaces the one stored under the key, and present
    // arguments replace the stored ones; anything else leaves the key as it was.
    void Register(const std::string& key, const LoadingFinishedDelegate& finish,
                  const LoadingProgressDelegate& progress, const ResourceArgs& args);
    void Unregister(std::string_view key);
    // What the key holds, removed from the tables.
    LoadEvents Take(std::string_view key);
    // What the key holds, or null.
    const LoadEvents* Find(std::string_view key) const;

    // The duplicates queued under the name, removed from the table.
    std::vector<QueueItem> TakeQueue(std::string_view name);

    ResourceNameMap<LoadEvents> events;
    ResourceNameMap<std::vector<QueueItem>> queue;
    ResourceNameMap<std::vector<std::string>> resourcePackageLoadDone;
    ResourceNameMap<std::vector<std::string>> bundlePackageLoadDone;
};

}  // namespace Korvane
