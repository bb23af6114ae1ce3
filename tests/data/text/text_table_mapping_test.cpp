/*
 * Checks how a mapping component takes a text ID, looks the text up in the text table and writes
 * it to a label. The texts come from override strings, so no table file has to be loaded. The
 * mapping writes once at its start and again when told to, and the tests use both a recording
 * label and the UI layer's own.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/text/text_table.h"
#include "data/text/text_table_mapping.h"
#include "engine/core/scene_object.h"
#include "engine/ui/widgets/label.h"
#include "support/engine_fixture.h"

using namespace Korvane;

namespace {

// Stands in for a real label on the object. It keeps the last text written and counts the writes,
// so a test can tell "never written" from "written with an empty text".
struct FakeLabel : engine::Component, TextLabel {
    void SetLabelText(const std::string& t) override {
        shown = t;
        ++writes;
    }
    std::string shown;
    int writes = 0;
};

class TextTableMappingTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        TextTable::AddOverrideString("Hub_Title", "模擬股市");
        TextTable::AddOverrideString("Hub_Cash", "現金");
    }
};

TEST_F(TextTableMappingTest, ShowsPrefixTextAndPostfixOnTheObjectsLabelAtStart) {
    auto* go = engine::SceneObject::Create("Title");
    auto* label = go->AddComponent<FakeLabel>();
    auto* mapping = go->AddComponent<TextTableMapping>();
    // Moved in as strings: g++ 12 at -O3 warns falsely (-Wrestrict) on assigning a one-character literal.
    mapping->prefix = std::string("[");
    mapping->postfix = std::string("]");
    mapping->textID = "Hub_Title";
    // The fields are filled in before the first frame because the mapping reads them when it
    // starts, and that happens inside Frame().
    EXPECT_EQ(label->writes, 0);  // nothing before Start
    Frame();
    EXPECT_EQ(label->shown, "[模擬股市]");

    // Setting the ID writes to the label at once, without another frame, and keeps the prefix and
    // postfix.
    mapping->SetTextID("Hub_Cash");
    EXPECT_EQ(label->shown, "[現金]");
    EXPECT_EQ(mapping->textID, "Hub_Cash");
    TextTable::AddOverrideString("Hub_Cash", "餘額");
    EXPECT_EQ(label->shown, "[現金]");  // later changes are not followed by themselves
    // The mapping holds no link to the table entry, so a changed text reaches the label only when
    // GetText() looks it up again.
    mapping->GetText();
    EXPECT_EQ(label->shown, "[餘額]");
}

TEST_F(TextTableMappingTest, UsesASetLabelOverTheObjectsOwnAndShowsNothingWithoutOne) {
    auto* elsewhere = engine::SceneObject::Create("Other")->AddComponent<FakeLabel>();
    auto* go = engine::SceneObject::Create("Title");
    auto* own = go->AddComponent<FakeLabel>();
    auto* mapping = go->AddComponent<TextTableMapping>();
    // With a label set here the one on the same object must stay untouched, which the zero writes
    // below prove. No frame is run, so SetTextID alone does the writing.
    mapping->text = elsewhere;
    mapping->SetTextID("Hub_Title");
    EXPECT_EQ(elsewhere->shown, "模擬股市");
    EXPECT_EQ(own->writes, 0);

    auto* bare = engine::SceneObject::Create("Bare")->AddComponent<TextTableMapping>();
    bare->SetTextID("Unknown_Id");  // no label: nothing shown, nothing reported
    EXPECT_EQ(bare->textID, "Unknown_Id");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace

namespace {

// The same lookup at start, but with the engine's real label component in place of the recording
// one.
TEST_F(TextTableMappingTest, ShowsItsTextOnTheUILayersLabel) {
    auto* go = engine::SceneObject::Create("Title");
    auto* label = go->AddComponent<engine::ui::Label>();
    auto* mapping = go->AddComponent<TextTableMapping>();
    mapping->textID = "Hub_Title";
    Frame();
    EXPECT_EQ(label->text(), "模擬股市");
}

}  // namespace
