/*
 * Shows web pages in GTK popup windows laid over the game's SDL window and turns WebKit's signals
 * into calls on the view's event sink. InstallWebKitBackend creates the shared state and then
 * hooks in the frame pump, the click watch and the factory; a backend object may be constructed
 * only while that state exists. Commands go straight to WebKit, and answers come back through
 * static signal callbacks, typically while Pump iterates GLib's main context. The flags failed_,
 * tlsRetry_ and formPending_ carry a load's history between those callbacks, so OnLoadChanged can
 * tell which finished load to report.
 */
#include "engine/web/webkit/webkit_web_backend.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

#include "engine/core/frame_pump.h"
#include "engine/core/log.h"
#include "engine/web/web_view.h"

// Last: X11's headers define macros (None, Status, ...) that would clash with the engine's names.
#include <SDL.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

namespace engine::web {

namespace {

class WebKitWebBackend;

struct Shared {
    WebKitWebContext* context = nullptr;
    GTlsDatabase* trusted = nullptr;  // the private CA, or null
    FramePumpId pump = 0;
    // Not owned: each backend adds itself in its constructor and erases itself in its destructor.
    std::set<WebKitWebBackend*> views;
    // Hosts whose certificate was already allowed; OnTlsErrors reads it to stop after one retry
    // per host.
    std::set<std::string> pinnedHosts;
};

// Null means not installed; the install, uninstall and capture functions test it first.
Shared* g_shared = nullptr;

// SDL numbers windows from 1, so this finds the live window with the lowest id from 1 to 15. On
// null, Place falls back to the screen's origin and GiveFocusToGame leaves the input focus alone.
SDL_Window* GameWindow() {
    for (Uint32 id = 1; id < 16; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
}

// The popup window owns the view as its child, while the content manager is held by a reference of
// this object's own. Signals carry a raw `this`, so they have to be disconnected before the object
// goes.
class WebKitWebBackend final : public WebBackend {
public:
    WebKitWebBackend() {
        ucm_ = webkit_user_content_manager_new();
        // Connected before the handler is registered, so no message can arrive while nothing
        // listens.
        g_signal_connect(ucm_, "script-message-received::game", G_CALLBACK(OnScriptMessage), this);
        webkit_user_content_manager_register_script_message_handler(ucm_, "game");
        // The context and the content manager are construct-only properties, so they must be
        // passed here and cannot be changed later.
        view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", g_shared->context,
                                             "user-content-manager", ucm_, nullptr));
        WebKitSettings* settings = webkit_web_view_get_settings(view_);
        webkit_settings_set_enable_developer_extras(settings, FALSE);
        webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
        webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
        webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);

        g_signal_connect(view_, "load-changed", G_CALLBACK(OnLoadChanged), this);
        g_signal_connect(view_, "load-failed", G_CALLBACK(OnLoadFailed), this);
        g_signal_connect(view_, "load-failed-with-tls-errors", G_CALLBACK(OnTlsErrors), this);
        g_signal_connect(view_, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
        g_signal_connect(view_, "close", G_CALLBACK(OnClose), this);
        g_signal_connect(view_, "web-process-terminated", G_CALLBACK(OnProcessGone), this);
        g_signal_connect(view_, "key-press-event", G_CALLBACK(OnKeyPress), this);
        g_signal_connect(view_, "button-press-event", G_CALLBACK(OnButtonPress), this);

        // A popup bypasses the window manager, so Place can put it at exact coordinates, but it is
        // not handed the keyboard either; OnButtonPress deals with that.
        window_ = gtk_window_new(GTK_WINDOW_POPUP);
        gtk_window_set_decorated(GTK_WINDOW(window_), FALSE);
        gtk_window_set_default_size(GTK_WINDOW(window_), 1, 1);
        gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
        // Shown inside a window that is still hidden: the page appears once SetVisible shows the
        // window.
        gtk_widget_show(GTK_WIDGET(view_));
        g_shared->views.insert(this);
    }

