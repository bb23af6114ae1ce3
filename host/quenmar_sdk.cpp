/*
 * Turns the game's static calls into answers, page records and stored lists, and sends the
 * player's page actions the other way. CallStatic checks a call's arguments, then replies through
 * Answer, which applies the reply delay, or passes JSON the game hands over to Receive. Opening
 * the stock list starts a chain in which an accepted answer triggers the next request, with
 * browsedGroup and browsedCategory marking how far it has got. The running state lives in one
 * Impl, created by Start and dropped by Stop; outside that span actions do nothing and getters
 * give empty values. Pump announces the login and sends delayed replies when they fall due.
 */
#include "host/quenmar_sdk.h"

#include <algorithm>
#include <charconv>
#include <deque>

#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "engine/text/datetime.h"
#include "engine/text/json.h"
#include "host/market_tables.h"
#include "host/quote_board.h"

namespace host {
namespace {

using engine::Json;
using engine::native::NativeArg;
namespace json = engine::json;

const std::string kLog = "QuenmarSDKInterface";

// Demands exactly one argument of exactly this type; an int is not converted to text, so the
// caller refuses the call.
std::optional<std::string> OneText(const std::vector<NativeArg>& args) {
    if (args.size() != 1 || !std::holds_alternative<std::string>(args[0])) return std::nullopt;
    return std::get<std::string>(args[0]);
}

std::optional<std::int32_t> OneInt(const std::vector<NativeArg>& args) {
    if (args.size() != 1 || !std::holds_alternative<std::int32_t>(args[0])) return std::nullopt;
    return std::get<std::int32_t>(args[0]);
}

// A Java varargs parameter takes the values one by one or as one array.
std::optional<std::vector<std::string>> Texts(const std::vector<NativeArg>& args) {
    // The array form counts only when it is the sole argument. No arguments at all fall through to
    // the loop and give an empty list, not a refusal.
    if (args.size() == 1 && std::holds_alternative<std::vector<std::string>>(args[0]))
        return std::get<std::vector<std::string>>(args[0]);
    std::vector<std::string> out;
    for (const NativeArg& a : args) {
        if (!std::holds_alternative<std::string>(a)) return std::nullopt;
        out.push_back(std::get<std::string>(a));
    }
    return out;
}

// Accepts a whole decimal int and nothing else: "12" gives 12 and "-3" gives -3, while "12a", "
// 12", "+12", an empty text and a number too large for int give nothing.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || p != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// One element that is not a text rejects the whole array, so callers never store a partly read
// list.
std::optional<std::vector<std::string>> TextArray(const Json& value) {
    if (!value.is_array()) return std::nullopt;
    std::vector<std::string> out;
    for (const Json& v : value) {
        if (!v.is_string()) return std::nullopt;
        out.push_back(v.get<std::string>());
    }
    return out;
}

// [{"Key1": text, "Key2": text}]
std::optional<std::vector<QuenmarSdk::NamedId>> NamedIds(const Json& value) {
    if (!value.is_array()) return std::nullopt;
    std::vector<QuenmarSdk::NamedId> out;
    for (const Json& row : value) {
        const Json* id = json::Find(row, "Key1");
        const Json* name = json::Find(row, "Key2");
        if (!id || !name || !id->is_string() || !name->is_string()) return std::nullopt;
        out.push_back({id->get<std::string>(), name->get<std::string>()});
    }
    return out;
}

// {"categoryId": text, "categoryName": text, "stocks": [text]}
std::optional<QuenmarSdk::CategoryStocks> Category(const Json& value) {
    const Json* id = json::Find(value, "categoryId");
    const Json* name = json::Find(value, "categoryName");
    const Json* stocks = json::Find(value, "stocks");
    if (!id || !name || !stocks || !id->is_string() || !name->is_string()) return std::nullopt;
    auto codes = TextArray(*stocks);
    if (!codes) return std::nullopt;
    return QuenmarSdk::CategoryStocks{id->get<std::string>(), name->get<std::string>(), std::move(*codes)};
}

// {"<group id>": [text], ...}
std::optional<std::map<int, std::vector<std::string>>> SelfGroups(const Json& value) {
    if (!value.is_object()) return std::nullopt;
    std::map<int, std::vector<std::string>> out;
    for (auto it = value.begin(); it != value.end(); ++it) {
        auto id = ParseInt(it.key());
        auto codes = TextArray(it.value());
        if (!id || !codes) return std::nullopt;
        // Keys are compared as numbers here, so "1" and "01" would land in the same entry and the
        // one iterated later would win.
        out[*id] = std::move(*codes);
    }
    return out;
}

// The records serve tests and a look at a running game; a long run keeps only the latest.
constexpr size_t kRecordLimit = 1000;

// Drops the oldest half in one go instead of one item per call, so the costly shift happens once
// in 500 additions. With 1000 items stored, the next one leaves 501. References and indexes into
// the list do not survive that.
template <class T>
void Record(std::vector<T>& list, T item) {
    if (list.size() >= kRecordLimit) list.erase(list.begin(), list.begin() + kRecordLimit / 2);
    list.push_back(std::move(item));
}

// The pages the game draws itself. Pages 1 and 2 are missing because OpenMenuPage shows those as
// the SDK's own.
bool IsGamePage(std::int32_t page) { return page == 0 || page == 3 || page == 4 || page == 5; }

}  // namespace

// Shared between QuenmarSdk and the bridge registration, while the frame pump holds only a weak
// reference. It is created anew at each successful Start, so records, delays and stored groups do
// not carry over from an earlier run.
struct QuenmarSdk::Impl : engine::native::NativeHost {
    struct Outgoing {
        int frames = 0;
        std::string method, text;
    };

