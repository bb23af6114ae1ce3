#pragma once
// A fresh engine, a fake resource source and a ready resource centre per test, plus a callback recorder.

#include <any>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/application.h"
#include "engine/io/paths.h"
#include "fake_resource_source.h"
#include "framework/logger.h"
#include "resources/center/resource_center.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace resources_test {

struct Answer {
    engine::ObjectRef obj;
    std::string name;
    Korvane::ResourceItemPtr item;
    Korvane::ResourceArgs args;
    bool ok() const { return !args.empty() && std::any_cast<bool>(args.back()); }
};

// Records finish and progress callbacks in arrival order. Plain target: always live.
struct Recorder {
    std::vector<Answer> answers;
    std::vector<std::string> order;  // "finish:<tag>" / "progress:<tag>"
    std::vector<float> progress;

    Korvane::LoadingFinishedDelegate Finish(int tag = 0) {
        return Korvane::LoadingFinishedDelegate::Make(
            this,
            [this, tag](engine::Object* obj, const std::string& name, const Korvane::ResourceItemPtr& item,
                        const Korvane::ResourceArgs& args) {
                answers.push_back({engine::ObjectRef(obj), name, item, args});
                order.push_back("finish:" + std::to_string(tag));
            },
            tag);
    }
    Korvane::LoadingProgressDelegate Progress(int tag = 0) {
        return Korvane::LoadingProgressDelegate::Make(
            this,
            [this, tag](float p, const std::string&, const Korvane::ResourceArgs&) {
                progress.push_back(p);
                order.push_back("progress:" + std::to_string(tag));
            },
            tag);
    }
};

// A fresh engine and a fake resource source, for the centre's collaborators on their own.
class SourceTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        source = std::make_shared<FakeResourceSource>();
        Korvane::SetResourceSource(source);
    }
    void TearDown() override {
        EngineTest::TearDown();
        Korvane::SetResourceSource(nullptr);
    }
    std::shared_ptr<FakeResourceSource> source;
    Recorder rec;
};

class ResourceTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The framework logger (its switches live in the preferences) writes the centre's lines.
        engine::SetAppDataDir(dataDir.path());
        engine::Application::set_isDevelopmentBuild(true);
        Korvane::Logger::SetEnabled(Korvane::Logger::LogType::ResourceCenter, true);
        source = std::make_shared<FakeResourceSource>();
        Korvane::SetResourceSource(source);
        centre = Korvane::ResourceCenter::Instance();
        centre->Init();
    }
    void TearDown() override {
        EngineTest::TearDown();
        Korvane::SetResourceSource(nullptr);
        engine::SetAppDataDir(std::nullopt);
    }

    int Count(const std::string& name, Korvane::EStorageType storage) const {
        auto* e = centre->GetResourceFromResourceTable(name, storage);
        return e ? e->refCount : -1;  // -1: no entry
    }

    testsupport::TempDir dataDir;
    std::shared_ptr<FakeResourceSource> source;
    Korvane::ResourceCenter* centre = nullptr;
    Recorder rec;
};

// Frames until pred() holds, bounded by wall time: background work (file reads) runs on other threads.
inline bool RunFramesUntil(const std::function<bool()>& pred, double seconds = 10.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        engine::Engine::RunFrames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

inline Korvane::ResourceItemPtr Req(const std::string& name,
                                    Korvane::EStorageType storage = Korvane::EStorageType::STORAGE_SCENE,
                                    bool async = false,
                                    Korvane::EResourceType type = Korvane::EResourceType::RES_GAMEOBJ) {
    return Korvane::ResourceItem::Make(name, type, storage, true, async);
}

}  // namespace resources_test
