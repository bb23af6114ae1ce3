// The web view with real input: a page in its GTK window over an SDL game window, and the X server's own
// test input (XTest) pressing, clicking and typing as a player would. Also a POST load reaching a server as
// a form. Needs a display (scripts/test runs these under xvfb-run); without one they are skipped.
#include <gtest/gtest.h>

#include <httplib.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/scene_object.h"
#include "engine/web/web_text.h"
#include "engine/web/web_view.h"
#include "engine/web/webkit/webkit_web_backend.h"
#include "support/pump.h"

// Last: X11's macros (None, Status, ...) would clash with the names above.
#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

using engine::web::PageMessage;
using engine::web::WebView;

// A page that is one big text box, telling the game what is typed into it; and a form answer that tells
// what the request was.
const char* kInputPage = R"(<!DOCTYPE html><html><head><meta charset="utf-8"></head>
<body style="margin:0;background:#1A2233">
<input id="box" style="width:100%;height:600px;font-size:40px;border:0;background:#243049;color:#fff">
<script>
document.getElementById('box').addEventListener('input', (e) =>
  window.webkit.messageHandlers.game.postMessage('app://TYPED?text=' + encodeURIComponent(e.target.value)));
window.webkit.messageHandlers.game.postMessage('app://READY');
</script></body></html>)";

class WebKitInput : public testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display for WebKitGTK (run under xvfb-run)";
        if (!engine::web::WebKitBackendInstalled()) {
            if (!engine::web::InstallWebKitBackend({})) GTEST_SKIP() << "no display for WebKitGTK (run under xvfb-run)";
            installed_ = true;  // without a trusted CA: not to be left for the local server's tests
        }
        x_ = XOpenDisplay(nullptr);
        int event = 0, error = 0, major = 0, minor = 0;
        if (!x_ || !XTestQueryExtension(x_, &event, &error, &major, &minor))
            GTEST_SKIP() << "the X server has no XTest extension";

        server_.Get("/input.html", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kInputPage, "text/html; charset=utf-8");
        });
        server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            const std::string message = "app://ECHO?method=" + engine::web::PercentEncode(req.method) +
                                        "&type=" + engine::web::PercentEncode(req.get_header_value("Content-Type")) +
                                        "&body=" + engine::web::PercentEncode(req.body);
            res.set_content("<!DOCTYPE html><html><body><script>window.webkit.messageHandlers.game.postMessage('" +
                                message + "');</script></body></html>",
                            "text/html; charset=utf-8");
        });
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        base_ = "http://127.0.0.1:" + std::to_string(port_);

        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        game_ = SDL_CreateWindow("game", 0, 0, 540, 960, SDL_WINDOW_SHOWN);
        ASSERT_NE(game_, nullptr) << SDL_GetError();
        SDL_StartTextInput();

        view_ = engine::SceneObject::Create("Page")->AddComponent<WebView>();
        view_->SetBackButtonEnabled(false);
        view_->OnPageFinished.Set(nullptr, [this](int status, const std::string&) { statuses_.push_back(status); });
        view_->OnMessageReceived.Set(nullptr, [this](const PageMessage& m) { messages_.push_back(m); });
        view_->OnKeyCodeReceived.Set(nullptr, [this](int code) { keys_.push_back(code); });
    }
    void TearDown() override {
        if (view_) engine::Destroy(view_->gameObject());
        engine::Engine::RunFrames(2);
        if (game_) SDL_DestroyWindow(game_);
        if (thread_.joinable()) {
            server_.stop();
            thread_.join();
        }
        if (x_) XCloseDisplay(x_);
        if (installed_) engine::web::UninstallWebKitBackend();
        engine::Engine::Reset();
    }

    // One game frame: the game window's events (which hand the keyboard back on a click), then the engine.
    void Frame() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_TEXTINPUT) gameText_ += e.text.text;
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) ++gameEscapes_;
            if (e.type == SDL_MOUSEBUTTONDOWN) ++gameClicks_;
        }
        engine::Engine::RunFrames(1);
    }
    bool Until(const std::function<bool()>& done) {
        return testsupport::PumpUntil(
            [&] {
                Frame();
                return done();
            },
            20.0);
    }
    // A few frames with nothing expected, so that anything wrongly delivered would have arrived.
    void Settle() {
        for (int i = 0; i < 30; ++i) {
            Frame();
            SDL_Delay(10);
        }
    }
    void Click(int x, int y) {
        int wx = 0, wy = 0;
        SDL_GetWindowPosition(game_, &wx, &wy);
        XTestFakeMotionEvent(x_, -1, wx + x, wy + y, CurrentTime);
        XTestFakeButtonEvent(x_, 1, True, CurrentTime);
        XTestFakeButtonEvent(x_, 1, False, CurrentTime);
        XSync(x_, False);
    }
    void Press(KeySym key) {
        const KeyCode code = XKeysymToKeycode(x_, key);
        XTestFakeKeyEvent(x_, code, True, CurrentTime);
        XTestFakeKeyEvent(x_, code, False, CurrentTime);
        XSync(x_, False);
    }
    void Type(const std::vector<KeySym>& keys) {
        for (KeySym k : keys) Press(k);
    }
    std::string LastTyped() const {
        for (auto it = messages_.rbegin(); it != messages_.rend(); ++it)
            if (it->path == "TYPED") return it->Arg("text");
        return {};
    }
    size_t Count(const std::string& path) const {
        size_t n = 0;
        for (const auto& m : messages_) n += m.path == path;
        return n;
    }

    bool installed_ = false;
    Display* x_ = nullptr;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::string base_;
    SDL_Window* game_ = nullptr;
    WebView* view_ = nullptr;
    std::vector<int> statuses_;
    std::vector<PageMessage> messages_;
    std::vector<int> keys_;
    std::string gameText_;
    int gameEscapes_ = 0;
    int gameClicks_ = 0;
};

