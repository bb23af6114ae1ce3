/*
 * Carries requests from waiting to answered. Add puts a request in the waiting lists and registers
 * its callbacks, Queue parks duplicates of a running name, and Finish stores the asset and passes
 * on to Complete, which detaches everything held under the name before calling anyone. ExpireScene
 * withdraws the scene-storage requests instead, and its flag makes a later Finish for them do
 * nothing. Callbacks may re-enter this code, which is why state is moved out first and argument
 * arrays are kept per nesting level.
 */
#include "resources/center/resource_requests.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "resources/center/resource_log.h"

namespace Korvane {

namespace {

// The argument arrays handed to finish callbacks, one per nesting level (a callback may load again), kept
// for reuse: every screen's load is answered from the tables, and an answer should allocate nothing.
struct ArgsLevels {
    // Held by pointer so that growing the list for a deeper level does not move an array that an
    // outer callback is still reading.
    std::vector<std::unique_ptr<ResourceArgs>> levels;
    // The number of levels in use, and so the index of the next free one.
    size_t depth = 0;
};

// Holds the caller's arguments with the success flag appended for the length of one notification:
// {"pkg"} and true become {"pkg", true}. Instances must end in reverse order of creation, as
// locals do, because each one gives back the topmost level.
class FlaggedArgs {
public:
    FlaggedArgs(const ResourceArgs& args, bool success) {
        if (args.empty()) {
            // The flag alone: shared constants, as most callers pass no arguments.
            static const ResourceArgs kSucceeded{true}, kFailed{false};
            args_ = success ? &kSucceeded : &kFailed;
            return;
        }
        ArgsLevels& pool = Pool();
        if (pool.depth == pool.levels.size()) pool.levels.push_back(std::make_unique<ResourceArgs>());
        // Raising the depth reserves this array, so a notification made from inside the callback
        // takes the next one instead of overwriting it.
        scratch_ = pool.levels[pool.depth++].get();
        scratch_->reserve(args.size() + 1);
        scratch_->insert(scratch_->end(), args.begin(), args.end());
        scratch_->emplace_back(success);
        args_ = scratch_;
    }
    ~FlaggedArgs() {
        if (!scratch_) return;
        // Clearing drops the values but keeps the capacity for the next use. It comes before the
        // depth falls, while the level is still reserved.
        scratch_->clear();
        --Pool().depth;
    }
    FlaggedArgs(const FlaggedArgs&) = delete;
    FlaggedArgs& operator=(const FlaggedArgs&) = delete;

    const ResourceArgs& get() const noexcept { return *args_; }

private:
    static ArgsLevels& Pool() {
        static ArgsLevels pool;
        return pool;
    }

