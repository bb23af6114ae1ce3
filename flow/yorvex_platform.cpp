/*
 * Sends the member login and the usage events to a native bridge class, and takes the login answer
 * back through a handler that is looked up by name. Init must run first: until it creates
 * loginSDKInterface_, Call drops each request. Login parks its callback, and OnYorvexLogin later
 * stores the id, bind kind and token, then empties the parked callback and runs it. Most tracking
 * methods send operatorID_, which starts as an empty string and is filled by the login answer or
 * by its setter.
 */
#include "flow/yorvex_platform.h"

#include "data/settings/utility_config.h"
#include "engine/core/method_table.h"
#include "engine/core/scene_object.h"
#include "engine/text/json.h"
#include "engine/text/number_parse.h"
#include "flow/user.h"
#include "framework/debug.h"
#include "framework/delegate_extended.h"
#include "framework/json_data_extended.h"

namespace Korvane {

// The string must stay equal to the method name the SDK sends its answer to, because the handler
// is found through this table. The table is static, so it is built once and the returned pointer
// stays valid for every instance.
const engine::MethodTable* YorvexPlatform::GetMethodTable() const {
    static const engine::MethodTable table(
        nullptr, {engine::MethodTable::Member("OnYorvexLogin", &YorvexPlatform::OnYorvexLogin)});
    return &table;
}

void YorvexPlatform::Init() {
    // The SDK addresses its answer to a scene object by name, so an object under another name
    // would not receive OnYorvexLogin.
    if (gameObject() && gameObject()->name() != PREFAB_NAME) gameObject()->set_name(std::string(PREFAB_NAME));
    loginSDKInterface_.emplace(API_CLASS_NAME);
}

void YorvexPlatform::Call(std::string_view method, const std::vector<engine::native::NativeArg>& args) {
    if (HasSdk()) loginSDKInterface_->Call(method, args);
}

void YorvexPlatform::Login(const Callback<>& successCB) {
    // Starting the login twice with the same callback leaves one entry, so one answer runs it
    // once; two different callbacks are both kept for that answer.
    loginSuccessCB_ = RemoveThenAdd(loginSuccessCB_, successCB);
    Call("login", {});
}

void YorvexPlatform::TrackEventAppLaunch() { Call("trackEventAppLaunch", {UtilityConfig::GAME_VERSION()}); }

void YorvexPlatform::TrackEventLogin() { Call("trackEventLogin", {operatorID_, UtilityConfig::GAME_VERSION()}); }

void YorvexPlatform::TrackEventCreateRole() {
    Call("trackEventCreateRole", {operatorID_, User::Instance()->UserData().SelectedCharacter()});
}

void YorvexPlatform::TrackEventTutorialComplete() {
    Call("trackEventTutorialComplete", {operatorID_, User::Instance()->UserData().Level()});
}

void YorvexPlatform::TrackEventLogout(int32_t playTimeSec) { Call("trackEventLogout", {operatorID_, playTimeSec}); }

void YorvexPlatform::OnYorvexLogin(const std::string& text) {
    // The payload holds the member key: it is never written to the log.
    Debug::Log("[Yorvex] the member login answered");
    const std::optional<engine::Json> tree = engine::json::Parse(text);
    if (tree && tree->is_object()) {
        std::string value;
        // Each field is read on its own, so a missing one leaves the earlier value of its member
        // in place and does not stop the others.
        if (JsonDataExtended::TryGetString(&*tree, USER_ID, value)) {
            operatorID_ = value;
            Debug::Log("[Yorvex] user id " + operatorID_);
        }
        if (JsonDataExtended::TryGetString(&*tree, BIND_TYPE, value)) {
            // The bind kind arrives as text: "3" stores 3, while "abc" only logs the warning and
            // keeps the old number.
            if (std::optional<int32_t> kind = engine::ParseInt32(value)) {
                loginBindKind_ = *kind;
                Debug::Log("[Yorvex] bind kind " + std::to_string(loginBindKind_));
            } else {
                Debug::LogWarning("[Yorvex] the bind kind is no integer: " + value);
            }
        }
        if (JsonDataExtended::TryGetString(&*tree, TOKEN, value)) operatorToken_ = value;
    } else {
        Debug::LogWarning("[Yorvex] the member login answer is no JSON object");
    }
    Debug::Log("[Yorvex] login as " + operatorID_ + ", bind kind " + std::to_string(loginBindKind_));
    if (DelegateExtended::CheckAllValidity(loginSuccessCB_)) {
        // The list is moved out and the member emptied before the call, so a callback that starts
        // a new login registers into an empty list and its entry is not wiped afterwards.
        const Callback<> cb = std::move(loginSuccessCB_);
        loginSuccessCB_ = {};
        cb.Invoke();
    }
}

// The bridge carries no object handles, so the default locale's country is asked of the class itself.
std::string NativeUtility::_getCountryCode() {
    engine::native::NativeClass locale("java/util/Locale");
    if (!locale) return {};
    return locale.CallStatic("getCountry").value_or(std::string());
}

}  // namespace Korvane
