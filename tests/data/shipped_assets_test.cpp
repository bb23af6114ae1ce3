// Loads every shipped data asset the way the game does and checks what the game relies on: types, unique
// keys, references between tables, images, and that every text id the tables or the code name exists.
// Templates: every component and property is known, every reference and nested template resolves,
// every sprite and font exists, every text id exists, and each loads without a reported problem.

#include <gtest/gtest.h>
#include "source_dir.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>

#include "data/excel/excel_asset.h"
#include "data/excel/excel_tables.h"
#include "data/settings/builtin_json.h"
#include "data/settings/game_settings.h"
#include "data/settings/path_config.h"
#include "data/text/text_table.h"
#include "data/text/text_table_data.h"
#include "data/text/text_table_json.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/io/assets.h"
#include "engine/ui/templates/component_registry.h"
#include "engine/ui/templates/template.h"
#include "engine/ui/widgets/font_asset.h"
#include "engine/ui/widgets/style.h"
#include "ui/ui_base.h"
#include "screens/hub/hub_screens.h"
#include "screens/web/web_screen_types.h"
#include "screens/trading/trading_component_types.h"
#include "ui/ui_component_types.h"

using namespace Korvane;
using namespace Korvane::Excel;
namespace fs = std::filesystem;

namespace {

const fs::path kSource = STOCKGAME_SOURCE_DIR;
const fs::path kResources = kSource / "assets" / "Resources";

// A data asset through the engine's built-in resources, of the given "$type".
const Json* LoadData(const std::string& path, const std::string& type) {
    // The cast gives null both for a missing asset and for one that is not JSON. The returned
    // pointer refers into the asset, so it must not outlive it.
    auto* asset =
        dynamic_cast<engine::JsonAsset*>(engine::AssetStore::Shared().Load(path, engine::AssetKind::Data, type));
    return asset ? &asset->json() : nullptr;
}

bool SpriteExists(const std::string& resourcePath) {
    return engine::AssetStore::Shared().Exists(resourcePath, engine::AssetKind::Sprite);
}

// Accepts eight digits as year, month and day. The length and digit check comes first, so the
// number parsing below cannot throw.
bool IsDate(const std::string& s) {
    if (s.size() != 8 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    int y = std::stoi(s.substr(0, 4)), m = std::stoi(s.substr(4, 2)), d = std::stoi(s.substr(6, 2));
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The month range is tested before the day, which keeps the index into days within 0 to 11.
    // For 20240229 the limit is 28 + 1 = 29 and the date passes; 20230229 fails against 28.
    return m >= 1 && m <= 12 && d >= 1 && d <= days[m - 1] + (m == 2 && leap ? 1 : 0);
}

// 0 = Sunday (Zeller's congruence, Gregorian).
int Weekday(const std::string& s) {
    // Expects text that IsDate has accepted; anything shorter or not numeric could throw here.
    int y = std::stoi(s.substr(0, 4)), m = std::stoi(s.substr(4, 2)), d = std::stoi(s.substr(6, 2));
    // The formula starts its year in March, so January and February count as months 13 and 14 of
    // the year before.
    if (m < 3) {
        m += 12;
        --y;
    }
    // For 20250128 the month is 13 and the year 2024: 28 + 36 + 2024 + 506 - 20 + 5 = 2579, and
    // 2579 % 7 = 3. The next line shifts Saturday-based 3 to Sunday-based (3 + 6) % 7 = 2,
    // Tuesday.
    int h = (d + 13 * (m + 1) / 5 + y + y / 4 - y / 100 + y / 400) % 7;  // 0 = Saturday
    return (h + 6) % 7;
}

bool IsTimeOfDay(const std::string& s) {
    // Both digits of the hour are required and it ends at 23, so "09:00:00" matches while
    // "9:00:00" and "24:00:00" do not.
    std::regex form("([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]");
    return std::regex_match(s, form);
}

// Loads the tables and texts once for the whole suite and shares them through static members.
// Loading does not assert: failures are kept as missing entries, reports and log text, and the
// tests turn them into messages.
class ShippedAssets : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SetBuiltInJsonLoader(nullptr);  // settings come from the engine's built-in resources
        // Drops any settings cached by earlier tests, so that the path config below is read from
        // the shipped assets.
        engine::Engine::Reset();
        // Captures what is logged while the tables and texts load; the text is saved at the end,
        // because the capture ends with this function.
        engine::CaptureLog log;
        // Without a path config no table is loaded, and the tests then fail on their own
        // assertions instead of here.
        if (const PathConfig* config = PathConfig::instance()) {
            for (const auto& name : config->excelList) {
                // The resource centre looks "StaticData/<name>" up under "ResourcesAB/" first.
                auto json = LoadData("ResourcesAB/StaticData/" + name, "Korvane.Excel." + name);
                if (!json) continue;
                TableReadReport report;
                auto table = LoadTableAsset(*json, report);
                // The report is kept even when no table came out, so the strict loading test can
                // print the reason.
                reports[name] = report;
                if (table) tables[name] = std::move(table);
            }
        }
        for (const char* file : {"TextTable/Localization_Japanese", "TextTable/Localization_Global"}) {
            auto text = std::make_unique<TextTableData>();
            auto json = LoadData(file, TextTableData::kTypeName);
            std::string error;
            if (json && ReadTextTable(*json, *text, error)) {
                // The text table receives a raw pointer. Moving the unique_ptr into the map
                // afterwards leaves the object at the same address, and the map keeps it alive for
                // the suite.
                TextTable::LoadTextTableDone(text.get(), file);
                texts[file] = std::move(text);
            }
        }
        rebuildLog = log.Dump();
    }
    static void TearDownTestSuite() {
        // The engine is reset while the tables and texts still exist, since set-up handed out raw
        // pointers to the texts.
        engine::Engine::Reset();
        tables.clear();
        texts.clear();
    }

