#pragma once
// The callback types of resource loads and downloads, and one notifier per type that calls a callback only
// while its targets are alive (and never while the application quits), so that a report to a screen
// destroyed meanwhile is harmless.

#include <any>
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/object.h"
#include "framework/resource_item.h"

namespace Korvane {

// A caller's argument array; finish callbacks receive it with the success flag (a bool) appended.
using ResourceArgs = std::vector<std::any>;

struct LoadingDelegate {
    struct VoidTag;
    struct StringTag;
    struct ArrayTag;
    struct ObjectTag;
    struct FinishedTag;
    struct ProgressTag;

    using VoidDelegate = engine::BasicDelegate<VoidTag>;
    using LoadingStringFinishedDelegate =
        engine::BasicDelegate<StringTag, const std::string& /*fileName*/, const std::string& /*result*/>;
    using LoadingArrayListFinishedDelegate =
        engine::BasicDelegate<ArrayTag, const std::string& /*fileName*/, const std::vector<std::any>& /*resultList*/>;
    using LoadingObjectFinishedDelegate =
        engine::BasicDelegate<ObjectTag, const std::string& /*fileName*/, const std::any& /*resultObject*/>;
    // obj: the asset, or null when the load failed (valid for the span of the call; keep a Ref).
    using LoadingFinishedDelegate =
        engine::BasicDelegate<FinishedTag, engine::Object* /*obj*/, const std::string& /*name*/,
                              const ResourceItemPtr& /*item*/, const ResourceArgs& /*args*/>;
    using LoadingProgressDelegate = engine::BasicDelegate<ProgressTag, float /*progress*/, const std::string& /*name*/,
                                                          const ResourceArgs& /*args*/>;

    static void VoidFinishNotify(const VoidDelegate& callback);
    static void StringFinishNotify(const LoadingStringFinishedDelegate& callback, const std::string& fileName,
                                   const std::string& result);
    static void ArrayFinishNotify(const LoadingArrayListFinishedDelegate& callback, const std::string& fileName,
                                  const std::vector<std::any>& result);
    static void ObjectFinishNotify(const LoadingObjectFinishedDelegate& callback, const std::string& fileName,
                                   const std::any& result);
    static void FinishNotify(const LoadingFinishedDelegate& callback, engine::Object* obj, const std::string& name,
                             const ResourceItemPtr& item, const ResourceArgs& args);
    static void ProgressNotify(const LoadingProgressDelegate& callback, float progress, const std::string& name,
                               const ResourceArgs& args);
};

using LoadingFinishedDelegate = LoadingDelegate::LoadingFinishedDelegate;
using LoadingProgressDelegate = LoadingDelegate::LoadingProgressDelegate;

}  // namespace Korvane
