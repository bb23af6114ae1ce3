#pragma once
// What framework code needs of the game's asset loader: load one request with a finish callback, and
// release it. The loader is the resource centre, which lives in a layer above this one; framework code
// reaches it only through this interface and the request and callback types beside it, so it names nothing
// above itself. The resource centre implements the interface, and the program installs the access to it
// at start-up.

#include <utility>

#include "framework/loading_delegate.h"
#include "framework/resource_item.h"

namespace Korvane {

class ResourceLoader {
public:
    // How the loader is reached. Installed, not state: a reset keeps it.
    struct Access {
        // The loader, made on first use; null once the application quits.
        ResourceLoader* (*instance)() = nullptr;
        // The live loader, or null; never makes one (a loader made now would hold nothing to release).
        ResourceLoader* (*existing)() = nullptr;
    };
    static void Install(Access access);

    // Through the installed access; null when none is installed.
    static ResourceLoader* Instance();
    static ResourceLoader* Existing();

    // Answers through finishDelegate (the asset or null, the name, the request, args + a success flag).
    // True only when a new load was started.
    virtual bool LoadSingleResource(const ResourceItemPtr& item, LoadingFinishedDelegate finishDelegate,
                                    LoadingProgressDelegate progressDelegate, ResourceArgs args) = 0;
    // The same with the finish callback `record + finishDelegate` (a component recording what it loads); a
    // loader may answer from its tables by calling the two in turn instead of joining them. The callbacks
    // and arguments are taken over (by reference, as an answer from the tables keeps none of them).
    virtual bool LoadSingleResourceRecorded(const ResourceItemPtr& item, const LoadingFinishedDelegate& record,
                                            LoadingFinishedDelegate&& finishDelegate,
                                            LoadingProgressDelegate&& progressDelegate, ResourceArgs&& args) {
        return LoadSingleResource(item, record + finishDelegate, std::move(progressDelegate), std::move(args));
    }
    // Removes one reference; true only when that was the last one.
    virtual bool UnloadResource(const ResourceItem& item, bool instantUnload) = 0;

protected:
    ~ResourceLoader() = default;
};

}  // namespace Korvane