    template <class T>
    static T* Table() {
        // Gives null when the table did not load and also when it is of another class, so callers
        // assert before use. The map keeps ownership.
        auto it = tables.find(T::kTableName);
        return it == tables.end() ? nullptr : dynamic_cast<T*>(it->second.get());
    }
    // One of the two text files is enough: an id found only in the Japanese or only in the global
    // file counts as present.
    static bool HasText(const std::string& id) {
        for (auto& [name, table] : texts)
            if (table->GetText(id)) return true;
        return false;
    }

    static inline std::map<std::string, std::unique_ptr<BaseExcel<>>> tables;
    // Holds an entry for each table whose JSON was found, including those that then failed to
    // load.
    static inline std::map<std::string, TableReadReport> reports;
    static inline std::map<std::string, std::unique_ptr<TextTableData>> texts;
    static inline std::string rebuildLog;
};

}  // namespace

TEST_F(ShippedAssets, SettingsAndTableListLoad) {
    // Shows that the store reads this source tree; otherwise the other tests would be judging some
    // other set of assets.
    EXPECT_EQ(fs::weakly_canonical(engine::AssetStore::Shared().root()), fs::weakly_canonical(kResources));
    const GameSettings* settings = GameSettings::Instance();
    EXPECT_EQ(settings->textTableSettings.InitLoading(), std::vector<std::string>{"Localization"});
    EXPECT_FALSE(settings->gamePlayerSettings.BundleVersion().empty());  // it names the version-file folder

    const PathConfig* config = PathConfig::instance();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->excelList, TableClassNames());  // all 21, in catalogue order
    EXPECT_EQ(config->TutorialImagePath(), "UI/TutorialUI/");
    EXPECT_FALSE(config->RechargeIconPath().empty());
}