    std::function<std::int64_t()> clock;
    // The board keeps references to the tables and prices, so these three are declared in order of
    // dependence: members are destroyed in reverse, and the board goes first.
    std::optional<MarketTables> tables;
    std::unique_ptr<MarketPrices> prices;
    std::unique_ptr<QuoteBoard> board;

    int readyIn = 0;
    bool ready = false;
    int delay[2] = {0, 0};  // by Reply
    // Replies counting down in Pump, in the order they were asked. Those in `held` have no
    // countdown and leave only through ReleaseHeld.
    std::vector<Outgoing> scheduled;
    std::vector<Outgoing> held;

    std::vector<Call> calls;
    std::vector<Page> pages;
    std::optional<Page> current;
    GameGroups groups;
    std::deque<std::string> categoriesAsked;  // the groups whose categories are awaited, oldest first
    std::string browsedGroup, browsedCategory;
    int shownSelfGroup = 0;

    static void Send(std::string_view method, std::string_view text) {
        engine::native::SendToGame(kObjectName, method, text);
    }

    // The delay is read when the reply is made, so a later SetReplyDelay leaves queued replies as
    // they are. Replies can therefore overtake each other: one made at delay 0 goes out ahead of
    // an earlier one still counting down.
    void Answer(QuenmarSdk::Reply kind, std::string method, std::string text) {
        const int frames = delay[static_cast<int>(kind)];
        if (frames == 0) {
            Send(method, text);
        } else if (frames < 0) {
            held.push_back({0, std::move(method), std::move(text)});
        } else {
            scheduled.push_back({frames, std::move(method), std::move(text)});
        }
    }

    void Pump() {
        // With readyFrames 3 the counter goes 2, 1, 0 and the login goes out in the third run.
        // `ready` then stops both the countdown and any second login.
        if (!ready && --readyIn <= 0) {
            ready = true;
            Send("OnQuenmarLoginSuccess", "success");
        }
        // Due replies are copied out and removed before any is sent, so the loop that sends does
        // not walk `scheduled`, which Answer may extend. A reply queued with 2 frames drops to 1
        // in the next run and is sent in the one after; replies due together keep the order they
        // were asked in.
        std::vector<Outgoing> due;
        for (Outgoing& o : scheduled)
            if (--o.frames <= 0) due.push_back(o);
        std::erase_if(scheduled, [](const Outgoing& o) { return o.frames <= 0; });
        for (const Outgoing& o : due) Send(o.method, o.text);
    }

    static void Refuse(std::string_view method, std::string_view why) {
        engine::Log::Warning(kLog + "." + std::string(method) + " refused: " + std::string(why));
    }

    // The history takes a copy first, because the page is then moved into `current`.
    void Show(Page page) {
        Record(pages, page);
        current = std::move(page);
    }

    void OpenMenuPage(MenuPage page) {
        if (page == MenuPage::Stock) {
            Show({PageKind::StockList, {}});
            // Empty values mean "nothing chosen yet" to Receive. If they kept the last visit's
            // group, the answer to GetStockGroups would not pick the first group and the request
            // for its categories would never be sent.
            browsedGroup.clear();
            browsedCategory.clear();
            Send("GetStockGroups", "");
        } else if (page == MenuPage::Select) {
            Show({PageKind::SelfSelected, {}});
            Send("OnQuenmarRequestSelfSelectedGroup", "1");
        } else {
            // The game's own pages: hand back to it.
            current.reset();
            Send("ShowEngineMenuPage", json::Write(Json{{"uiType", static_cast<std::int32_t>(page)}}));
        }
    }

