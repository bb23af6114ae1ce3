// The web view in WebKitGTK under a display (xvfb-run): one engine frame while a forum page is shown (the
// per-frame GTK pump included) beside one frame without any page; and the forum main page opened in the
// engine's web view (forum policy, token cookie, load) to its load finished, beside a bare WebKitGTK view
// loading the same page. Without a display every benchmark is skipped.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/net/http_client.h"
#include "engine/web/web_view.h"
#include "engine/web/webkit/webkit_web_backend.h"
#include "screens/web/forum_web_text.h"
#include "server/game_server.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace {

// State shared by the benchmarks below. Every early return in the constructor leaves ok false,
// possibly with server still null, so each benchmark tests ok before it touches server or mainUrl.
struct Fixture {
    std::unique_ptr<server::GameServer> server;
    bool ok = false;
    std::string mainUrl;

    Fixture() {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) return;
        engine::Log::SetConsoleEcho(false);
        server::ServerOptions options;
        std::string pattern = (std::filesystem::temp_directory_path() / "web-bench-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so from here on pattern holds the
        // folder's real path.
        if (!mkdtemp(pattern.data())) return;
        options.dataDir = pattern;
        options.inMemory = true;
        server = std::make_unique<server::GameServer>(options);
        // The certificate file and the base URL are read from the server only once it has started.
        if (!server->Start()) return;
        engine::Engine::Reset();
        ok = engine::web::InstallWebKitBackend({.caFile = server->caFile().string()});
        mainUrl = Korvane::ForumMainUrl(server->BaseUrl(), "bench");
    }
};

Fixture& F() {
    // Built on the first call and kept until exit, so the benchmarks share one server and one
    // installed backend.
    static Fixture f;
    return f;
}

// A forum page in the engine's web view, loaded and shown.
engine::web::WebView* OpenForumPage(bool* finished) {
    auto* view = engine::SceneObject::Create("Page")->AddComponent<engine::web::WebView>();
    // The policy, the cookie and the callback are set before Load, so they are in place for the
    // page's first request. The callback keeps the caller's pointer: the flag must live as long as
    // the view can still report.
    view->SetNavigationPolicy(*Korvane::ForumPolicy(F().server->BaseUrl(), {}));
    if (auto cookie = Korvane::ForumTokenCookie(F().server->BaseUrl(), "bench-token")) view->SetCookie(*cookie);
    view->SetFrame({0, 0, 540, 800});
    view->OnPageFinished.Set(nullptr, [finished](int, const std::string&) { *finished = true; });
    view->Load(F().mainUrl);
    return view;
}

void RunUntil(const bool& done) {
    // The flag changes inside Tick, through the page's callback. The cap of 100,000 ticks ends the
    // wait if the page never finishes.
    for (int i = 0; i < 100000 && !done; ++i) engine::Engine::Tick(0.016f);
}

void BM_FrameWithoutPage(benchmark::State& state) {
    if (!F().ok) return state.SkipWithError("no display or no local server");
    for (auto _ : state) engine::Engine::Tick(0.016f);
}
BENCHMARK(BM_FrameWithoutPage);

void BM_FrameWithForumPageShown(benchmark::State& state) {
    if (!F().ok) return state.SkipWithError("no display or no local server");
    bool finished = false;
    engine::web::WebView* view = OpenForumPage(&finished);
    RunUntil(finished);
    view->Show();
    // 30 ticks of 0.016 s, 0.48 s of engine time, pass untimed after Show, so the loop measures
    // later frames.
    for (int i = 0; i < 30; ++i) engine::Engine::Tick(0.016f);
    for (auto _ : state) engine::Engine::Tick(0.016f);
    engine::Destroy(view->gameObject());
    engine::Engine::Tick(0.016f);
}
BENCHMARK(BM_FrameWithForumPageShown);

void BM_ForumPageOpenToFinished(benchmark::State& state) {
    if (!F().ok) return state.SkipWithError("no display or no local server");
    for (auto _ : state) {
        bool finished = false;
        engine::web::WebView* view = OpenForumPage(&finished);
        RunUntil(finished);
        // Timed up to here: making the view, setting it up and ticking until the page finishes.
        // The teardown stays outside the figure.
        state.PauseTiming();
        engine::Destroy(view->gameObject());
        engine::Engine::Tick(0.016f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ForumPageOpenToFinished)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_BareWebKitLoad(benchmark::State& state) {
    if (!F().ok) return state.SkipWithError("no display or no local server");
    // Trust the local CA's certificate for its host the same way, once, before timing.
    WebKitWebContext* context = webkit_web_context_new_ephemeral();
    // Set by the probe's load-finished event, which WebKitGTK also sends after a failed load, so
    // it becomes true even though the certificate was refused at first.
    bool trusted = false;
    {
        WebKitWebView* probe = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context));
        g_signal_connect(probe, "load-failed-with-tls-errors",
                         G_CALLBACK(+[](WebKitWebView*, gchar*, GTlsCertificate* cert, GTlsCertificateFlags, gpointer ctx) {
                             webkit_web_context_allow_tls_certificate_for_host(WEBKIT_WEB_CONTEXT(ctx), cert, "127.0.0.1");
                             return TRUE;
                         }),
                         context);
        g_signal_connect(probe, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent e, gpointer done) {
                             if (e == WEBKIT_LOAD_FINISHED) *static_cast<bool*>(done) = true;
                         }),
                         &trusted);
        webkit_web_view_load_uri(probe, F().mainUrl.c_str());
        for (int i = 0; i < 1000000 && !trusted; ++i) g_main_context_iteration(nullptr, TRUE);
        // The probe was never put in a container, so its reference is still floating: it is sunk
        // first, then released.
        g_object_ref_sink(probe);
        g_object_unref(probe);
    }
    for (auto _ : state) {
        bool done = false;
        GtkWidget* window = gtk_window_new(GTK_WINDOW_POPUP);
        WebKitWebView* view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context));
        // The window takes over the view's floating reference, so destroying the window disposes
        // of the view too. The size matches the engine view's 540 x 800 frame, and neither view is
        // shown during its load benchmark.
        gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
        gtk_window_resize(GTK_WINDOW(window), 540, 800);
        g_signal_connect(view, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent e, gpointer d) {
                             if (e == WEBKIT_LOAD_FINISHED) *static_cast<bool*>(d) = true;
                         }),
                         &done);
        webkit_web_view_load_uri(view, F().mainUrl.c_str());
        while (!done) g_main_context_iteration(nullptr, TRUE);
        state.PauseTiming();
        gtk_widget_destroy(window);
        // Handles the events left by the teardown without blocking, while timing is paused, so
        // they do not count towards the next load.
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        state.ResumeTiming();
    }
    g_object_unref(context);
}
BENCHMARK(BM_BareWebKitLoad)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