    ~WebKitWebBackend() override {
        // The shared state is already gone when a view outlives the uninstall.
        if (g_shared) g_shared->views.erase(this);
        // Disconnected first, because stopping a load and destroying widgets can emit signals,
        // whose callbacks would then run on an object being destroyed.
        g_signal_handlers_disconnect_by_data(view_, this);
        g_signal_handlers_disconnect_by_data(ucm_, this);
        webkit_web_view_stop_loading(view_);
        gtk_widget_destroy(window_);
        // Drops the reference taken at creation; the view held its own.
        g_object_unref(ucm_);
    }

    void Load(const std::string& url) override {
        failed_ = false;
        // A plain load abandons an awaited POST, so its own end is reported and a certificate
        // retry loads the address instead of sending the form again.
        formPending_ = false;
        webkit_web_view_load_uri(view_, url.c_str());
    }
    void LoadPost(const std::string& url, const std::string& formBody) override {
        // WebKitGTK loads only addresses: a form page on the target's origin POSTs the fields at once.
        failed_ = false;
        formPending_ = true;
        // Kept for OnTlsErrors, which sends the same fields again after allowing a certificate.
        postUrl_ = url;
        postBody_ = formBody;
        const std::string page = PostFormDocument(url, formBody);
        webkit_web_view_load_html(view_, page.c_str(), url.c_str());
    }
    void Stop() override { webkit_web_view_stop_loading(view_); }
    void GoBack() override {
        if (webkit_web_view_can_go_back(view_)) webkit_web_view_go_back(view_);
    }
    void ClearCache() override {
        WebKitWebsiteDataManager* data = webkit_web_context_get_website_data_manager(g_shared->context);
        // A time span of 0 clears entries of any age. The call is asynchronous and not awaited,
        // and because the context is shared it affects the other pages too.
        webkit_website_data_manager_clear(
            data, static_cast<WebKitWebsiteDataTypes>(WEBKIT_WEBSITE_DATA_MEMORY_CACHE | WEBKIT_WEBSITE_DATA_DISK_CACHE),
            0, nullptr, nullptr, nullptr);
    }
    void Evaluate(const std::string& script) override {
        webkit_web_view_evaluate_javascript(view_, script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                            nullptr, nullptr, nullptr, nullptr);
    }
    void AddCookie(const WebCookie& c) override {
        // A domain without a leading dot is host-only; max-age -1 makes a session cookie.
        SoupCookie* cookie = soup_cookie_new(c.name.c_str(), c.value.c_str(), c.host.c_str(), c.path.c_str(), -1);
        soup_cookie_set_secure(cookie, c.secure);
        soup_cookie_set_http_only(cookie, c.httpOnly);
        soup_cookie_set_same_site_policy(cookie, c.sameSiteStrict ? SOUP_SAME_SITE_POLICY_STRICT
                                                                  : SOUP_SAME_SITE_POLICY_LAX);
        WebKitCookieManager* cookies = webkit_web_context_get_cookie_manager(g_shared->context);
        webkit_cookie_manager_add_cookie(cookies, cookie, nullptr, nullptr, nullptr);
        // Adding a cookie does not take ownership of it, so it is freed here.
        soup_cookie_free(cookie);
    }
    void ClearCookies() override {
        WebKitWebsiteDataManager* data = webkit_web_context_get_website_data_manager(g_shared->context);
        webkit_website_data_manager_clear(data, WEBKIT_WEBSITE_DATA_COOKIES, 0, nullptr, nullptr, nullptr);
    }
    void SetFrame(const WebFrame& frame) override {
        frame_ = frame;
        Place();
    }
    void SetVisible(bool on) override {
        visible_ = on;
        if (on) {
            // Placed before it is shown, so the window does not appear at an old position first.
            Place();
            gtk_widget_show(window_);
        } else {
            gtk_widget_hide(window_);
            // A hidden page must not keep the keyboard, or key presses would not reach the game.
            if (focused_) GiveFocusToGame();
        }
    }
    void SetOpacity(float alpha) override { gtk_widget_set_opacity(window_, std::clamp(alpha, 0.0f, 1.0f)); }
    void SetInteraction(bool on) override { gtk_widget_set_sensitive(GTK_WIDGET(view_), on); }
    void SetBackgroundColor(uint32_t rgba) override {
        // Red is the top byte and alpha the lowest: 0xFF8000FF gives red 1.0, green 128/255 (about
        // 0.5), blue 0 and alpha 1.0.
        const GdkRGBA c{((rgba >> 24) & 0xFF) / 255.0, ((rgba >> 16) & 0xFF) / 255.0, ((rgba >> 8) & 0xFF) / 255.0,
                        (rgba & 0xFF) / 255.0};
        webkit_web_view_set_background_color(view_, &c);
    }
    std::string CurrentUrl() const override {
        const char* uri = webkit_web_view_get_uri(view_);
        // WebKit gives null before anything was loaded, and a std::string must not be built from
        // null.
        return uri ? uri : "";
    }
    void Tick() override {
        // The game's window may move without any call to SetFrame, so a visible page follows it
        // frame by frame.
        if (visible_) Place();
    }

