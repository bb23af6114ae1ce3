/*
 * Reads and writes the player's settings through a replaceable key-value store, with a set of
 * cached values in front of it. Most getters answer from the cache and go to the store on a miss,
 * and some write a default back when nothing is stored; setters update cache and store together.
 * The account tokens and the multi-account key skip the cache. Replacing the store, deleting
 * everything or an engine reset empties the cache, so the next read goes to the store again.
 */
#include "data/player_preference.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/io/preferences.h"
#include "framework/string_extended.h"

namespace Korvane {
namespace {

// An unset optional means "not read yet". The texts have no such mark: empty stands for both
// unread and blank, so a blank value is looked up again on each read. ppString only holds the raw
// text last read for the language or online mode.
struct Caches {
    std::optional<LanguageEnum> currentLanguage;
    std::optional<Korvane::ImageQuality> currentImageQuality;
    std::optional<bool> currentOnlineMode;
    std::string currentPlayerInviteCode;
    std::string dailyWebView;
    std::string currentLoginToken;
    std::string currentFakeToken;
    std::string currentAccount;
    std::string ppString;
};

// The device's store.
class DeviceStore final : public PreferenceStore {
public:
    // Shared() is asked for on each call, so this class holds no state or pointer of its own.
    int GetInt(const std::string& key, int def) override { return engine::Preferences::Shared().GetInt(key, def); }
    void SetInt(const std::string& key, int value) override { engine::Preferences::Shared().SetInt(key, value); }
    std::string GetString(const std::string& key, const std::string& def) override {
        return engine::Preferences::Shared().GetString(key, def);
    }
    void SetString(const std::string& key, const std::string& value) override {
        engine::Preferences::Shared().SetString(key, value);
    }
    bool HasKey(const std::string& key) override { return engine::Preferences::Shared().HasKey(key); }
    void DeleteKey(const std::string& key) override { engine::Preferences::Shared().DeleteKey(key); }
    void DeleteAll() override { engine::Preferences::Shared().DeleteAll(); }
};

PreferenceStore* DefaultStore() {
    static DeviceStore store;
    return &store;
}

// Once this initialiser has run the pointer is never null, because SetStore swaps null for the
// device's store. The null tests in the helpers below cover a call from another file's static
// initialiser that runs earlier: reads then give the default and writes are dropped.
PreferenceStore* g_store = DefaultStore();

Caches& C() {
    static Caches caches;
    // Registered once, on the first call. The reset assigns over the same object, so a reference
    // obtained from C() stays valid and just sees empty values.
    static const bool registered = engine::RegisterReset([] { caches = Caches{}; });
    (void)registered;
    return caches;
}

int GetInt(const std::string& key, int def) { return g_store ? g_store->GetInt(key, def) : def; }
void SetInt(const std::string& key, int value) {
    if (g_store) g_store->SetInt(key, value);
}
std::string GetString(const std::string& key, const std::string& def = {}) {
    return g_store ? g_store->GetString(key, def) : def;
}
void SetString(const std::string& key, const std::string& value) {
    if (g_store) g_store->SetString(key, value);
}

// Texts cached until empty: read whenever the cache is empty, write only on a change.
std::string CachedText(std::string& cache, const char* key) {
    if (cache.empty()) cache = GetString(key);
    return cache;
}
void SetCachedText(std::string& cache, const char* key, const std::string& value) {
    if (value == cache) return;
    cache = value;
    SetString(key, value);
}

std::optional<bool> ParseTruth(std::string text) {
    // Lower-casing lets the stored "True" and "False" match. The unsigned char parameter matters,
    // since tolower is undefined for negative char values. Spaces are not trimmed, so " true"
    // gives no value.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

}  // namespace

// The cached values are the old store's.
void PlayerPreference::SetStore(PreferenceStore* store) {
    // The store is not owned: a caller's object must outlive its use here. An engine reset clears
    // the cache but leaves this pointer alone, so a replaced store stays in place until the next
    // SetStore.
    g_store = store ? store : DefaultStore();
    C() = Caches{};
}
PreferenceStore* PlayerPreference::Store() { return g_store; }

LanguageEnum PlayerPreference::Language() {
    auto& c = C();
    if (c.currentLanguage) return *c.currentLanguage;
    c.ppString = GetString(PlayerPreferenceKey::LANGUAGE);
    // No language chosen yet: the detected one is stored by name, so later runs read it back
    // instead of detecting again.
    if (c.ppString.empty()) {
        Localization::AutoCheckLanguage();
        c.ppString = std::string(LanguageName(Localization::GetLanguageEnum()));
        SetString(PlayerPreferenceKey::LANGUAGE, c.ppString);
    }
    c.currentLanguage = StringExtended::ToEnum<LanguageEnum>(c.ppString);  // not a member: logged, member 0
    return *c.currentLanguage;
}

void PlayerPreference::SetLanguage(LanguageEnum value) {
    auto& c = C();
    // An unset optional equals no value, so the first set after a reset is written even if the
    // store already holds that language.
    if (c.currentLanguage == value) return;
    c.currentLanguage = value;
    SetString(PlayerPreferenceKey::LANGUAGE, std::string(LanguageName(value)));
    // Told last, when cache and store already hold the new language, so a call to Language() from
    // there would get the new value.
    Localization::SetLanguage(value);
}

std::string PlayerPreference::LanguageString() { return std::string(LanguageName(Language())); }

void PlayerPreference::SetLanguageString(const std::string& value) {
    SetLanguage(StringExtended::ToEnum<LanguageEnum>(value));
}

ImageQuality PlayerPreference::ImageQuality() {
    auto& c = C();
    if (!c.currentImageQuality) {
        int stored = GetInt(PlayerPreferenceKey::IMAGE_QUALITY, -1);
        // -1 stands for "nothing stored"; Low (0) is then written, so the key exists from the
        // first read on.
        if (stored == -1) {
            stored = 0;
            SetInt(PlayerPreferenceKey::IMAGE_QUALITY, 0);
        }
        // The qualified type is needed: inside the class, plain ImageQuality names this method.
        c.currentImageQuality = static_cast<Korvane::ImageQuality>(stored);
    }
    return *c.currentImageQuality;
}

void PlayerPreference::SetImageQuality(Korvane::ImageQuality value) {
    auto& c = C();
    if (c.currentImageQuality == value) return;
    c.currentImageQuality = value;
    SetInt(PlayerPreferenceKey::IMAGE_QUALITY, static_cast<int>(value));
}

bool PlayerPreference::OnlineMode() {
    auto& c = C();
    if (!c.currentOnlineMode) {
        c.ppString = GetString(PlayerPreferenceKey::ONLINE_MODE);
        if (c.ppString.empty()) {
            SetString(PlayerPreferenceKey::ONLINE_MODE, "True");
            c.currentOnlineMode = true;
        } else {
            auto parsed = ParseTruth(c.ppString);
            if (!parsed) engine::Log::Error("\"" + c.ppString + "\" is not a truth value");
            // Text that is neither true nor false, such as "1", counts as online. Only the cache
            // gets that value; the stored text stays, so the error returns after the cache is
            // emptied.
            c.currentOnlineMode = parsed.value_or(true);
        }
    }
    return *c.currentOnlineMode;
}

void PlayerPreference::SetOnlineMode(bool value) {
    auto& c = C();
    if (c.currentOnlineMode == value) return;
    c.currentOnlineMode = value;
    SetString(PlayerPreferenceKey::ONLINE_MODE, value ? "True" : "False");
}

// An empty result is what makes login_token::Get create and store a new token.
std::string PlayerPreference::LoginToken() {
    return CachedText(C().currentLoginToken, PlayerPreferenceKey::LOGIN_TOKEN);
}
void PlayerPreference::SetLoginToken(const std::string& value) {
    SetCachedText(C().currentLoginToken, PlayerPreferenceKey::LOGIN_TOKEN, value);
}
std::string PlayerPreference::FakeToken() { return CachedText(C().currentFakeToken, PlayerPreferenceKey::FAKE_TOKEN); }
void PlayerPreference::SetFakeToken(const std::string& value) {
    SetCachedText(C().currentFakeToken, PlayerPreferenceKey::FAKE_TOKEN, value);
}
std::string PlayerPreference::CurrentAccount() { return CachedText(C().currentAccount, PlayerPreferenceKey::ACCOUNT); }
void PlayerPreference::SetCurrentAccount(const std::string& value) {
    SetCachedText(C().currentAccount, PlayerPreferenceKey::ACCOUNT, value);
}

std::string PlayerPreference::CurrPlayerInviteCode() {
    auto& c = C();
    if (c.currentPlayerInviteCode.empty()) {
        c.currentPlayerInviteCode = GetString(PlayerPreferenceKey::CURR_PLAYER_INVITE_CODE);
        // Creates the key with blank text, so HasKey finds it after a mere read.
        if (c.currentPlayerInviteCode.empty()) SetString(PlayerPreferenceKey::CURR_PLAYER_INVITE_CODE, "");
    }
    return c.currentPlayerInviteCode;
}
void PlayerPreference::SetCurrPlayerInviteCode(const std::string& value) {
    SetCachedText(C().currentPlayerInviteCode, PlayerPreferenceKey::CURR_PLAYER_INVITE_CODE, value);
}

std::string PlayerPreference::DailyWebViewKey() {
    // One key per invite code: "AB12" gives "DailyWebViewAB12", and no code gives the bare
    // "DailyWebView".
    return std::string(PlayerPreferenceKey::DAILY_WEBVIEW) + CurrPlayerInviteCode();
}
std::string PlayerPreference::DailyWebView() {
    // Read from the store each time, because the key changes with the invite code and a kept text
    // could belong to the previous one.
    C().dailyWebView = GetString(DailyWebViewKey());
    return C().dailyWebView;
}
void PlayerPreference::SetDailyWebView(const std::string& value) {
    C().dailyWebView = value;
    SetString(DailyWebViewKey(), value);
}

std::string PlayerPreference::MultiAccountKey() { return GetString(PlayerPreferenceKey::MULTI_ACCOUNT_KEY); }
void PlayerPreference::SetMultiAccountKey(const std::string& value) {
    SetString(PlayerPreferenceKey::MULTI_ACCOUNT_KEY, value);
}
void PlayerPreference::SetLoginTokenForMulti(const std::string& key, const std::string& token) {
    // The key is used as given, without a prefix, so it must differ from the names in
    // PlayerPreferenceKey; their cached values would not notice this write.
    SetString(key, token);
}
std::string PlayerPreference::GetLoginTokenForMulti(const std::string& key) { return GetString(key); }

// Asks the store alone; cached values play no part.
bool PlayerPreference::HasKey(const std::string& key) { return g_store && g_store->HasKey(key); }

void PlayerPreference::DeleteKey(const std::vector<std::string>& keys) {
    auto& c = C();
    // The daily-web-view key as it stands before anything goes, read without the invite code's getter
    // (which writes an empty code back and so would create a key).
    const std::string inviteCode = c.currentPlayerInviteCode.empty()
                                       ? GetString(PlayerPreferenceKey::CURR_PLAYER_INVITE_CODE)
                                       : c.currentPlayerInviteCode;
    // Built before the loop because the list may hold the invite code's key ahead of this one.
    // With code "AB12", deleting the code first would otherwise leave "DailyWebViewAB12"
    // unrecognised.
    const std::string dailyWebViewKey = std::string(PlayerPreferenceKey::DAILY_WEBVIEW) + inviteCode;
    for (const auto& key : keys) {
        if (key.empty()) continue;
        if (key == PlayerPreferenceKey::DAILY_WEBVIEW || key == dailyWebViewKey) c.dailyWebView.clear();
        if (g_store) g_store->DeleteKey(key);
        // Each value served from the cache needs its branch here, or its getter would go on
        // returning the deleted value. Keys without a branch are simply removed from the store.
        if (key == PlayerPreferenceKey::LANGUAGE)
            c.currentLanguage.reset();
        else if (key == PlayerPreferenceKey::IMAGE_QUALITY)
            c.currentImageQuality.reset();
        else if (key == PlayerPreferenceKey::ONLINE_MODE)
            c.currentOnlineMode.reset();
        else if (key == PlayerPreferenceKey::LOGIN_TOKEN)
            c.currentLoginToken.clear();
        else if (key == PlayerPreferenceKey::FAKE_TOKEN)
            c.currentFakeToken.clear();
        else if (key == PlayerPreferenceKey::ACCOUNT)
            c.currentAccount.clear();
        else if (key == PlayerPreferenceKey::CURR_PLAYER_INVITE_CODE)
            c.currentPlayerInviteCode.clear();
    }
}

void PlayerPreference::DeleteAll() {
    if (g_store) g_store->DeleteAll();
    // Getters that write defaults will put their keys back on the next read.
    C() = Caches{};
}

}  // namespace Korvane