    // Checked when an answer arrives, since the player may have left the list after the request
    // went out.
    bool OnStockList() const { return current && current->kind == PageKind::StockList; }

    std::optional<std::string> CallStatic(std::string_view method, const std::vector<NativeArg>& args) override {
        // Recorded before any check, so refused and unknown calls show up in calls() too.
        Record(calls, Call{std::string(method), args});
        if (method == "GetSTKJSON") {
            auto code = OneText(args);
            if (!code) {
                Refuse(method, "expects (String code)");
                return std::nullopt;
            }
            auto quote = board->Quote(*code, clock());
            if (!quote) {
                engine::Log::Warning(kLog + ": no exchange lists the stock " + *code);
                // An unlisted code still gets a reply holding just the code, so a game waiting for
                // the callback is not left without one.
                quote = Json{{"code", *code}};
            }
            Answer(Reply::Quote, "OnQuenmarGetSTKJson", json::Write(*quote));
        } else if (method == "GetSTKDetail") {
            auto code = OneText(args);
            if (!code) {
                Refuse(method, "expects (String code)");
                return std::nullopt;
            }
            auto deals = board->Deals(*code, clock());
            if (!deals) engine::Log::Warning(kLog + ": no exchange lists the stock " + *code);
            Answer(Reply::Detail, "OnQuenmarGetStockDetail", deals ? json::Write(*deals) : "[]");
        } else if (method == "showFinanceListUI") {
            // This is the one method that returns a text to its caller; the others return nothing,
            // whether they succeed or are refused.
            auto ids = Texts(args);
            if (!ids) {
                Refuse(method, "expects (String... stockIds)");
                return std::nullopt;
            }
            Show({PageKind::FinanceList, std::move(*ids)});
            return std::string("ok");
        } else if (method == "showStockDiagramUIByCode") {
            auto code = OneText(args);
            if (!code) {
                Refuse(method, "expects (String code)");
                return std::nullopt;
            }
            // Only a warning: the chart page is recorded even for a code that is not listed.
            if (!tables->Stock(*code)) engine::Log::Warning(kLog + ": no exchange lists the stock " + *code);
            Show({PageKind::Diagram, {*code}});
        } else if (method == "showUINative") {
            auto page = OneInt(args);
            if (!page) {
                Refuse(method, "expects (int menuPage)");
                return std::nullopt;
            }
            // The number is checked before the cast, so a page such as 6 never becomes a MenuPage
            // value without a name.
            if (*page != 1 && *page != 2 && !IsGamePage(*page)) {
                Refuse(method, "no menu page " + std::to_string(*page));
                return std::nullopt;
            }
            OpenMenuPage(static_cast<MenuPage>(*page));
        } else if (method == "OpenNativeSearch") {
            if (!OneText(args)) {
                Refuse(method, "expects (String unused)");
                return std::nullopt;
            }
            Show({PageKind::Search, {}});
        } else if (method == "OnGetStockGroup" || method == "OnGetStockCategories" || method == "OnGetStocks" ||
                   method == "OnGetNextCategory" || method == "OnGetAllSelfGroup" || method == "OnGetSelectedGroup") {
            auto text = OneText(args);
            if (!text) {
                Refuse(method, "expects (String json)");
                return std::nullopt;
            }
            Receive(method, *text);
        } else {
            engine::Log::Warning(kLog + " has no method " + std::string(method) + "; call refused");
        }
        return std::nullopt;
    }

