#pragma once
// The centre's requests in flight. A started request waits (in both waiting lists, its callbacks registered
// under its name) until its completion is handled or it expires; while a name waits, further requests for
// it queue behind that load, whatever their storage, and are answered with it.
//
// A completion, from whichever source loaded the asset, goes: out of the waiting lists; the progress
// callback (1.0); the finish callback; then the queued duplicates in arrival order, each counted in its own
// storage when an asset came back. While the duplicates are answered the asset is pinned, so a caller that
// releases it at once from its callback cannot free what the next one is about to receive.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "framework/loading_delegate.h"
#include "framework/resource_item.h"
#include "resources/center/resource_class_tables.h"
#include "resources/center/resource_tables.h"

namespace Korvane {

// Calls finishCb with (obj, the request's name, the request, args + success): through the validity-checked
// notifier when the request's checkDelegateValid is set, else directly.
void NotifyFinished(const LoadingFinishedDelegate& finishCb, engine::Object* obj, const ResourceItemPtr& item,
                    bool success, const ResourceArgs& args);
// The same for `first` followed by `then`, which is what calling `first + then` does (each live entry in
// order), without joining the two lists.
void NotifyFinished(const LoadingFinishedDelegate& first, const LoadingFinishedDelegate& then, engine::Object* obj,
                    const ResourceItemPtr& item, bool success, const ResourceArgs& args);

class ResourceRequests {
public:
    explicit ResourceRequests(ResourceTables& tables) : tables_(tables) {}
    ResourceRequests(const ResourceRequests&) = delete;
    ResourceRequests& operator=(const ResourceRequests&) = delete;

    // The names and the requests waiting, in arrival order (waitLoadingList, waitLoadingResourceItemList).
    const std::vector<std::string>& names() const noexcept { return names_; }
    const std::vector<ResourceItemPtr>& items() const noexcept { return items_; }
    bool IsLoading(std::string_view name) const {
        return !names_.empty() && std::find(names_.begin(), names_.end(), name) != names_.end();
    }

    // The request starts waiting, its callbacks and arguments registered under its name.
    void Add(const ResourceItemPtr& item, const LoadingFinishedDelegate& finish,
             const LoadingProgressDelegate& progress, const ResourceArgs& args);
    // A duplicate waits behind the running load of its name; its progress callback is not kept.
    void Queue(const ResourceItemPtr& item, LoadingFinishedDelegate finish, ResourceArgs args);

    // A load ended with the asset found, or null: stored in the request's storage with count 1 and
    // completed as a success, or completed as a failure. Dropped for an expired request.
    void Finish(const ResourceItemPtr& item, engine::Object* obj);
    // The completion of a request (nothing while the application quits).
    void Complete(const std::string& name, engine::Object* obj, const ResourceItemPtr& item, bool success);

    // Every waiting scene-storage request expires: it leaves the waiting lists and its callbacks are
    // dropped. Returns the duplicates of other storages that were queued behind them, for the caller to
    // ask again; those of the scene storage go with their stage.
    std::vector<QueueItem> ExpireScene();

private:
    void RemoveFromWaiting(const ResourceItemPtr& item);

    ResourceTables& tables_;
    std::vector<std::string> names_;
    std::vector<ResourceItemPtr> items_;
};

}  // namespace Korvane