TEST_F(ShippedAssets, EveryTableLoadsStrictlyWithUniqueKeys) {
    EXPECT_TRUE(rebuildLog.empty()) << rebuildLog;  // a duplicate key would have been logged
    for (const auto& name : TableClassNames()) {
        // Indexing reports with a name that was never read creates an empty report, which is why
        // an empty error list is printed as "missing". Stopping here also protects the table
        // access below.
        ASSERT_TRUE(tables.count(name)) << name << ": "
                                        << (reports[name].errors.empty() ? "missing" : reports[name].errors.front());
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(reports[name].unknown.empty()) << name << ": " << reports[name].unknown.front();
        // The path stored in the asset must match the one a newly created table of the same class
        // starts with.
        EXPECT_EQ(tables[name]->excelFilePath, CreateTable(std::string(kTableNamespace) + name)->excelFilePath) << name;
    }
}

TEST_F(ShippedAssets, GameRules) {
    auto* rules = Table<GameSettingTable>();
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->dealFee, 1425);
    EXPECT_EQ(rules->tradeTex, 3);
    EXPECT_EQ(rules->marketOpenTime, "09:00:00");
    EXPECT_EQ(rules->marketCloseTime, "13:30:00");
    for (const auto* t : {&rules->marketOpenTime, &rules->marketCloseTime, &rules->bookingStartTime})
        EXPECT_TRUE(IsTimeOfDay(*t)) << *t;
    EXPECT_GT(rules->maxNameLimit, 0);
    // Together with the check above, this keeps the range of allowed name lengths from being
    // empty.
    EXPECT_LE(rules->minNameLimit, rules->maxNameLimit);
    EXPECT_GT(rules->selfSelectedGroupAmount, 0);
}

TEST_F(ShippedAssets, MarketTables) {
    auto* groups = Table<StockGroupTable>();
    auto* cats = Table<StockCatTable>();
    auto* names = Table<StockNameTable>();
    ASSERT_TRUE(groups && cats && names);
    // Collects each stock named by a category, so that the last loop can find stocks that no
    // category lists.
    std::set<std::string> listed;
    for (const auto& g : groups->Values()) {
        EXPECT_FALSE(g.titleID.empty());
        EXPECT_FALSE(g.categoryIDs.empty()) << g.stockGroupID;
        // Links are checked in both directions: here each category a group names must exist, and
        // below each category must appear in some group. The same is done between categories and
        // stocks.
        for (const auto& c : g.categoryIDs) EXPECT_TRUE(cats->ContainsKey(c)) << g.stockGroupID << " names " << c;
    }
    std::set<std::string> inSomeGroup;
    for (const auto& g : groups->Values()) inSomeGroup.insert(g.categoryIDs.begin(), g.categoryIDs.end());
    // Four to six digits and at most one capital letter: "0050" matches, while "50" or "0050AB"
    // does not. The codes are text, so zeros at the front count.
    const std::regex code("[0-9]{4,6}[A-Z]?");
    for (const auto& c : cats->Values()) {
        EXPECT_TRUE(inSomeGroup.count(c.stockCatID)) << c.stockCatID << " is in no group";
        EXPECT_FALSE(c.stockIDs.empty()) << c.stockCatID;
        for (const auto& s : c.stockIDs) {
            EXPECT_TRUE(names->ContainsKey(s)) << c.stockCatID << " lists " << s;
            listed.insert(s);
        }
    }
    for (const auto& s : names->Values()) {
        EXPECT_TRUE(std::regex_match(s.stockID, code)) << s.stockID;
        EXPECT_TRUE(s.market == 1 || s.market == 2) << s.stockID;  // the tradable markets
        EXPECT_FALSE(s.titleID.empty()) << s.stockID;
        EXPECT_TRUE(listed.count(s.stockID)) << s.stockID << " is in no category";
    }
    StockDef etf;
    ASSERT_TRUE(names->TryGetValue("0050", etf));  // leading zeros kept
    EXPECT_EQ(etf.titleID, "元大台灣50");
}

