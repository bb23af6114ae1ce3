/*
 * Runs the real screens without a window, on a fixed 540 by 960 device, and draws them into
 * bitmaps. SetUp builds on FlowTest: it sets clock, time zone and device, creates the renderer,
 * then starts the server and the hosts. ToHub goes through the login to the hub, where Settle
 * waits for the network and Draw takes a picture. The clock, time zone and device are global, so
 * TearDown resets them for the next test.
 */
#include "screen_fixture.h"

#include "app/runner_log.h"
#include "engine/native/device.h"
#include "engine/net/http_client.h"
#include "engine/text/datetime.h"
#include "engine/ui/templates/component_registry.h"
#include "resources/center/resource_source.h"
#include "screens/trading/trading_component_types.h"
#include "support/market_time.h"
#include "ui/ui_manager.h"

namespace screens_tests {

void ScreenTest::SetUp() {
    FlowTest::SetUp();
    // The shipped resources, as the game reads them: the real screens, not probes.
    Korvane::SetResourceSource(nullptr);
    engine::ui::SetTemplateSource(nullptr);
    Korvane::RegisterTradingComponentTypes();
    engine::SetWallClock([] { return MarketNow(); });
    engine::SetLocalOffsetMinutes(8 * 60);
    engine::DeviceInfo d = engine::Device();
    d.screenWidth = 540;
    d.screenHeight = 960;
    d.safeArea = {0, 0, 540, 960};
    engine::SetDevice(d);
    context_ = engine::render::RenderContext::CreateHeadless(540, 960);
    ASSERT_TRUE(context_);
    renderer_ = std::make_unique<engine::render::UiRenderer>(*context_);
    StartServer();
    StartHosts();
    RecordStages();
    engine::SceneObject* runner = engine::SceneObject::Create("Runner");
    // Keeps the runner alive when ToHub loads the first scene; otherwise nobody would answer the
    // login's questions.
    engine::SceneManager::DontDestroyOnLoad(runner);
    // The headless player answers the login's questions by pointer.
    runner->AddComponent<stockgame::RunnerLog>()->answerQuestions = true;
}

void ScreenTest::TearDown() {
    // The renderer was built on the context, so it has to go first.
    renderer_.reset();
    context_.reset();
    FlowTest::TearDown();
    engine::ResetWallClock();
    engine::SetLocalOffsetMinutes(std::nullopt);
    engine::ResetDevice();
}

bool ScreenTest::ToHub() {
    if (!engine::SceneManager::LoadScene(stockgame::kFirstScene)) return false;
    // The result is kept but not returned at once, so the clean-up below runs either way.
    const bool there = Until([&] { return InStage("HubStage") && IsShowing(Korvane::UIType::UI_HUB); });
    // The hub opens the announcements over itself; they are not what these tests look at.
    Until([] { return !IsShowing(Korvane::UIType::UI_LOADING); });
    UI()->HideUI(Korvane::UIType::UI_ANNOUNCEMENT);
    driver.Frames(2);
    return there;
}

std::string ScreenTest::ShownText() {
    const auto& shown = Shown();
    // Gives an empty string when no message is shown.
    return shown ? shown->message : std::string();
}

void ScreenTest::ConfirmShown() {
    UI()->ConfirmSystemMessage();
    engine::Engine::RunFrames(1);
}

engine::render::Bitmap ScreenTest::Draw() {
    // One frame lets pending changes reach the scene before it is drawn.
    engine::Engine::RunFrames(1);
    renderer_->DrawFrame({0, 0, 0, 1});
    if (getenv("SCREEN_DEBUG")) {
        const auto& st = renderer_->stats();
        fprintf(stderr, "items %zu images %zu labels %zu\n", st.items, st.images, st.labels);
    }
    return context_->ReadAll();
}

bool ScreenTest::Settle(double seconds) {
    const bool done = Until([] { return engine::net::HttpClient::Shared().InFlight() == 0; }, seconds);
    engine::Engine::RunFrames(3);  // the sending routine resumes in the frame after its transfer completed
    return done;
}

}  // namespace screens_tests