TEST_F(WebKitInput, AClickHandsTheKeyboardToThePageAndAClickInTheGameTakesItBack) {
    view_->SetFrame({0, 100, 540, 600});
    view_->Show();
    view_->Load(base_ + "/input.html");
    ASSERT_TRUE(Until([&] { return Count("READY") == 1 && !statuses_.empty(); }));
    EXPECT_EQ(statuses_, std::vector<int>{200});
    // The game has the keyboard to begin with.
    SDL_SetWindowInputFocus(game_);
    Settle();
    Press(XK_q);
    ASSERT_TRUE(Until([&] { return gameText_ == "q"; })) << gameText_;
    gameText_.clear();

    Click(270, 400);  // in the page
    Settle();
    EXPECT_EQ(gameClicks_, 0);
    Type({XK_a, XK_b, XK_space, XK_1, XK_2});
    ASSERT_TRUE(Until([&] { return LastTyped() == "ab 12"; })) << LastTyped();
    Press(XK_Escape);
    ASSERT_TRUE(Until([&] { return keys_.size() == 1; }));
    EXPECT_EQ(keys_, std::vector<int>{engine::web::kBackKeyCode});
    EXPECT_EQ(gameText_, "");
    EXPECT_EQ(gameEscapes_, 0);

    Click(270, 850);  // in the game, below the page
    ASSERT_TRUE(Until([&] { return gameClicks_ == 1; }));
    Settle();
    Type({XK_x, XK_y});
    Press(XK_Escape);
    ASSERT_TRUE(Until([&] { return gameEscapes_ == 1 && gameText_ == "xy"; })) << gameText_;
    Settle();
    EXPECT_EQ(LastTyped(), "ab 12");
    EXPECT_EQ(keys_.size(), 1u);
}

TEST_F(WebKitInput, APostLoadSendsItsFieldsAsAFormAndShowsTheAnswer) {
    view_->SetFrame({0, 0, 540, 400});
    view_->Show();
    view_->LoadPost(base_ + "/echo", "name=%E5%B0%8F%E6%98%8E&note=a+b%26c&empty=");
    ASSERT_TRUE(Until([&] { return Count("ECHO") == 1 && !statuses_.empty(); }));
    // Only the answer reports a finished load; the form page that sent it does not.
    EXPECT_EQ(statuses_, std::vector<int>{200});
    EXPECT_EQ(view_->CurrentUrl(), base_ + "/echo");
    const PageMessage* echo = nullptr;
    for (const auto& m : messages_)
        if (m.path == "ECHO") echo = &m;
    ASSERT_NE(echo, nullptr);
    EXPECT_EQ(echo->Arg("method"), "POST");
    EXPECT_EQ(echo->Arg("type"), "application/x-www-form-urlencoded");
    using Fields = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(engine::web::ParseFormBody(echo->Arg("body")), (Fields{{"name", "小明"}, {"note", "a b&c"}, {"empty", ""}}))
        << echo->Arg("body");
}

}  // namespace