TEST_F(ShippedAssets, Holidays) {
    auto* holidays = Table<HolidayTable>();
    ASSERT_NE(holidays, nullptr);
    ASSERT_FALSE(holidays->Keys().empty());
    // Starts empty, which sorts before any date, so the first holiday passes the order check.
    std::string previous;
    for (const auto& h : holidays->Values()) {
        // Stops at a bad date, because Weekday parses the digits without checking them.
        ASSERT_TRUE(IsDate(h.holiday)) << h.holiday;
        int wd = Weekday(h.holiday);
        EXPECT_TRUE(wd >= 1 && wd <= 5) << h.holiday << " is a weekend";
        // Eight-digit dates sort as text in calendar order, so this strict comparison rules out
        // both a wrong order and a repeated day.
        EXPECT_LT(previous, h.holiday);
        previous = h.holiday;
    }
    EXPECT_EQ(Weekday("20250128"), 2);  // the check itself: 2025-01-28 was a Tuesday
}

TEST_F(ShippedAssets, AccountPages) {
    auto* pages = Table<AcctUISettingTable>();
    ASSERT_NE(pages, nullptr);
    // The sheet builders write these many columns.
    const std::map<std::string, size_t> columns = {
        {"ORDER_CHECK", 11},
        {"DEAL_CHECK", 5},
        {"UNREALIZED_PROFITLOST", 10},
        {"UNREALIZED_PROFITLOST_INFO", 10},
        {"REALIZED_PROFITLOST", 9},
        {"REALIZED_PROFITLOST_INFO", 9},
        {"SETTLEMENT", 5},
        {"STORAGE", 5},
    };
    // Equal sizes, together with finding each expected page below, mean that the table holds
    // exactly these pages and no others.
    EXPECT_EQ(pages->Keys().size(), columns.size());
    for (const auto& [page, count] : columns) {
        AcctUISettingDef row;
        ASSERT_TRUE(pages->TryGetValue(page, row)) << page;
        // A row may name more columns than its builder writes, but not fewer, or the builder would
        // write a column without a title.
        EXPECT_GE(row.colTitleID.size(), count) << page;
        for (const auto& id : row.colTitleID) EXPECT_TRUE(HasText(id)) << id;
    }
}

