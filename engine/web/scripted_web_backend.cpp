/*
 * Plays a page for the view without a browser, answering through `events_`. A load waits in
 * `pending_` until FinishLoad, called by hand or from Tick, makes it `currentUrl`. FailLoad ends
 * the load but leaves `currentUrl` as it was.
 */
#include "engine/web/scripted_web_backend.h"

namespace engine::web {

void ScriptedWebBackend::Load(const std::string& url) {
    loads.push_back(url);
    pending_ = url;
    loading_ = true;
}

void ScriptedWebBackend::LoadPost(const std::string& url, const std::string& formBody) {
    posts.push_back({url, formBody});
    Load(url);
}

void ScriptedWebBackend::Tick() {
    if (loading_ && autoFinishStatus != 0) FinishLoad(autoFinishStatus);
}

void ScriptedWebBackend::FinishLoad(int status) {
    // Cleared before the callback, so a Load made inside it stays pending for the next Tick.
    loading_ = false;
    currentUrl = pending_;
    if (events_) events_->OnBackendLoadFinished(status, currentUrl);
}

void ScriptedWebBackend::FailLoad(int code, const std::string& message) {
    loading_ = false;
    if (events_) events_->OnBackendLoadFailed(code, message);
}

void ScriptedWebBackend::PostMessage(const std::string& text) {
    if (events_) events_->OnBackendScriptMessage(text);
}

NavigationAction ScriptedWebBackend::Navigate(const std::string& url, bool mainFrame) {
    // With no listener the answer is Deny, so nothing starts loading.
    const NavigationAction action = events_ ? events_->OnBackendNavigation(url, mainFrame) : NavigationAction::Deny;
    if (action == NavigationAction::Allow && mainFrame) {
        pending_ = url;
        loading_ = true;
    }
    return action;
}

void ScriptedWebBackend::PressKey(int code) {
    if (events_) events_->OnBackendKey(code);
}

void ScriptedWebBackend::RequestClose() {
    if (events_) events_->OnBackendCloseRequested();
}

}  // namespace engine::web
