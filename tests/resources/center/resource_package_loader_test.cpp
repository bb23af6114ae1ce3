/*
 * Drives a ResourcePackageLoader whose file loading is replaced by a lambda that records what it
 * is handed and returns startsLoads. Load gives the loader a package, Reply answers one recorded
 * file through its delegates, and the tests then compare what reached pkg (the package callbacks)
 * with what reached files (the file callbacks). No file is answered before Reply is called, so
 * each test sets the order of completion itself.
 */
#include "resources/center/resource_package_loader.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "../resource_test_fixture.h"

using namespace Korvane;
using namespace resources_test;
using S = EStorageType;

namespace {

struct Owner final : engine::Component {};

// Files are "loaded" by a stand-in that keeps the callbacks it was handed; the test answers them.
class Packages : public SourceTest {
protected:
    struct Handed {
        ResourceItemPtr item;
        LoadingFinishedDelegate finish;
        LoadingProgressDelegate progress;
        ResourceArgs args;
    };
    void SetUp() override {
        SourceTest::SetUp();
        owner = engine::SceneObject::Create("Centre")->AddComponent<Owner>();
    }
    void Load(const std::string& package, const std::vector<std::string>& names) {
        std::vector<ResourceItemPtr> items;
        for (const auto& n : names) items.push_back(Req(n));
        // The package name must come first, because a handed file is expected to carry it in
        // args[0]. The 7 shows that later arguments also reach the package answer.
        const ResourceArgs packageArgs{std::string(package), 7};
        loader.Load(engine::Ref<engine::Component>(owner), package, names, items, pkg.Finish(), pkg.Progress(),
                    files.Finish(), files.Progress(), packageArgs, packageArgs);
    }
    // Replies to the i-th file handed out: progress, then finish with the success flag.
    void Reply(size_t i) {
        const Handed& h = handed.at(i);
        LoadingDelegate::ProgressNotify(h.progress, 1.0f, h.item->resourceName, h.args);
        NotifyFinished(h.finish, nullptr, h.item, true, h.args);
    }

    bool startsLoads = true;
    std::vector<Handed> handed;
    // startsLoads is read when the lambda runs, so a test can change it any time before Load.
    ResourcePackageLoader loader{[this](const ResourceItemPtr& item, const LoadingFinishedDelegate& finish,
                                        const LoadingProgressDelegate& progress, const ResourceArgs& args) {
        handed.push_back({item, finish, progress, args});
        return startsLoads;
    }};
    Owner* owner = nullptr;
    Recorder pkg, files;
};

TEST_F(Packages, CompletesOnceEveryFileIsAnswered) {
    Load("P", {"F1", "", "F2"});
    ASSERT_EQ(handed.size(), 3u);
    EXPECT_EQ(std::any_cast<std::string>(handed[0].args.at(0)), "P");
    EXPECT_TRUE(loader.IsLoading("P"));
    Load("P", {"Other"});  // runs once at a time
    EXPECT_EQ(handed.size(), 3u);

    // Reply sends progress before finish, so a file does not count itself: F1 reports 0/2, the
    // empty name 1/2, and F2 still 1/2 because the empty name is not counted.
    Reply(0);
    Reply(1);
    EXPECT_TRUE(pkg.answers.empty());
    Reply(2);
    EXPECT_EQ(files.answers.size(), 3u);
    ASSERT_EQ(pkg.answers.size(), 1u);
    const Answer& done = pkg.answers[0];
    EXPECT_EQ(done.name, "P");
    EXPECT_EQ(done.item->storageType, S::STORAGE_ERROR);
    ASSERT_EQ(done.args.size(), 3u);  // the package arguments, then the flag
    EXPECT_EQ(std::any_cast<int>(done.args[1]), 7);
    EXPECT_TRUE(done.ok());
    // Progress counts the non-empty names done when each file reports.
    EXPECT_EQ(pkg.progress, (std::vector<float>{0.0f, 0.5f, 0.5f}));
    EXPECT_FALSE(loader.IsLoading("P"));

    // A late answer for a package that has completed is reported.
    Reply(0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Package P is not exist"));
    EXPECT_EQ(pkg.answers.size(), 1u);
}

TEST_F(Packages, CompletesAtOnceWhenNoFileStartedALoad) {
    // The files are still handed out, but with no load started there is nothing to wait for, so
    // the package completes inside Load.
    startsLoads = false;
    Load("Q", {"F1", "F2"});
    ASSERT_EQ(pkg.answers.size(), 1u);
    EXPECT_TRUE(pkg.answers[0].ok());
    EXPECT_EQ(pkg.progress, std::vector<float>{1.0f});
    EXPECT_FALSE(loader.IsLoading("Q"));
    Load("Empty", {});
    EXPECT_EQ(pkg.answers.size(), 2u);
}

TEST_F(Packages, AnswersAfterTheOwnerIsGoneReachOnlyTheFileCallbacks) {
    Load("R", {"F1"});
    // Destroying the scene object takes the Owner component with it, so owner must not be used
    // after this. The file answer still arrives, while the package side stays silent and logs no
    // error.
    engine::DestroyImmediate(owner->gameObject());
    Reply(0);
    EXPECT_EQ(files.answers.size(), 1u);
    EXPECT_TRUE(pkg.answers.empty());
    EXPECT_FALSE(log.Contains("is not exist"));
}

}  // namespace