TEST_F(ShippedAssets, AvatarsLevelsTutorialsAndShop) {
    auto* avatars = Table<AvatarTable>();
    ASSERT_NE(avatars, nullptr);
    ASSERT_FALSE(avatars->Keys().empty());
    // With n rows and each id from 0 to n-1 found, there can be no gap, no negative id and no id
    // beyond the count.
    for (int32_t i = 0; i < static_cast<int32_t>(avatars->Keys().size()); ++i) {
        AvatarDef a;
        ASSERT_TRUE(avatars->TryGetValue(i, a)) << "avatar ids must run 0..n-1, missing " << i;
        EXPECT_TRUE(HasText(a.name)) << a.name;
        EXPECT_TRUE(HasText(a.createRoleDescription)) << a.createRoleDescription;
        EXPECT_FALSE(a.hubDescription.empty()) << i;
        for (const auto& id : a.hubDescription) EXPECT_TRUE(HasText(id)) << id;
        EXPECT_TRUE(SpriteExists(a.avatarImg)) << a.avatarImg;
        EXPECT_GE(a.cost_cashMoney, 0);
        EXPECT_GE(a.cost_peek, 0);
    }

    auto* levels = Table<LevelUpTable>();
    ASSERT_NE(levels, nullptr);
    ASSERT_GE(levels->Keys().size(), 2u);
    int32_t previous = 0;
    // The row at index 0 must be level 1 with 0 experience, the row at index 1 level 2, and so on,
    // so the stored order is checked along with the numbering.
    for (size_t i = 0; i < levels->Values().size(); ++i) {
        const auto& l = levels->Values()[i];
        EXPECT_EQ(l.level, static_cast<int32_t>(i + 1)) << "levels must run 1..N without gaps";
        if (i == 0) {
            EXPECT_EQ(l.exp, 0);
        } else {
            // The rise must be strict: two levels with the same threshold would make a segment of
            // zero width, and the lower one could never be the current level.
            EXPECT_GT(l.exp, previous) << l.level;
        }
        previous = l.exp;
    }

    auto* sets = Table<TutorialSetTable>();
    auto* pagesTable = Table<TutorialDataTable>();
    auto* setting = Table<TutorialSettingTable>();
    const PathConfig* config = PathConfig::instance();
    ASSERT_TRUE(sets && pagesTable && setting && config);
    // Maps a tutorial set to the page orders seen in it, to catch duplicates here and sets without
    // pages further down.
    std::map<int32_t, std::set<int32_t>> orders;
    for (const auto& p : pagesTable->Values()) {
        EXPECT_TRUE(sets->ContainsKey(p.setID)) << p.sn;
        // The insertion reports false when the order is already in the set, so two pages competing
        // for one place are caught.
        EXPECT_TRUE(orders[p.setID].insert(p.order).second) << "order " << p.order << " twice in set " << p.setID;
        EXPECT_TRUE(HasText(p.text)) << p.text;
        // A page may go without an image; a name that is given is looked up under the configured
        // tutorial folder.
        if (!p.img.empty()) {
            EXPECT_TRUE(SpriteExists(config->TutorialImagePath() + p.img)) << p.img;
        }
    }
    for (int32_t id : {setting->simulate, setting->account, setting->rank, setting->forum}) {
        EXPECT_TRUE(sets->ContainsKey(id)) << id;
        // Indexing creates an empty set for an id that has no page, so this fails with a message
        // instead of throwing.
        EXPECT_FALSE(orders[id].empty()) << "set " << id << " has no page";
    }

    auto* shop = Table<ShopItemTable>();
    ASSERT_NE(shop, nullptr);
    std::set<std::string> categories;
    for (const auto& g : shop->Values()) {
        EXPECT_TRUE(g.category == "CATE_CASH" || g.category == "CATE_PEEK") << g.id;
        categories.insert(g.category);
        EXPECT_EQ(g.id.find_first_not_of("0123456789"), std::string::npos) << g.id;
        EXPECT_TRUE(SpriteExists(config->RechargeIconPath() + g.icon)) << g.icon;
    }
    // Each item was already held to one of two categories, so a count of two means that both of
    // them are for sale.
    EXPECT_EQ(categories.size(), 2u);
}

TEST_F(ShippedAssets, TextFilesAreCompleteAndResolve) {
    ASSERT_EQ(texts.size(), 2u);
    for (auto& [file, table] : texts) {
        std::set<std::string> seen;
        for (const auto& k : table->key) {
            EXPECT_EQ(k.back() == '_' && !seen.count(k), false) << file << ": " << k << " is held twice";
            seen.insert(k);
            EXPECT_FALSE(k.empty());
        }
    }
    // Every text resolves without a dangling or self-referring "$".
    for (auto& [file, table] : texts)
        for (const auto& k : table->key) EXPECT_EQ(TextTable::GetText(k).find('$'), std::string::npos) << k;
}