    void GiveFocusToGame() {
        focused_ = false;
        if (SDL_Window* w = GameWindow()) SDL_SetWindowInputFocus(w);
    }
    bool focused() const { return focused_; }

private:
    // Turns the frame, relative to the game's window, into screen coordinates. With the window at
    // (100, 50), a frame at (20.7, 10) lands at (120, 60), as fractions are cut off. Width and
    // height are raised to at least 1, since GTK does not accept an empty window size.
    void Place() {
        int wx = 0, wy = 0;
        if (SDL_Window* w = GameWindow()) SDL_GetWindowPosition(w, &wx, &wy);
        const int x = wx + static_cast<int>(frame_.x);
        const int y = wy + static_cast<int>(frame_.y);
        const int width = std::max(1, static_cast<int>(frame_.width));
        const int height = std::max(1, static_cast<int>(frame_.height));
        // Tick comes here each frame, so an unchanged rectangle costs no GTK calls. The first call
        // always passes, because placedW_ starts at -1 and width is at least 1.
        if (x == placedX_ && y == placedY_ && width == placedW_ && height == placedH_) return;
        placedX_ = x, placedY_ = y, placedW_ = width, placedH_ = height;
        gtk_window_move(GTK_WINDOW(window_), x, y);
        gtk_widget_set_size_request(GTK_WIDGET(view_), width, height);
        gtk_window_resize(GTK_WINDOW(window_), width, height);
    }

    static void OnScriptMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self) {
        auto* b = static_cast<WebKitWebBackend*>(self);
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        JSCValue* value = webkit_javascript_result_get_js_value(result);
        G_GNUC_END_IGNORE_DEPRECATIONS
        if (!jsc_value_is_string(value)) {
            Log::Warning("[WebView] a page message that is not text was ignored");
            return;
        }
        // The string belongs to the caller, so it is copied and released before the sink runs.
        gchar* text = jsc_value_to_string(value);
        const std::string message = text ? text : "";
        g_free(text);
        if (b->events_) b->events_->OnBackendScriptMessage(message);
    }

