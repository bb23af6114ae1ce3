#include "framework/loading_delegate.h"

#include "framework/delegate_extended.h"

namespace Korvane {
namespace {

// One target: call it when live. Several: all of them when all are live, else the live ones alone. Nothing
// while the application quits.
template <class D, class... A>
void Notify(const D& callback, A&&... args) {
    DelegateExtended::SmartInvoke(callback, std::forward<A>(args)...);
}

}  // namespace

void LoadingDelegate::VoidFinishNotify(const VoidDelegate& callback) { Notify(callback); }

void LoadingDelegate::StringFinishNotify(const LoadingStringFinishedDelegate& callback, const std::string& fileName,
                                         const std::string& result) {
    Notify(callback, fileName, result);
}

void LoadingDelegate::ArrayFinishNotify(const LoadingArrayListFinishedDelegate& callback, const std::string& fileName,
                                        const std::vector<std::any>& result) {
    Notify(callback, fileName, result);
}

void LoadingDelegate::ObjectFinishNotify(const LoadingObjectFinishedDelegate& callback, const std::string& fileName,
                                         const std::any& result) {
    Notify(callback, fileName, result);
}

void LoadingDelegate::FinishNotify(const LoadingFinishedDelegate& callback, engine::Object* obj,
                                   const std::string& name, const ResourceItemPtr& item, const ResourceArgs& args) {
    Notify(callback, obj, name, item, args);
}

void LoadingDelegate::ProgressNotify(const LoadingProgressDelegate& callback, float progress, const std::string& name,
                                     const ResourceArgs& args) {
    Notify(callback, progress, name, args);
}

}  // namespace Korvane
