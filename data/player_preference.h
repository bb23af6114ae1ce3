#pragma once
// Values kept on the device between runs. PlayerPreference caches each value after its first read and
// writes through to the store only when the value changes.

#include <optional>
#include <string>
#include <vector>

#include "data/text/localization.h"

namespace Korvane {

enum class ImageQuality : int { Low = 0, Medium = 1, High = 2 };

// The device's key-value store (integers and texts by key).
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    virtual int GetInt(const std::string& key, int defaultValue) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
};

struct PlayerPreferenceKey {
    static constexpr const char* MULTI_ACCOUNT_KEY = "MultiAccountKey";
    static constexpr const char* CURR_PLAYER_INVITE_CODE = "CurrPlayerInviteCode";
    static constexpr const char* LANGUAGE = "Language";
    static constexpr const char* DAILY_WEBVIEW = "DailyWebView";
    static constexpr const char* IMAGE_QUALITY = "ImageQuality";
    static constexpr const char* IS_ADV_USER = "isAdvUser";
    static constexpr const char* IS_VIP_USER = "isVipUser";
    static constexpr const char* FIRST_TIME_LOGIN = "FirstTimeLogin";
    static constexpr const char* LOGIN_TOKEN = "LoginToken";
    static constexpr const char* FAKE_TOKEN = "FakeToken";
    static constexpr const char* SERVER_IDX = "ServerIdx";
    static constexpr const char* STORE_REVIEW = "StoreReview";
    static constexpr const char* ONLINE_MODE = "onlineMode";
    static constexpr const char* ACCOUNT = "RegisterAccount";
};

// Keys that other services keep in the store directly.
struct StoreKeys {
    static constexpr const char* LOGGER_ENABLE_PREFIX = "ENABLE_KORVANE_LOGGER_";  // + log type string value
    static constexpr const char* LOGGER_COLOR_PREFIX = "KORVANE_LOGGER_COLOR_";    // + log type string value
    static constexpr const char* LOGGER_MASTER_SWITCH = "ENABLE_KORVANE_LOGGER_FUNCTION";
    static constexpr const char* IS_TESTER = "IsTester";                                // int 0/1, default 0
    static constexpr const char* ASSET_BUNDLE_SERVER_INDEX = "AssetBundleServerIndex";  // int, default -1
    static constexpr const char* BUNDLE_DATA_VERSION = "VodraDataVersion";              // int, default 0
};

class PlayerPreference {
public:
    // The store every value goes to: the device's preference store, or a test double (null restores the
    // device's). The cached values are forgotten; an engine reset forgets them too.
    static void SetStore(PreferenceStore* store);
    static PreferenceStore* Store();

    static LanguageEnum Language();
    static void SetLanguage(LanguageEnum value);
    static std::string LanguageString();
    static void SetLanguageString(const std::string& value);

    static Korvane::ImageQuality ImageQuality();
    static void SetImageQuality(Korvane::ImageQuality value);

    static bool OnlineMode();
    static void SetOnlineMode(bool value);

    static std::string LoginToken();
    static void SetLoginToken(const std::string& value);
    static std::string FakeToken();
    static void SetFakeToken(const std::string& value);
    static std::string CurrentAccount();
    static void SetCurrentAccount(const std::string& value);
    static std::string CurrPlayerInviteCode();
    static void SetCurrPlayerInviteCode(const std::string& value);

    static std::string DailyWebViewKey();
    static std::string DailyWebView();
    static void SetDailyWebView(const std::string& value);

    static std::string MultiAccountKey();
    static void SetMultiAccountKey(const std::string& value);
    static void SetLoginTokenForMulti(const std::string& key, const std::string& token);
    static std::string GetLoginTokenForMulti(const std::string& key);

    static bool HasKey(const std::string& key);
    // Deletes each non-empty key and forgets its cached value, so a deleted value is not served again.
    static void DeleteKey(const std::vector<std::string>& keys);
    // Deletes every key of the store and forgets every cached value.
    static void DeleteAll();
};

}  // namespace Korvane