    // Reports a load's end once it is known to be the real one. A failed load also reaches
    // FINISHED, but OnLoadFailed has already reported it, so failed_ silences it here until the
    // next load starts.
    static void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
        auto* b = static_cast<WebKitWebBackend*>(self);
        if (event == WEBKIT_LOAD_STARTED) b->failed_ = false;
        if (event != WEBKIT_LOAD_FINISHED || b->failed_) return;
        if (b->tlsRetry_) {
            // The end of the load that stopped at the certificate; its retry reports.
            b->tlsRetry_ = false;
            return;
        }
        WebKitWebResource* mainResource = webkit_web_view_get_main_resource(view);
        WebKitURIResponse* mainResponse = mainResource ? webkit_web_resource_get_response(mainResource) : nullptr;
        // Trace of a POST: the form page finishes with status 0, so formPending_ stays true and
        // nothing is reported; then the answer finishes with, say, 200, the flag is cleared and
        // 200 goes to the sink.
        if (b->formPending_) {
            // The form page itself has no response of its own; the answer to its POST reports.
            const bool formPage = !mainResponse || webkit_uri_response_get_status_code(mainResponse) == 0;
            b->formPending_ = false;
            if (formPage) {
                b->formPending_ = true;
                return;
            }
        }
        // Status 0 means the main resource has no response to read a status from.
        const int status = mainResponse ? static_cast<int>(webkit_uri_response_get_status_code(mainResponse)) : 0;
        if (b->events_) b->events_->OnBackendLoadFinished(status, b->CurrentUrl());
    }

    static gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError* error, gpointer self) {
        auto* b = static_cast<WebKitWebBackend*>(self);
        // Our own stops and the loads the policy turned away are not failures of the page.
        if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
            g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE))
            return TRUE;
        // Set before the sink is told, so the FINISHED event that follows this failure is not
        // reported as a success.
        b->failed_ = true;
        if (b->events_) b->events_->OnBackendLoadFailed(error ? error->code : -1, error ? error->message : "");
        // TRUE keeps WebKit from showing its own error page.
        return TRUE;
    }

    // Gives a certificate the system does not trust a second check against the private CA. FALSE
    // leaves the error to WebKit, which then emits load-failed; TRUE means the host was allowed
    // and the load started again.
    static gboolean OnTlsErrors(WebKitWebView* view, gchar* failingUri, GTlsCertificate* certificate,
                                GTlsCertificateFlags, gpointer self) {
        if (!g_shared || !g_shared->trusted || !failingUri || !certificate) return FALSE;
        const auto url = ParseUrl(failingUri);
        if (!url || url->scheme != "https") return FALSE;
        // Without this check, a host that still fails after being allowed would be retried without
        // end.
        if (g_shared->pinnedHosts.count(url->host)) return FALSE;  // allowed once and still failing
        // Passing the host as identity makes the check cover the name as well as the signature: a
        // certificate signed by the CA for another host is refused.
        GSocketConnectable* identity = g_network_address_new(url->host.c_str(), static_cast<guint16>(url->port));
        GError* error = nullptr;
        const GTlsCertificateFlags flags = g_tls_database_verify_chain(
            g_shared->trusted, certificate, G_TLS_DATABASE_PURPOSE_AUTHENTICATE_SERVER, identity, nullptr,
            G_TLS_DATABASE_VERIFY_NONE, nullptr, &error);
        g_object_unref(identity);
        if (error) g_error_free(error);
        // A verification that could not be carried out also returns a nonzero flag, so the error
        // object needs no test of its own.
        if (flags != 0) {
            Log::Error("[WebView] the server certificate of " + url->host + " is not signed by the trusted CA");
            return FALSE;
        }
        g_shared->pinnedHosts.insert(url->host);
        webkit_web_context_allow_tls_certificate_for_host(g_shared->context, certificate, url->host.c_str());
        auto* b = static_cast<WebKitWebBackend*>(self);
        // The load that hit the certificate error still reaches FINISHED; the flag lets
        // OnLoadChanged swallow that one event, so it is set before the retry begins.
        b->tlsRetry_ = true;
        if (b->formPending_)
            b->LoadPost(b->postUrl_, b->postBody_);  // a POST is retried as a POST
        else
            webkit_web_view_load_uri(view, failingUri);
        return TRUE;
    }

    // Puts a navigation, a new window or a received response to the sink. Each path settles the
    // decision with use or ignore and returns TRUE, so WebKit's default handling does not run.
    static gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer self) {
        auto* b = static_cast<WebKitWebBackend*>(self);
        if (!b->events_) {
            // With no sink there is no policy to ask, so the load is refused.
            webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
            // A second look at what a frame actually received (redirects included): never off the policy.
            auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
            WebKitURIRequest* request = webkit_response_policy_decision_get_request(response);
            const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
            // Asked as a frame's load, so a response is never sent out to the browser a second time.
            const NavigationAction action = b->events_->OnBackendNavigation(uri ? uri : "", false);
            if (action == NavigationAction::Allow)
                webkit_policy_decision_use(decision);
            else
                webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
        WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
        WebKitURIRequest* request = webkit_navigation_action_get_request(action);
        const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
        // The UI process cannot tell a subframe's load from the page's own, so only a link the player
        // clicked may leave for the browser; every other load off the policy is refused in place.
        const bool userLink = webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED &&
                              webkit_navigation_action_is_user_gesture(action);
        // The mainFrame argument carries userLink here: a script's redirect is asked about as a
        // subframe load, a clicked link as a load of the page.
        const NavigationAction decided = b->events_->OnBackendNavigation(uri ? uri : "", userLink);
        // A request for a new window is ignored even when the sink answers Allow, as the backend
        // has one view per page and opens no others.
        if (decided == NavigationAction::Allow && type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION)
            webkit_policy_decision_use(decision);
        else
            webkit_policy_decision_ignore(decision);
        return TRUE;
    }

    static gboolean OnClose(WebKitWebView*, gpointer self) {
        auto* b = static_cast<WebKitWebBackend*>(self);
        // The request is just passed on; whether the page hides is up to the sink.
        if (b->events_) b->events_->OnBackendCloseRequested();
        return TRUE;
    }

    static void OnProcessGone(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self) {
        auto* b = static_cast<WebKitWebBackend*>(self);
        // Keeps a late FINISHED event of the dead page from being reported as a success.
        b->failed_ = true;
        if (b->events_) b->events_->OnBackendLoadFailed(-2, "the page's process ended");
    }

    static gboolean OnKeyPress(GtkWidget*, GdkEventKey* event, gpointer self) {
        auto* b = static_cast<WebKitWebBackend*>(self);
        // Other keys return FALSE and go on to the page; Escape is consumed, so the page does not
        // see it.
        if (event->keyval != GDK_KEY_Escape) return FALSE;
        if (b->events_) b->events_->OnBackendKey(kBackKeyCode);
        return TRUE;
    }

    static gboolean OnButtonPress(GtkWidget*, GdkEventButton*, gpointer self) {
        auto* b = static_cast<WebKitWebBackend*>(self);
        // A popup window gets no keyboard by itself: take it, so the page's inputs can be typed into.
        if (GdkWindow* w = gtk_widget_get_window(b->window_)) {
            gdk_window_focus(w, GDK_CURRENT_TIME);
            // The window manager does not handle popups, so the focus is also set directly through
            // X11.
            if (GDK_IS_X11_WINDOW(w))
                XSetInputFocus(GDK_WINDOW_XDISPLAY(w), GDK_WINDOW_XID(w), RevertToParent, CurrentTime);
        }
        gtk_widget_grab_focus(GTK_WIDGET(b->view_));
        // Remembered so that a click in the game, or hiding the page, knows there is a keyboard to
        // give back.
        b->focused_ = true;
        // FALSE lets the click continue to the page, which would otherwise not react to it.
        return FALSE;
    }

    WebKitUserContentManager* ucm_ = nullptr;
    WebKitWebView* view_ = nullptr;
    GtkWidget* window_ = nullptr;
    WebFrame frame_;
    bool visible_ = false;
    bool failed_ = false;
    bool focused_ = false;
    bool tlsRetry_ = false;
    bool formPending_ = false;  // a POST's form page is loaded and its answer awaited
    std::string postUrl_, postBody_;
    int placedX_ = -1, placedY_ = -1, placedW_ = -1, placedH_ = -1;
};

