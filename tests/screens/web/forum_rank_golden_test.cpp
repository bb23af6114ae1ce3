// The forum's tag-rank tab drawn headless at half the reference size: the stocks most tagged, with a
// limit-up price on its red fill, a fall in green, a new entry and rank changes.
#include <gtest/gtest.h>

#include "engine/native/device.h"
#include "engine/render/render_context.h"
#include "engine/render/ui_renderer.h"
#include "data/text/text_table.h"
#include "model/forum/forum_data_system.h"
#include "screens/web/forum_rank_page.h"
#include "screens/web/forum_ui.h"
#include "support/golden.h"
#include "web_screen_fixture.h"

namespace web_screen_tests {
namespace {

// The base SetUp runs first, then the device is overwritten with 540x960 and the headless context
// gets the same size, so layout and picture agree. The forum is opened only afterwards, in the
// test body.
class ForumRankGolden : public WebScreenTest {
protected:
    void SetUp() override {
        WebScreenTest::SetUp();
        engine::DeviceInfo d = engine::Device();
        d.screenWidth = 540;
        d.screenHeight = 960;
        d.safeArea = {0, 0, 540, 960};
        engine::SetDevice(d);
        context = engine::render::RenderContext::CreateHeadless(540, 960);
        ASSERT_TRUE(context);
        renderer = std::make_unique<engine::render::UiRenderer>(*context);
    }
    void TearDown() override {
        // The renderer was built on *context, so it is dropped while the context still exists.
        renderer.reset();
        context.reset();
        WebScreenTest::TearDown();
    }
    std::unique_ptr<engine::render::RenderContext> context;
    std::unique_ptr<engine::render::UiRenderer> renderer;
};

TEST_F(ForumRankGolden, TheTagRankTabGolden) {
    Korvane::TextTable::InitTextTableInBuild();
    engine::Engine::RunFrames(3);
    // GetText hands back the id itself when the table is not loaded, so this stops the test before
    // a picture full of ids is compared.
    ASSERT_NE(Korvane::TextTable::GetText("UI_Forum_Label0"), "UI_Forum_Label0");
    auto& rows = ForumDataSystem::Instance()->RankDataList();
    rows.clear();
    struct Row {
        const char* code;
        const char* name;
        float price, rate;
        int diff;
    };
    // Rates past 9 either way get the filled price background: here 2317 at 9.79 and 2303 at
    // -9.95. A diff of 999 marks a new entry, and 0 leaves the change blank.
    const Row data[] = {{"2330", "台積電", 1085, 2.36f, 0},   {"2317", "鴻海", 212.5f, 9.79f, 3},
                        {"2454", "聯發科", 1340, -1.47f, -2}, {"2303", "聯電", 48.15f, -9.95f, 999},
                        {"3711", "日月光投控", 156, 0, 1},    {"2382", "廣達", 289.5f, 4.71f, -1}};
    int rank = 1;
    for (const Row& r : data) {
        ForumRankData d(rank++, r.code, r.diff);
        d.Name = r.name;
        d.Price = r.price;
        d.Rate = r.rate;
        rows.push_back(d);
    }
    UI()->ShowUI(Korvane::UIType::UI_FORUM);
    auto* forum = dynamic_cast<Korvane::ForumUI*>(UI()->FindUI(Korvane::UIType::UI_FORUM));
    ASSERT_NE(forum, nullptr);
    // Finishing the main page first ends the loading state, whose indicator would otherwise still
    // be active on the screen.
    Page(forum->loadingPages().back().view.get())->FinishLoad(200);
    forum->labelManager->SetDefaultLabel(1);
    forum->pageRank->ShowPage();
    // Past the screen's fade-in.
    Seconds(0.5f);
    renderer->DrawFrame({0, 0, 0, 1});
    EXPECT_TRUE(testing_support::MatchesGolden(context->ReadAll(), "forum_tag_rank", "tests/screens/web/golden"));
}

}  // namespace
}  // namespace web_screen_tests