    const ResourceArgs* args_ = nullptr;
    ResourceArgs* scratch_ = nullptr;  // this level's array of the pool, when there are arguments
};

}  // namespace

namespace {
void Notify(const LoadingFinishedDelegate& finishCb, engine::Object* obj, const ResourceItemPtr& item,
            const ResourceArgs& withFlag) {
    if (!finishCb) return;
    static const std::string kNoName;
    const std::string& name = item ? item->resourceName : kNoName;
    // Without a request there is no flag to consult, so the checked notifier is used, with an
    // empty name.
    if (!item || item->checkDelegateValid) {
        LoadingDelegate::FinishNotify(finishCb, obj, name, item, withFlag);
    } else {
        finishCb.Invoke(obj, name, item, withFlag);
    }
}
}  // namespace

void NotifyFinished(const LoadingFinishedDelegate& finishCb, engine::Object* obj, const ResourceItemPtr& item,
                    bool success, const ResourceArgs& args) {
    if (!finishCb) return;
    const FlaggedArgs withFlag(args, success);
    Notify(finishCb, obj, item, withFlag.get());
}

void NotifyFinished(const LoadingFinishedDelegate& first, const LoadingFinishedDelegate& then, engine::Object* obj,
                    const ResourceItemPtr& item, bool success, const ResourceArgs& args) {
    if (!first && !then) return;
    // One array serves both calls, and Notify skips whichever delegate is empty.
    const FlaggedArgs withFlag(args, success);
    Notify(first, obj, item, withFlag.get());
    Notify(then, obj, item, withFlag.get());
}

void ResourceRequests::Add(const ResourceItemPtr& item, const LoadingFinishedDelegate& finish,
                           const LoadingProgressDelegate& progress, const ResourceArgs& args) {
    names_.push_back(item->resourceName);
    items_.push_back(item);
    ResourceClassTables::Shared().Register(item->resourceName, finish, progress, args);
}

void ResourceRequests::Queue(const ResourceItemPtr& item, LoadingFinishedDelegate finish, ResourceArgs args) {
    const std::string& name = item->resourceName;
    // The callback is stored unchecked, unlike in Register; a request with checkDelegateValid set
    // has its duplicates checked when they are answered.
    ResourceClassTables::Shared().queue[name].push_back(QueueItem{std::move(finish), name, std::move(args), item});
}

void ResourceRequests::Finish(const ResourceItemPtr& item, engine::Object* obj) {
    // The name may be in use by a newer request by now, and completing the expired one would take
    // that request's callbacks and queue.
    if (item->isExpired) return;
    if (obj) {
        // A name already held in that storage is counted there instead.
        if (ResourceTableItem* entry = tables_.Add(item, obj)) ResourceTables::AddRefCount(*entry);
    }
    Complete(item->resourceName, obj, item, obj != nullptr);
}

void ResourceRequests::RemoveFromWaiting(const ResourceItemPtr& item) {
    // The request is matched by pointer and its name by value, each removing one entry; a missing
    // entry is simply skipped.
    if (auto r = std::find(items_.begin(), items_.end(), item); r != items_.end()) items_.erase(r);
    if (auto n = std::find(names_.begin(), names_.end(), item->resourceName); n != names_.end()) names_.erase(n);
    item->inProgress = false;
}

namespace {
// Keeps an asset from being freed at once while the duplicates of its load are answered.
class PinWhileAnswering {
public:
    PinWhileAnswering(ResourceTables& tables, engine::ObjectRef asset) : tables_(tables), asset_(asset) {
        tables_.Pin(asset_);
    }
    ~PinWhileAnswering() { tables_.Unpin(asset_); }
    PinWhileAnswering(const PinWhileAnswering&) = delete;
    PinWhileAnswering& operator=(const PinWhileAnswering&) = delete;

private:
    ResourceTables& tables_;
    engine::ObjectRef asset_;
};
}  // namespace

void ResourceRequests::Complete(const std::string& name, engine::Object* obj, const ResourceItemPtr& item,
                                bool success) {
    // While quitting, the request stays in the waiting lists and nobody is called. Past this point
    // item must not be null, even for a failure.
    if (name.empty() || resource_log::IsQuitting()) return;
    // Done before any callback, so IsLoading already answers false for this name and a new request
    // does not queue behind a load that has ended.
    RemoveFromWaiting(item);

    // Detach the callbacks and the queue before calling anything: a callback may request the same name again.
    auto& classTables = ResourceClassTables::Shared();
    const LoadEvents events = classTables.Take(name);
    std::vector<QueueItem> queued = classTables.TakeQueue(name);

    const engine::ObjectRef asset(obj);
    // Declared outside the loop so that the pin lasts until the function returns, after the last
    // duplicate. With no asset or no duplicates nothing is pinned.
    std::optional<PinWhileAnswering> pin;
    if (obj && !queued.empty()) pin.emplace(tables_, asset);
    LoadingDelegate::ProgressNotify(events.progress, 1.0f, name, events.args);
    NotifyFinished(events.finish, asset.get(), item, success, events.args);

    for (QueueItem& q : queued) {
        // Skipped before the counting below, so a duplicate without a callback takes no reference
        // that nobody would release.
        if (!q.doneCB) continue;
        engine::Object* current = asset.get();
        if (current && q.item) {
            // Counted in the duplicate's own storage, where it will be released.
            if (!tables_.Find(name, q.item->storageType)) tables_.Add(q.item, current);
            tables_.AddRefCount(*q.item);
        }
        ResourceArgs withFlag = std::move(q.args);
        withFlag.emplace_back(success);
        const ResourceItemPtr& answered = q.item ? q.item : item;
        if (item->checkDelegateValid) {
            LoadingDelegate::FinishNotify(q.doneCB, current, name, answered, withFlag);
        } else {
            q.doneCB.Invoke(current, name, answered, withFlag);
        }
    }
}

std::vector<QueueItem> ResourceRequests::ExpireScene() {
    std::vector<ResourceItemPtr> expired;
    auto& classTables = ResourceClassTables::Shared();
    for (const auto& r : items_) {
        if (r->storageType != EStorageType::STORAGE_SCENE) continue;
        r->isExpired = true;
        classTables.Unregister(r->resourceName);
        // Kept aside because the names are needed for the queues after items_ has dropped these
        // requests.
        expired.push_back(r);
    }
    if (expired.empty()) return {};
    std::erase_if(items_, [](const ResourceItemPtr& r) { return r->isExpired; });
    // Rebuilt from the surviving requests, so both lists keep the same entries in the same order.
    names_.clear();
    for (const auto& r : items_) names_.push_back(r->resourceName);

    // Duplicates queued behind an expired load would wait for an answer that never comes.
    std::vector<QueueItem> again;
    for (const auto& r : expired) {
        for (QueueItem& q : classTables.TakeQueue(r->resourceName)) {
            // With one scene duplicate and one of another storage behind an expired load, only the
            // second is returned; the first is dropped without its callback being called.
            if (!q.item || q.item->storageType == EStorageType::STORAGE_SCENE) continue;
            again.push_back(std::move(q));
        }
    }
    return again;
}

}  // namespace Korvane