// A click in the game's window takes the keyboard back from a page.
int WatchGameClicks(void*, SDL_Event* event) {
    // Clicks on a page go to its GTK window and not to SDL, so a button press seen here belongs to
    // the game.
    if (event->type != SDL_MOUSEBUTTONDOWN || !g_shared) return 0;
    for (WebKitWebBackend* v : g_shared->views)
        if (v->focused()) v->GiveFocusToGame();
    // SDL ignores the result of an event watch; the event stays in the queue for the game.
    return 0;
}

// Runs GLib's default context without blocking and stops as soon as nothing is ready. Work beyond
// 200 iterations waits for the next call.
void Pump() {
    // Bounded, so a busy page cannot hold the frame.
    for (int i = 0; i < 200 && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
}

}  // namespace

bool InstallWebKitBackend(const WebKitOptions& options) {
    // A second install succeeds without reading its options; the first ones stay in force.
    if (g_shared) return true;
    if (!gtk_init_check(nullptr, nullptr)) {
        Log::Warning("[WebView] GTK found no display; web pages stay scripted");
        return false;
    }
    GdkDisplay* display = gdk_display_get_default();
    // Focus handling and screen capture rely on X11. Both display checks come before any state is
    // created, so a false return leaves nothing to undo.
    if (!display || !GDK_IS_X11_DISPLAY(display)) {
        Log::Warning("[WebView] the web view needs X11 (GDK_BACKEND=x11); web pages stay scripted");
        return false;
    }
    g_shared = new Shared;
    WebKitWebsiteDataManager* data = webkit_website_data_manager_new_ephemeral();
    g_shared->context = webkit_web_context_new_with_website_data_manager(data);
    // The context holds its own reference to the data manager.
    g_object_unref(data);
    webkit_web_context_set_cache_model(g_shared->context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    if (!options.caFile.empty()) {
        GError* error = nullptr;
        // GLib reads no anchors from a relative path (the game's data folder may be given as one).
        std::error_code ec;
        const std::filesystem::path absolute = std::filesystem::absolute(options.caFile, ec);
        // If the absolute path cannot be formed, the path is tried as given.
        const std::string anchors = ec ? options.caFile : absolute.string();
        g_shared->trusted = g_tls_file_database_new(anchors.c_str(), &error);
        // Not fatal: the install goes on with `trusted` null, and OnTlsErrors then leaves
        // certificate errors to WebKit.
        if (!g_shared->trusted) {
            Log::Error("[WebView] the trusted CA file could not be read: " + options.caFile);
            if (error) g_error_free(error);
        }
    }
    g_shared->pump = AddFramePump(Pump);
    SDL_AddEventWatch(WatchGameClicks, nullptr);
    // Set after the shared state is filled, because the backend's constructor reads the context
    // from it.
    SetWebBackendFactory([]() -> std::unique_ptr<WebBackend> { return std::make_unique<WebKitWebBackend>(); });
    Log::Info("[WebView] pages are shown by WebKitGTK " + std::to_string(webkit_get_major_version()) + "." +
              std::to_string(webkit_get_minor_version()) + "." + std::to_string(webkit_get_micro_version()));
    return true;
}

void UninstallWebKitBackend() {
    if (!g_shared) return;
    // Removed first, so no new page can be created while the state is taken down.
    SetWebBackendFactory(nullptr);
    SDL_DelEventWatch(WatchGameClicks, nullptr);
    RemoveFramePump(g_shared->pump);
    // One last run handles work already queued while the context and the shared state still exist.
    Pump();
    if (g_shared->trusted) g_object_unref(g_shared->trusted);
    g_object_unref(g_shared->context);
    delete g_shared;
    g_shared = nullptr;
}

bool WebKitBackendInstalled() { return g_shared != nullptr; }

std::optional<render::Bitmap> CaptureScreen(int x, int y, int width, int height) {
    // Without the install GTK may not be initialised, so the test for it comes before any GDK
    // call.
    if (!g_shared || width <= 0 || height <= 0) return std::nullopt;
    // Lets pending GTK work, such as a page's drawing, run before the screen is read.
    Pump();
    GdkWindow* root = gdk_get_default_root_window();
    // The whole rectangle must fit: on a screen 1920 wide, x 1900 with width 40 ends at 1940 and
    // yields nothing.
    if (x < 0 || y < 0 || x + width > gdk_window_get_width(root) || y + height > gdk_window_get_height(root))
        return std::nullopt;
    GdkPixbuf* pixels = gdk_pixbuf_get_from_window(root, x, y, width, height);
    if (!pixels) return std::nullopt;
    render::Bitmap out(width, height);
    const int channels = gdk_pixbuf_get_n_channels(pixels);
    // Rows may be padded, so the stride is used rather than width times channels. With 3 channels,
    // width 3 and a stride of 12, the pixel at column 1, row 2 starts at byte 2*12 + 1*3 = 27.
    const int stride = gdk_pixbuf_get_rowstride(pixels);
    const guchar* data = gdk_pixbuf_read_pixels(pixels);
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            const guchar* p = data + row * stride + col * channels;
            uint8_t* q = out.at(col, row);
            // Alpha is set to opaque whether the source has 3 or 4 channels.
            q[0] = p[0], q[1] = p[1], q[2] = p[2], q[3] = 255;
        }
    // Released after the loop, as `data` points into this pixbuf.
    g_object_unref(pixels);
    return out;
}

}  // namespace engine::web
