#pragma once
// The table loader: loads every design table that the path configuration lists, through the resource
// centre, and keeps them in a registry by table name where the table accessors find them.
//
// Requests go out at most 20 to a frame after a first frame that issues one (a pause follows list
// indexes 0, 20, 40, ...). Completion is counted: the done callback runs once every listed entry has
// registered; the progress callback after each registration but the last.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "framework/callback.h"
#include "framework/loading_delegate.h"
#include "framework/resource_item.h"
#include "framework/singleton.h"

namespace Korvane {

class GameExcelSystem : public Singleton<GameExcelSystem> {
public:
    static constexpr const char* kFullTypeName = "Korvane.GameExcelSystem";
    // Issues the resource request of one table (tests watch the request pattern through it).
    using RequestFn = std::function<void(const std::string& resourceName, const std::string& entry)>;

    std::unordered_map<std::string, engine::ObjectRef> excelDic;
    bool isAllDone = false;

    // Starts loading, or runs `callback` at once when loading has completed.
    void init(Callback<> callback, Callback<int, int> oneFileCallback = {});
    // The registered table, or nothing (logged).
    engine::Object* GetDic(const std::string& key);
    // Releases every loaded table and empties the registry.
    void DeleteData();

    // One frame of the loading routine: issues requests up to the next pause. False once the list is done.
    bool LoadExcelsStep();
    // The resource centre's report of one table; args[0] is the list entry.
    void LoadOneFileDone(engine::Object* obj, const std::string& name, const ResourceItemPtr& item,
                         const ResourceArgs& args);

    void SetRequestFn(RequestFn fn) { request_ = std::move(fn); }

    int count = 0;
    int totalExcel = 0;
    int totalReadCont = 0;
    std::vector<ResourceItemPtr> resourceItemList;

private:
    void reset();
    void Request(const std::string& resourceName, const std::string& entry);

    Callback<> doneCallBack;
    Callback<int, int> loadOneFileCallback;
    std::vector<std::string> list_;
    size_t next_ = 0;
    bool loading_ = false;
    RequestFn request_;
};

}  // namespace Korvane
