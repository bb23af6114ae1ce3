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

namespace Korvane {

class GameExcelSystem : public engine::Object {
public:
    using DoneCallback = std::function<void()>;
    using ProgressCallback = std::function<void(int done, int total)>;
    // Issues the resource request of one table: resource name "StaticData/" + entry, argument = entry.
    using RequestFn = std::function<void(const std::string& resourceName, const std::string& entry)>;

    static GameExcelSystem* Instance();
    static void DestroyInstance();

    std::unordered_map<std::string, engine::ObjectRef> excelDic;
    bool isAllDone = false;

    void init(DoneCallback callback, ProgressCallback oneFileCallback = nullptr);
    engine::Object* GetDic(const std::string& key);
    void DeleteData();

    // One frame of the loading routine (run once per frame by the routine `init` starts): issues requests up
    // to the next pause. False once the list is done.
    bool LoadExcelsStep();
    void LoadOneFileDone(engine::Object* obj, const std::string& name, const std::string& key);

    // Replaces how requests are issued (tests); empty restores the resource centre.
    void SetRequestFn(RequestFn fn) { request_ = std::move(fn); }

    int count = 0;
    int totalExcel = 0;
    int totalReadCont = 0;

private:
    void reset();
    void Request(const std::string& resourceName, const std::string& entry);

    DoneCallback doneCallBack;
    ProgressCallback loadOneFileCallback;
    std::vector<std::string> list_;
    size_t next_ = 0;
    bool loading_ = false;
    RequestFn request_;
};

}  // namespace Korvane