    void Receive(std::string_view method, const std::string& text) {
        if (method == "OnGetStockCategories") {
            // The answer carries no group id, so it is matched to the oldest open request. Without
            // such a request there is no telling which group it belongs to.
            if (categoriesAsked.empty()) return Refuse(method, "no categories were asked for");
            const std::string group = categoriesAsked.front();
            // Removed before the text is looked at, so an empty or malformed answer still uses up
            // its request and the next answer is matched to the right group. The id is copied
            // first because popping destroys the element.
            categoriesAsked.pop_front();
            if (text.empty()) {
                engine::Log::Info(kLog + ": the game knows no stock group " + group);
                return;
            }
            auto parsed = json::Parse(text);
            auto cats = parsed ? NamedIds(*parsed) : std::nullopt;
            if (!cats) return Refuse(method, "not an array of {\"Key1\", \"Key2\"} texts");
            groups.categories[group] = *cats;
            // The chain goes on only if the list is still open, still on this group and without a
            // category. A late answer for another group is stored but does not move the view.
            if (OnStockList() && group == browsedGroup && browsedCategory.empty() && !cats->empty())
                Send("GetStocks", cats->front().id);
            return;
        }
        if ((method == "OnGetStocks" || method == "OnGetNextCategory") && text.empty()) {
            engine::Log::Info(kLog + ": the game knows no such stock category");
            return;
        }
        auto parsed = json::Parse(text);
        if (!parsed) return Refuse(method, "malformed JSON");
        if (method == "OnGetStockGroup") {
            auto list = NamedIds(*parsed);
            if (!list) return Refuse(method, "not an array of {\"Key1\", \"Key2\"} texts");
            groups.stockGroups = *list;
            if (OnStockList() && browsedGroup.empty() && !list->empty()) {
                browsedGroup = list->front().id;
                categoriesAsked.push_back(browsedGroup);
                Send("GetStockCategorys", browsedGroup);
            }
        } else if (method == "OnGetStocks" || method == "OnGetNextCategory") {
            auto cat = Category(*parsed);
            if (!cat) return Refuse(method, "not {\"categoryId\", \"categoryName\", \"stocks\": [texts]}");
            // The category shown follows the game's answer, not the request, for both the first
            // load and paging. With another page open, the stocks are stored but the browsed
            // category stays.
            if (OnStockList()) browsedCategory = cat->id;
            groups.stocks[cat->id] = std::move(*cat);
        } else {
            // OnGetAllSelfGroup replaces the whole map, so groups missing from the text disappear.
            // OnGetSelectedGroup overwrites just its one group and makes it the one shown.
            auto self = SelfGroups(*parsed);
            if (!self) return Refuse(method, "not an object of group ids holding arrays of stock codes");
            if (method == "OnGetAllSelfGroup") {
                groups.selfSelected = std::move(*self);
            } else {
                if (self->size() != 1) return Refuse(method, "not exactly one group");
                shownSelfGroup = self->begin()->first;
                groups.selfSelected[shownSelfGroup] = std::move(self->begin()->second);
            }
        }
    }
};

QuenmarSdk::QuenmarSdk(QuenmarOptions options) : options_(std::move(options)) {
    if (options_.resourcesDir.empty()) options_.resourcesDir = engine::ResourcesDir();
    if (!options_.clock) options_.clock = engine::WallClockUnixMicros;
}

QuenmarSdk::~QuenmarSdk() { Stop(); }

bool QuenmarSdk::Start(std::string* error) {
    // A second Start while running changes nothing and reports success, leaving `error` untouched.
    if (running()) return true;
    std::string reason;
    auto impl = std::make_shared<Impl>();
    // Everything that can fail comes before impl_ and the registration are set, so a failed Start
    // leaves the object stopped and free to try again.
    impl->tables = MarketTables::Load(options_.resourcesDir, &reason);
    if (!impl->tables) {
        engine::Log::Error(kLog + ": " + reason);
        if (error) *error = reason;
        return false;
    }
    impl->clock = options_.clock;
    impl->prices = std::make_unique<MarketPrices>(impl->tables->holidays, impl->tables->hours, options_.priceSeed);
    impl->board = std::make_unique<QuoteBoard>(*impl->tables, *impl->prices);
    // Raises zero or negative settings to 1, so the login waits for the first pump run at the
    // earliest.
    impl->readyIn = std::max(options_.readyFrames, 1);
    impl_ = impl;
    engine::native::RegisterHost(std::string(kClassName), impl);
    // The weak reference keeps the pump from prolonging the Impl's life, and the lock keeps it
    // alive until the running Pump returns.
    pump_ = engine::AddFramePump([weak = std::weak_ptr<Impl>(impl)] {
        if (auto self = weak.lock()) self->Pump();
    });
    return true;
}

void QuenmarSdk::Stop() {
    if (!running()) return;
    engine::RemoveFramePump(pump_);
    pump_ = 0;
    engine::native::UnregisterHost(kClassName);
    impl_.reset();
}

bool QuenmarSdk::ready() const { return impl_ && impl_->ready; }

// Has no effect before Start, because the delays live in the Impl; set them after it.
void QuenmarSdk::SetReplyDelay(Reply kind, int frames) {
    if (impl_) impl_->delay[static_cast<int>(kind)] = frames;
}

size_t QuenmarSdk::ReleaseHeld(bool newestFirst) {
    if (!impl_) return 0;
    std::vector<Impl::Outgoing> held;
    // The list is emptied before sending, so nothing is sent twice. The delay itself stays, and
    // with a negative one later replies are held again.
    held.swap(impl_->held);
    if (newestFirst) std::reverse(held.begin(), held.end());
    for (const auto& o : held) Impl::Send(o.method, o.text);
    return held.size();
}

namespace {
// The getters return references, so the empty values for a stopped SDK must outlive the call.
// References obtained while running refer into the Impl and must not be kept past Stop.
const std::vector<QuenmarSdk::Call> kNoCalls;
const std::vector<QuenmarSdk::Page> kNoPages;
const QuenmarSdk::GameGroups kNoGroups;
const std::string kNone;
}  // namespace

const std::vector<QuenmarSdk::Call>& QuenmarSdk::calls() const { return impl_ ? impl_->calls : kNoCalls; }
const std::vector<QuenmarSdk::Page>& QuenmarSdk::pages() const { return impl_ ? impl_->pages : kNoPages; }
std::optional<QuenmarSdk::Page> QuenmarSdk::currentPage() const { return impl_ ? impl_->current : std::nullopt; }
const QuenmarSdk::GameGroups& QuenmarSdk::groups() const { return impl_ ? impl_->groups : kNoGroups; }
const std::string& QuenmarSdk::browsedGroup() const { return impl_ ? impl_->browsedGroup : kNone; }
const std::string& QuenmarSdk::browsedCategory() const { return impl_ ? impl_->browsedCategory : kNone; }
int QuenmarSdk::shownSelfSelectedGroup() const { return impl_ ? impl_->shownSelfGroup : 0; }

void QuenmarSdk::TapMenu(MenuPage page) {
    if (impl_) impl_->OpenMenuPage(page);
}

void QuenmarSdk::Trade(std::string_view code, int dealType) {
    if (!impl_) return;
    Json param = Json{{"stk", std::string(code)}, {"dealType", dealType}};
    // "from" tells the game which list the trade came from. On the stock list, code "2330" with
    // deal type 1 gives {"uiType": 5, "param": {"stk": "2330", "dealType": 1, "from": 1}}; from a
    // chart, search or finance list the field is left out.
    if (const auto& page = impl_->current) {
        if (page->kind == PageKind::StockList) param["from"] = static_cast<std::int32_t>(MenuPage::Stock);
        if (page->kind == PageKind::SelfSelected) param["from"] = static_cast<std::int32_t>(MenuPage::Select);
    }
    // Must follow the check above, which reads the page. A second Trade straight after finds no
    // page and so carries no "from".
    impl_->current.reset();
    Impl::Send("ShowEngineMenuPage",
               json::Write(Json{{"uiType", static_cast<std::int32_t>(MenuPage::Simulate)}, {"param", param}}));
}

void QuenmarSdk::PickStock(std::string_view code) {
    if (impl_) Impl::Send("OnQuenmarReceiveStockCode", code);
}

void QuenmarSdk::ShowMessage(std::string_view text) {
    if (impl_) Impl::Send("OnQuenmarShowMessage", json::Write(Json{{"MSG", std::string(text)}}));
}

void QuenmarSdk::NextCategory(bool plus) {
    if (!impl_) return;
    // The group is kept as text but sent as a number, so an id that is not a number, or no group
    // chosen yet, ends in the warning. browsedCategory moves on only when the game answers.
    auto group = ParseInt(impl_->browsedGroup);
    if (!impl_->OnStockList() || !group) {
        engine::Log::Warning(kLog + ": no stock group is shown to page through");
        return;
    }
    Impl::Send("GetNextCategory",
               json::Write(Json{{"plus", plus}, {"group", *group}, {"category", impl_->browsedCategory}}));
}

// Only asks; shownSelfSelectedGroup changes once the game answers with OnGetSelectedGroup.
void QuenmarSdk::ShowSelfSelectedGroup(int groupId) {
    if (impl_) Impl::Send("OnQuenmarRequestSelfSelectedGroup", std::to_string(groupId));
}

// The stored groups are not touched here. They change when the game sends its lists again.
void QuenmarSdk::ChangeSelfSelected(int groupId, std::string_view code, bool add) {
    if (!impl_) return;
    Impl::Send("OnQuenmarChangeSelfSelectedGroup",
               json::Write(Json{{"group", groupId}, {"add", add ? 1 : 0}, {"stk", std::string(code)}}));
}

void QuenmarSdk::RefreshSelfSelected(int groupId, const std::vector<std::string>& codes) {
    if (!impl_) return;
    // Starts as an array so that empty `codes` are sent as an empty list and not as null.
    Json list = Json::array();
    for (const std::string& c : codes) list.push_back(c);
    Impl::Send("OnQuenmarChangeSelfSelectedGroup", json::Write(Json{{"group", groupId}, {"refresh", list}}));
}

}  // namespace host
