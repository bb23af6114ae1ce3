/*
 * Runs the player preferences against an in-memory store and checks both sides: what a getter
 * returns and what ends up in the store. Getters cache their values and some write a default on
 * first read, so the tests drop the caches to imitate a later run and compare write counts to
 * catch needless saves. Deletion gets the closest look, because a cached value or a default
 * written on read could bring a deleted key back.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "data/memory_preference_store.h"
#include "data/player_preference.h"
#include "engine/core/application.h"
#include "engine/core/log.h"

using namespace Korvane;

namespace {

using testing_support::MemoryPreferenceStore;

class PlayerPreferences : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        PlayerPreference::SetStore(&store);
    }
    void TearDown() override {
        // The store is a member of this fixture, so it is taken out of use before the fixture is
        // destroyed.
        PlayerPreference::SetStore(nullptr);
        engine::Engine::Reset();
    }
    // A later run: the caches start empty, the store is kept.
    static void NextRun() { engine::Engine::Reset(); }
    MemoryPreferenceStore store;
};

}  // namespace

TEST_F(PlayerPreferences, FirstRunDefaultsAreStored) {
    // Reading is what stores the default: the getter finds no key, returns Japanese and writes it.
    // Enum values differ in form, the language being saved by name and the image quality by
    // number.
    EXPECT_EQ(PlayerPreference::Language(), LanguageEnum::Japanese);
    EXPECT_EQ(store.GetString("Language", ""), "Japanese");
    EXPECT_EQ(PlayerPreference::ImageQuality(), ImageQuality::Low);
    EXPECT_EQ(store.GetInt("ImageQuality", -1), 0);
    EXPECT_TRUE(PlayerPreference::OnlineMode());
    EXPECT_EQ(store.GetString("onlineMode", ""), "True");
    EXPECT_EQ(PlayerPreference::CurrPlayerInviteCode(), "");
    // Both texts read as empty, and HasKey tells them apart: the invite code's default is written
    // on read, the login token's is not.
    EXPECT_TRUE(store.HasKey("CurrPlayerInviteCode"));
    EXPECT_EQ(PlayerPreference::LoginToken(), "");
    EXPECT_FALSE(store.HasKey("LoginToken"));

    // A later run reads what was stored.
    NextRun();
    EXPECT_TRUE(PlayerPreference::OnlineMode());
    EXPECT_EQ(PlayerPreference::LanguageString(), "Japanese");
}

TEST_F(PlayerPreferences, StoredValuesAreParsed) {
    // Values go straight into the map before the first read, so the getters have to parse them and
    // cannot answer from a cache.
    store.values["Language"] = std::string("English");
    // The odd casing shows that the stored boolean is parsed without regard to case.
    store.values["onlineMode"] = std::string("fALSE");
    store.values["ImageQuality"] = 2;
    EXPECT_EQ(PlayerPreference::Language(), LanguageEnum::English);
    EXPECT_FALSE(PlayerPreference::OnlineMode());
    EXPECT_EQ(PlayerPreference::ImageQuality(), ImageQuality::High);

    // English is already cached from the read above; without a new run that copy would answer and
    // the unknown name would never be parsed.
    NextRun();
    store.values["Language"] = std::string("Elvish");
    // An unreadable name does not give the first-run default, Japanese, but the enum's first
    // member.
    EXPECT_EQ(PlayerPreference::Language(), LanguageEnum::English);  // member 0
}

TEST_F(PlayerPreferences, WritesOnlyOnChange) {
    // This first read stores the default Low and so may count as a write; the baseline is taken
    // after it.
    PlayerPreference::ImageQuality();
    int before = store.writes;
    PlayerPreference::SetImageQuality(ImageQuality::Low);
    EXPECT_EQ(store.writes, before);
    PlayerPreference::SetImageQuality(ImageQuality::Medium);
    EXPECT_EQ(store.GetInt("ImageQuality", -1), 1);

    PlayerPreference::SetLoginToken("token-1");
    before = store.writes;
    PlayerPreference::SetLoginToken("token-1");
    EXPECT_EQ(store.writes, before);
    EXPECT_EQ(store.GetString("LoginToken", ""), "token-1");

    PlayerPreference::SetOnlineMode(false);
    EXPECT_EQ(store.GetString("onlineMode", ""), "False");
}

TEST_F(PlayerPreferences, DailyWebViewKeyFollowsTheInviteCode) {
    // The key is "DailyWebView" plus the current invite code, so with "AB12" the value is kept
    // under "DailyWebViewAB12" and another code would read another entry.
    EXPECT_EQ(PlayerPreference::DailyWebViewKey(), "DailyWebView");
    PlayerPreference::SetCurrPlayerInviteCode("AB12");
    EXPECT_EQ(PlayerPreference::DailyWebViewKey(), "DailyWebViewAB12");
    PlayerPreference::SetDailyWebView("20250101");
    EXPECT_EQ(store.GetString("DailyWebViewAB12", ""), "20250101");
    EXPECT_EQ(PlayerPreference::DailyWebView(), "20250101");
}

TEST_F(PlayerPreferences, DeletedValuesAreNotServedAgain) {
    PlayerPreference::SetLoginToken("abc");
    PlayerPreference::SetImageQuality(ImageQuality::High);
    // The empty name comes first on purpose: it must not keep the names after it from being
    // deleted.
    PlayerPreference::DeleteKey({"", "LoginToken", "ImageQuality"});
    EXPECT_FALSE(store.HasKey("LoginToken"));
    // Store and cache must both forget the value; a cache left behind would still answer "abc" and
    // High here.
    EXPECT_EQ(PlayerPreference::LoginToken(), "");
    EXPECT_EQ(PlayerPreference::ImageQuality(), ImageQuality::Low);

    // Setting the same value anew is saved.
    PlayerPreference::SetLoginToken("abc");
    // The token equals the one deleted above, so a stale cached copy would make the setter see no
    // change and skip the write.
    EXPECT_EQ(store.GetString("LoginToken", ""), "abc");

    PlayerPreference::SetFakeToken("fake");
    PlayerPreference::DeleteAll();
    EXPECT_TRUE(store.values.empty());
    EXPECT_EQ(PlayerPreference::FakeToken(), "");
    EXPECT_EQ(PlayerPreference::LoginToken(), "");
}

TEST_F(PlayerPreferences, DeletingKeysNeverCreatesKeys) {
    using Values = std::map<std::string, std::variant<int, std::string>>;
    struct Case {
        Values stored;
        std::vector<std::string> deleted;
        Values left;
    };
    // Reading a missing preference can store its default, so a deletion that reads one along the
    // way would leave a new key behind. The invite code cases matter most, because the daily key
    // is built from that code: one deletes the code before the key derived from it, the other must
    // leave the code in place.
    const Case cases[] = {
        {{}, {"LoginToken"}, {}},
        {{{"LoginToken", "t"}}, {"LoginToken", "DailyWebView"}, {}},
        {{{"CurrPlayerInviteCode", "AB12"}, {"DailyWebViewAB12", "seen"}},
         {"CurrPlayerInviteCode", "DailyWebViewAB12"},
         {}},
        {{{"CurrPlayerInviteCode", "AB12"}, {"DailyWebViewAB12", "seen"}},
         {"DailyWebViewAB12"},
         {{"CurrPlayerInviteCode", "AB12"}}},
        {{{"DailyWebView", "seen"}, {"FakeToken", "f"}}, {"", "DailyWebView"}, {{"FakeToken", "f"}}},
    };
    for (const Case& c : cases) {
        // Without this, an invite code cached by the previous case would carry over into the next.
        NextRun();
        store.values = c.stored;
        PlayerPreference::DeleteKey(c.deleted);
        // The whole map is compared, so an extra key fails the case just as a leftover one does.
        EXPECT_EQ(store.values, c.left) << c.deleted.back();
    }
}

TEST_F(PlayerPreferences, MultiAccountTokensUseTheCallersKey) {
    // The token is stored under the name the caller passes; the multi-account key set next is a
    // separate preference that merely remembers such a name.
    PlayerPreference::SetLoginTokenForMulti("acct-7", "t7");
    EXPECT_EQ(PlayerPreference::GetLoginTokenForMulti("acct-7"), "t7");
    PlayerPreference::SetMultiAccountKey("acct-7");
    EXPECT_EQ(PlayerPreference::MultiAccountKey(), "acct-7");
    PlayerPreference::SetCurrentAccount("player");
    EXPECT_EQ(store.GetString("RegisterAccount", ""), "player");
}

TEST_F(PlayerPreferences, KeyNames) {
    // These strings are the names under which values are saved, so a changed spelling would leave
    // what earlier runs stored unread.
    EXPECT_STREQ(PlayerPreferenceKey::ONLINE_MODE, "onlineMode");
    EXPECT_STREQ(PlayerPreferenceKey::ACCOUNT, "RegisterAccount");
    EXPECT_STREQ(PlayerPreferenceKey::IS_ADV_USER, "isAdvUser");
    EXPECT_EQ(std::string(StoreKeys::LOGGER_ENABLE_PREFIX) + "Quenmar", "ENABLE_KORVANE_LOGGER_Quenmar");
    EXPECT_EQ(std::string(StoreKeys::LOGGER_COLOR_PREFIX) + "Quenmar", "KORVANE_LOGGER_COLOR_Quenmar");
    EXPECT_STREQ(StoreKeys::LOGGER_MASTER_SWITCH, "ENABLE_KORVANE_LOGGER_FUNCTION");
}