TEST_F(ShippedAssets, TextIdsNamedByTheGameExist) {
    // Ids listed by hand, which are checked even where the scan below does not find them as
    // literals in a call.
    std::set<std::string> ids = {
        "Confirm_Title_System_Tip",
        "C_OK",
        "C_Cancel",
        "Ret_400",
        "Ret_600",
        "Ret_1010",
        "Ret_3000",
        "Ret_6000",
        "Ret_9000",
        "Ret_9100",
        "C_Stock",
        "C_LoanStock",
        "C_StockLoan",
        "C_DayTrading",
        "UI_SimUI_MarketPrice",
        "Bind_Success",
        "UI_MailUI_TReceiveTitle",
        "C_Amount_Cash",
        "C_Amount_Money",
        "C_Amount_Peek",
        "C_Amount_Exp",
    };
    // Literal ids handed to the text table anywhere in the game's code.
    const std::regex call(R"re((?:GetText|TextID|SetTextID)\(\s*"([^"]+)")re");
    for (const char* dir : {"framework", "flow", "protocol", "data", "resources", "model", "ui", "screens"}) {
        // A folder that does not exist is skipped, because iterating over it would throw.
        if (!fs::exists(kSource / dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(kSource / dir)) {
            if (!entry.is_regular_file()) continue;
            auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream buffer;
            buffer << in.rdbuf();
            // The match iterators point into this string, so it has to be a named variable that
            // lives through the loop.
            std::string source = buffer.str();
            // Group 1 is the text between the quotes: GetText("C_OK") adds C_OK. An id passed in a
            // variable does not match and is covered only if it is listed above. The set removes
            // repeats.
            for (std::sregex_iterator it(source.begin(), source.end(), call), end; it != end; ++it)
                ids.insert((*it)[1].str());
        }
    }
    // The check runs after the whole scan, so each id is reported once however many calls name it.
    for (const auto& id : ids) EXPECT_TRUE(HasText(id)) << id;
}

namespace {

// What one template names, gathered from its tree with its nested templates expanded.
struct TemplateFacts {
    std::set<std::string> paths;  // every object's path from the root ("" is the root)
    // References are paths from the root, to be compared with the paths above. Problems are
    // gathered as text, so one run can report several for a template.
    std::vector<std::string> refs, sprites, fonts, textIds, nested, problems;
};

const Json* LoadTemplateJson(const std::string& path) {
    auto* asset =
        dynamic_cast<engine::JsonAsset*>(engine::AssetStore::Shared().Load(path, engine::AssetKind::Template));
    return asset ? &asset->json() : nullptr;
}

// Searches a property value at any depth. The key is that of the nearest enclosing property, and
// array elements keep their array's key, so {"sprite": ["a", "b"]} records two sprites.
void Values(const Json& j, const std::string& key, TemplateFacts& facts) {
    if (j.is_object()) {
        // An object with "$ref" is a leaf: its target is recorded and nothing else inside it is
        // searched. A reference that is not text records no target.
        if (const Json* ref = engine::json::Find(j, "$ref")) {
            if (auto p = engine::json::GetString(*ref)) facts.refs.push_back(*p);
            return;
        }
        for (auto it = j.begin(); it != j.end(); ++it) Values(it.value(), it.key(), facts);
    } else if (j.is_array()) {
        for (const Json& e : j) Values(e, key, facts);
    } else if (auto text = engine::json::GetString(j)) {
        if (key == "sprite" || key == "normalIcon" || key == "selectIcon") facts.sprites.push_back(*text);
        if (key == "font") facts.fonts.push_back(*text);
        // An empty text id stands for no text, so it is not looked up.
        if (key == "textTableID" && !text->empty()) facts.textIds.push_back(*text);
    }
}

// Visits a node, its nested template, its components and its children, adding what they name to
// facts. The path is the node's own, and a child adds its name after a slash.
void Walk(const Json& node, const std::string& path, TemplateFacts& facts, int depth) {
    // Children and nested templates both add to the depth, so this also ends the walk when a
    // template nests itself, which would otherwise recurse without end.
    if (depth > 16) {
        facts.problems.push_back(path + ": nested too deep");
        return;
    }
    facts.paths.insert(path);
    if (const Json* nested = engine::json::Find(node, "$template")) {
        // A target that is not text becomes an empty name and is still recorded, so the caller
        // tries to load it and can report it.
        const std::string target = engine::json::GetString(*nested).value_or("");
        facts.nested.push_back(target);
        // A nested template's references are its own; its objects are part of this tree.
        if (const Json* tree = LoadTemplateJson(target)) {
            TemplateFacts inner;
            // The nested tree is walked as its own root into separate facts, and only its paths
            // are taken over. Nested under "Panel", its object "Icon/Text" becomes
            // "Panel/Icon/Text"; its root "" is left out, being this node itself.
            Walk(*tree, "", inner, depth + 1);
            for (const auto& p : inner.paths)
                if (!p.empty()) facts.paths.insert(path.empty() ? p : path + "/" + p);
        }
    }
    if (const Json* components = engine::json::Find(node, "components"); components && components->is_array()) {
        for (const Json& c : *components) {
            const std::string type = engine::json::GetString(c.value("type", Json())).value_or("");
            // The registry must hold the game's component types before the walk, which is why the
            // tests register them first.
            const engine::ui::ComponentInfo* info = engine::ui::ComponentRegistry::Find(type);
            if (!info) {
                facts.problems.push_back(path + ": unknown component '" + type + "'");
                // Without a type there are no known properties to compare with, so the component's
                // values are not searched either.
                continue;
            }
            // The keys "type" and "enabled" are accepted on any component without asking its type;
            // other keys must be properties the type declares.
            for (auto it = c.begin(); it != c.end(); ++it)
                if (it.key() != "type" && it.key() != "enabled" && !info->Find(it.key()))
                    facts.problems.push_back(path + ": " + type + " has no property '" + it.key() + "'");
            // The component object has no property name of its own, so the key starts empty and is
            // replaced by each property's name one level down.
            Values(c, "", facts);
        }
    }
    if (const Json* children = engine::json::Find(node, "children"); children && children->is_array()) {
        for (const Json& child : *children) {
            std::string name = engine::json::GetString(child.value("name", Json())).value_or("");
            // A child without a name of its own takes that of its nested template's root, so
            // references that use the inherited name resolve.
            if (name.empty())
                if (const Json* nested = engine::json::Find(child, "$template"))
                    if (const Json* tree = LoadTemplateJson(engine::json::GetString(*nested).value_or("")))
                        name = engine::json::GetString(tree->value("name", Json())).value_or("");
            Walk(child, path.empty() ? name : path + "/" + name, facts, depth + 1);
        }
    }
}

// Lists each template by the path the asset store loads it with.
std::vector<std::string> ShippedTemplates() {
    std::vector<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(kResources / "Prefabs")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // The path is relative to the resources folder, without extension and with forward slashes
        // on any platform: "Prefabs/UI/X.json" gives "Prefabs/UI/X".
        std::string rel = fs::relative(entry.path(), kResources).replace_extension().generic_string();
        paths.push_back(rel);
    }
    // Directory iteration has no fixed order; sorting makes runs and their failure lists
    // comparable.
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace

TEST_F(ShippedAssets, TemplatesNameOnlyWhatExists) {
    // Registration comes before the walk, or the game's own components would be reported as
    // unknown.
    Korvane::RegisterUIComponentTypes();
    Korvane::RegisterWebScreenTypes();
    Korvane::RegisterHubScreens();
    Korvane::RegisterTradingComponentTypes();
    const std::vector<std::string> templates = ShippedTemplates();
    // With an empty list the loop would check nothing and the test would pass.
    ASSERT_FALSE(templates.empty());
    for (const std::string& path : templates) {
        SCOPED_TRACE(path);
        const Json* tree = LoadTemplateJson(path);
        ASSERT_NE(tree, nullptr) << "not a template";
        TemplateFacts facts;
        Walk(*tree, "", facts, 0);
        for (const auto& p : facts.problems) ADD_FAILURE() << p;
        // Compared only after the whole tree is walked, because a reference may point to an object
        // that comes later in it.
        for (const auto& r : facts.refs) EXPECT_TRUE(facts.paths.count(r)) << "reference to a missing object: " << r;
        for (const auto& n : facts.nested) EXPECT_NE(LoadTemplateJson(n), nullptr) << "missing template " << n;
        for (const auto& sprite : facts.sprites) EXPECT_TRUE(SpriteExists(sprite)) << "missing sprite " << sprite;
        for (const auto& font : facts.fonts) EXPECT_NE(LoadData(font, "FontAsset"), nullptr) << "missing font " << font;
        for (const auto& id : facts.textIds) EXPECT_TRUE(HasText(id)) << "missing text " << id;
    }
    // The fallback font every label asks for.
    EXPECT_NE(LoadData("Fonts/FallbackFonts/NotoSansCJK-Regular_Part1", "FontAsset"), nullptr);
}

TEST_F(ShippedAssets, TemplatesLoadWithoutAProblemAndScreensAreTheirTypes) {
    Korvane::RegisterUIComponentTypes();
    Korvane::RegisterWebScreenTypes();
    Korvane::RegisterHubScreens();
    Korvane::RegisterTradingComponentTypes();
    for (const std::string& path : ShippedTemplates()) {
        SCOPED_TRACE(path);
        // Each template starts from a clean engine and a new log, so neither objects nor errors of
        // the previous one count against it. The registrations are made once before the loop, so
        // they have to outlast this reset.
        engine::Engine::Reset();
        engine::CaptureLog log;
        engine::SceneObject* root = engine::ui::InstantiateTemplate(path);
        ASSERT_NE(root, nullptr);
        EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Template")) << log.Dump();
        // A screen's template carries the screen of the type its name gives.
        const std::string name = fs::path(path).filename().string();
        // Only templates directly in this folder are screens; those in deeper folders are checked
        // for loading alone.
        if (fs::path(path).parent_path() == "Prefabs/UI") {
            auto* screen = root->GetComponent<Korvane::UIBase>();
            ASSERT_NE(screen, nullptr) << "no screen component";
            // Ties the file name to the screen type, so a renamed template or a component of the
            // wrong screen type fails here.
            EXPECT_EQ(Korvane::UITypeAssetName(screen->GetUIType()), name);
        }
    }
    engine::Engine::Reset();
}

TEST_F(ShippedAssets, TheStyleHoldsTheThemeAndTheIconFontIsThere) {
    const std::pair<const char*, const char*> tokens[] = {
        {"background", "#0F1420"}, {"surface", "#1A2233"},      {"raised", "#243049"},
        {"divider", "#2F3B52"},    {"text", "#EEF2F8"},         {"textSecondary", "#A9B4C6"},
        {"textDisabled", "#6B778C"}, {"accent", "#F2B33D"},     {"link", "#4C8DFF"},
        {"rise", "#FF4D4F"},       {"fall", "#21C06B"}};
    for (const auto& [token, hex] : tokens) {
        // This lookup can come back empty, so a missing token is caught by the assertion instead
        // of passing as a fallback colour.
        auto c = engine::ui::FindStyleColor(token, engine::AssetStore::Shared());
        ASSERT_TRUE(c) << token;
        EXPECT_EQ(*c, *engine::ui::ParseHtmlColor(hex)) << token;
    }
    // Opened after the token loop, so the error below can only come from the unknown name.
    engine::CaptureLog log;
    // Unlike the lookup above, this one has a result for an unknown name: white, along with a
    // logged error.
    EXPECT_EQ(engine::ui::StyleColor("nowhere"), engine::ui::Color::white());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Style: no colour 'nowhere'"));

    auto* icons = engine::ui::FontAsset::Load("Fonts/IconFont", engine::AssetStore::Shared());
    ASSERT_NE(icons, nullptr);
    // The font asset only names its font file, so loading it does not prove that the file is
    // there.
    EXPECT_TRUE(fs::exists(icons->fontFile())) << icons->fontFile();
}
