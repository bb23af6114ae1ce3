/*
 * Plays the game by itself through injected taps, keys and text, and checks what appears. The
 * constructor fills steps_ with named steps, each a list of inputs, a predicate that must come to
 * hold, a frame bound and a reason to skip; AfterFrame then advances the current step a little
 * each frame. A step ends in Pass, in Fail or as skipped, and the ledger keeps the outcome that
 * Finish turns into an exit status. The server's fault switches let steps break a reply on
 * purpose, and the log subscription fails a step that logs an unexpected line. Steps run strictly
 * in order and build on one another, so moving one can break those after it.
 */
#include "app/tour.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

#include "app/runner_log.h"
#include "engine/core/enum_traits.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/io/preferences.h"
#include "engine/render/bitmap.h"
#include "engine/render/render_context.h"
#include "engine/render/texture.h"
#include "engine/ui/events/input.h"
#include "engine/ui/templates/component_registry.h"
#include "engine/ui/testing/test_kit.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/input_field.h"
#include "flow/platform_callbacks.h"
#include "flow/user.h"
#include "flow/stage_manager.h"
#include "screens/account/account_ui.h"
#include "screens/event/boss_event_ui.h"
#include "screens/hub/hub_ui.h"
#include "screens/login/create_role_ui.h"
#include "screens/role/change_role_ui.h"
#include "screens/trading/simulate_ui.h"
#include "screens/web/forum_rank_page.h"
#include "screens/web/forum_ui.h"
#include "screens/settings/binding_ui.h"
#include "screens/settings/setting_ui.h"
#include "screens/shop/recharge_ui.h"
#include "screens/login/login_screens.h"
#include "screens/mail/mail_ui.h"
#include "screens/notify/notification_ui.h"
#include "screens/rank/rank_ui.h"
#include "screens/tutorial/tutorial_ui.h"
#include "screens/role/role_button.h"
#include "screens/role/role_checks.h"
#include "screens/web/web_view_ui.h"
#include "server/faults.h"
#include "server/game_server.h"
#include "protocol/network_handler.h"
#include "engine/web/scripted_web_backend.h"
#include "engine/web/web_view.h"
#include "engine/text/datetime.h"
#include "data/excel/excel_tables.h"
#include "data/text/text_table.h"
#include "ui/table_text.h"
#include "screens/event/vote_profit_ui.h"
#include "ui/confirm_dialog.h"
#include "ui/ui_base.h"
#include "ui/share_menu.h"
#include "ui/ui_label.h"
#include "ui/ui_manager.h"

namespace stockgame {

using Korvane::UIManager;
using Korvane::UIType;

namespace {

// A screen fades in over 0.2 s; the picture is taken once it has held for a little longer, in real time
// (a slow build draws fewer frames a second) and for a few frames at least.
constexpr float kSettleSeconds = 0.4f;
// Both limits must be met in AfterFrame. At 100 frames a second the 0.4 s take about forty frames
// and decide; at 5 frames a second two frames already fill 0.4 s and the third frame decides.
constexpr int kSettleFrames = 3;
// The gallery's pictures are at most this wide.
constexpr int kGalleryWidth = 540;
// The start of the game: the version file, the resources, the tables and both logins.
constexpr int kBootFrames = 1800;
// Bounds are compared with frames_, which starts counting once the step's inputs have been given.
// 600 frames are ten seconds at 60 frames a second, and longer in a slower build.
constexpr int kScreenFrames = 600;
// A little over the game's repeat guard of the back key.
constexpr float kEscapeGuardSeconds = 0.6f;
// The avatar the tour picks.
constexpr size_t kAvatar = 2;
// The reply family role creation's register button waits on.
constexpr const char* kRegisterApi = "profile/changeName";
constexpr int kLoginDelayMs = 2500;
// The mobile number the tour binds (a well-formed one of the test range).
constexpr const char* kPhoneNumber = "0912345678";
// The stock the tour trades (one the quote platform ships).
constexpr const char* kStock = "2330";
// What the resource centre says of the screens and tables still held when the login starts over after a
// failed reply. A known fault of that path, expected here so that every other line still counts.
constexpr const char* kResetStageLine = "RefCount of obj in STORAGE_SCENE should be zero when Change Stage";

// Predicates run from the first frame on, when there may be no UI manager yet; the helpers below
// turn the null into "not shown" or "not found".
UIManager* UI() { return UIManager::CheckHasInstance() ? UIManager::Instance() : nullptr; }

// Prefers the string value attached to the enumerator and falls back to the enumerator's own name.
// The result names the step's screen in the ledger, the log and the screenshot files.
std::string ScreenName(UIType type) {
    const auto value = engine::EnumStringValue(type);
    return value ? std::string(*value) : std::string(engine::EnumName(type));
}

// The manager's record alone is not enough: the screen's object must also be active in the
// hierarchy, since a tap on an inactive object is refused by Tap().
bool Visible(UIType type) {
    UIManager* ui = UI();
    if (!ui || !ui->IsVisible(type)) return false;
    const Korvane::UIBase* screen = ui->FindUI(type);
    return screen && screen->gameObject() && screen->gameObject()->activeInHierarchy();
}

// True means that ShownSystemMessage() holds a value. Callers rely on this and dereference the
// message right after testing BoxShown() in the same condition, so the has_value() test must stay.
bool BoxShown() {
    UIManager* ui = UI();
    return ui && ui->ShownSystemMessage().has_value() && Visible(UIType::UI_CONFIREM_DIALOG);
}

// Asks for the hub stage, a visible hub and no message box. It says nothing about another screen
// lying over the hub, which is why the steps that leave a screen add their own !Visible(type).
bool InHub() {
    const auto* stages = Korvane::StageManager::CheckHasInstance() ? Korvane::StageManager::Instance() : nullptr;
    return stages && stages->CurrentStageType() == Korvane::StageType::STAGE_HUB && Visible(UIType::UI_HUB) &&
           !BoxShown();
}

// Gives null when the screen does not exist or is of another class. Many steps below use the
// pointer without a test; they can because Inside() evaluates their conditions only after
// Visible(type) has held.
template <class T>
T* Find(UIType type) {
    UIManager* ui = UI();
    return ui ? dynamic_cast<T*>(ui->FindUI(type)) : nullptr;
}

// Whether the screen's template is in this build (what the hub asks before it opens one), quietly.
bool InBuild(UIType type) {
    return engine::ui::GetTemplateSource().LoadTemplate(UIManager::UIPrefabPath(type)) != nullptr;
}

// An empty string stands for "go ahead". That is the convention of a step's skipWhy: Start() runs
// the step on an empty answer and records any other text as the reason for skipping it.
std::string NotInBuild(UIType type) {
    return InBuild(type) ? std::string() : ScreenName(type) + " is not in this build";
}

// What the player is shown when a switch answers a screen's request.
enum class Seen {
    Box,       // the message box with the failed reply's text
    Fallback,  // the screen, in its empty state, with the error logged
    Late,      // the screen, once the held reply has come
};

// One way of breaking a reply. Its name is the first half of a fault cell and also becomes part of
// step names, so it must be unique in the table and fit into a file name.
struct FaultKind {
    const char* name;
    server::Fault fault;
    std::vector<std::string> expected;  // the warning and error lines the failed reply leaves
    Seen seen;
};

// AddFaultCell also widens its frame bound by a tenth of this number: 600 + 2500 / 10 = 850
// frames, so that the held reply has time to arrive before the step is given up.
constexpr int kDelayMs = 2500;
// The lines of a restart of the login after a failed reply (the box's confirm): the resource centre's.
const std::vector<std::string> kRestartLines = {kResetStageLine};

// The table is built once and lives until the program ends. Steps capture pointers to its entries
// and use them many frames later, so it must stay a static that is not changed after construction.
const std::vector<FaultKind>& FaultKinds() {
    static const std::vector<FaultKind> kinds = {
        {"status", {server::Fault::Kind::Status, 500, 6000, 0, -1}, {"answered HTTP 500"}, Seen::Box},
        {"empty", {server::Fault::Kind::EmptyBody, 503, 0, 0, -1}, {"answered HTTP 503"}, Seen::Box},
        {"malformed",
         {server::Fault::Kind::Malformed, 200, 0, 0, -1},
         {"the reply body is not JSON", "does not parse"},
         Seen::Fallback},
        {"mistyped",
         {server::Fault::Kind::Mistyped, 200, 0, 0, -1},
         {"is no 32-bit integer", "does not parse", "is not a"},
         Seen::Fallback},
        {"delay", {server::Fault::Kind::Delay, 200, 0, kDelayMs, 1}, {}, Seen::Late},
        {"drop", {server::Fault::Kind::Drop, 0, 0, 0, -1}, {"answered HTTP 0"}, Seen::Box},
    };
    return kinds;
}

// An unknown name gives null. AddFaultRound then adds nothing, and AddFaultCell reports failure to
// the constructor.
const FaultKind* FindFaultKind(const std::string& name) {
    for (const FaultKind& k : FaultKinds())
        if (name == k.name) return &k;
    return nullptr;
}

// A screen of the fault cells: the request it sends when the player opens it from the hub (and, for the
// statements, taps the first statement), and what it shows once that request is answered.
struct FaultScreen {
    // The second half of a fault cell, as in "status:mail". AddFaultLeadIn and FaultTrigger also
    // compare this text for the order and role screens, so renaming an entry means changing them
    // too.
    const char* name;
    UIType type;
    // The route the fault is set on, and the one whose Taken() count tells whether the request has
    // been made.
    const char* api;
    // Which button of the hub opens the screen, as a pointer to member, so the table needs no live
    // hub. Null means that no hub button leads straight to the request; AddFaultLeadIn then queues
    // the way there.
    engine::Ref<engine::SceneObject> Korvane::HubUI::*button;
    // True when the request is sent one level deeper, by the first page button of the account
    // screen; the account is then opened in a step of its own.
    bool statement;
    // Whether the screen shows a proper answer. It is asked while the reply is broken, for faults
    // that end in the screen itself, and again after the switch is cleared, when it must hold.
    std::function<bool()> answered;
    // What a reply of status 200 that it cannot read (not JSON; JSON of the wrong types) shows: the box
    // that asks for a new login, or the screen's empty state.
    Seen malformed;
    Seen mistyped;
    // The empty state its fallback may show without the answered mark (null: the answered mark only).
    std::function<bool()> empty = nullptr;
    // The answer is said in a message box over the screen (an order's, a role change's screen closing).
    bool answerInBox = false;
};

// A null reference counts as hidden, so a screen that lacks the object reads as "not shown".
bool ShownAndActive(const engine::Ref<engine::SceneObject>& go) { return go && go->activeInHierarchy(); }

const std::vector<FaultScreen>& FaultScreens() {
    using H = Korvane::HubUI;
    static const std::vector<FaultScreen> screens = {
        {"mail", UIType::UI_MALL, "sysmail/receiveMails", &H::mailBtn, false,
         [] {
             // A new player may have no mail, so the note for an empty mailbox counts as an answer
             // just as a filled list does. Without it this cell could pass only for accounts that
             // own mail. The notices and ranks below follow the same rule.
             auto* mail = Find<Korvane::MailUI>(UIType::UI_MALL);
             return mail && (!mail->dataList().empty() || ShownAndActive(mail->noMailGo));
         },
         Seen::Fallback, Seen::Fallback},
        {"notifications", UIType::UI_NOTIFICATION, "sysmail/receiveMails", &H::notifycationBtn, false,
         [] {
             auto* notices = Find<Korvane::NotificationUI>(UIType::UI_NOTIFICATION);
             return notices && (!notices->curDataList().empty() || ShownAndActive(notices->noNotificationGo));
         },
         Seen::Fallback, Seen::Fallback},
        {"ranks", UIType::UI_RANK, "rank/getProfitRank", &H::rankBtn, false,
         [] {
             auto* ranks = Find<Korvane::RankUI>(UIType::UI_RANK);
             return ranks && (!ranks->curRankList().empty() || ShownAndActive(ranks->noRankGo));
         },
         Seen::Box, Seen::Box},
        {"boss-event", UIType::UI_BOSS_EVENT, "event/voteInfo", &H::activityBtn, false,
         [] {
             // The event screen has no list to look at, so the presence of its event info is taken
             // as the answer.
             auto* event = Find<Korvane::BossEventUI>(UIType::UI_BOSS_EVENT);
             return event && event->runtimeInfo() != nullptr;
         },
         Seen::Fallback, Seen::Fallback},
        {"statements", UIType::UI_ACCOUNT, "stock/getOrderList", &H::accountBtn, true,
         [] {
             auto* account = Find<Korvane::AccountUI>(UIType::UI_ACCOUNT);
             return account && account->IsSheetOpen();
         },
         Seen::Box, Seen::Box},
        // The order replies: a buy placed through the confirmation, and the pending order's price changed
        // or the order deleted through the order statement's change panel (each after a buy of its own).
        {"order-place", UIType::UI_SIMULATE, "stock/", nullptr, false,
         [] {
             // The text is compared because a refusal also arrives in the box. Only the success
             // message, with the confirmation closed and nothing in flight, counts as a placed
             // order.
             auto* sim = Find<Korvane::SimulateUI>(UIType::UI_SIMULATE);
             return sim && !sim->IsOrderInFlight() && !sim->IsConfirmOpen() && BoxShown() &&
                    UI()->ShownSystemMessage()->message == Korvane::TextTable::GetText("STip_OrderOK");
         },
         Seen::Box, Seen::Box, nullptr, true},
        {"order-change", UIType::UI_ACCOUNT, "stock/changeOrderPrice", nullptr, false,
         [] {
             // The panel being closed and idle is the mark here; what the box says is not looked
             // at. The same holds for the deletion below.
             auto* account = Find<Korvane::AccountUI>(UIType::UI_ACCOUNT);
             auto* panel = account ? account->modifyOrderPanel.get() : nullptr;
             return panel && !panel->IsShown() && !panel->isOperating();
         },
         Seen::Fallback, Seen::Box, nullptr, true},
        {"order-delete", UIType::UI_ACCOUNT, "stock/delOrder", nullptr, false,
         [] {
             auto* account = Find<Korvane::AccountUI>(UIType::UI_ACCOUNT);
             auto* panel = account ? account->modifyOrderPanel.get() : nullptr;
             return panel && !panel->IsShown() && !panel->isOperating();
         },
         Seen::Fallback, Seen::Box, nullptr, true},
        // The role change: the screen closes on its answer, back on the hub.
        {"role-change", UIType::UI_CHANGE_ROLE, "profile/changeChar", nullptr, false,
         [] { return !Visible(UIType::UI_CHANGE_ROLE) && InHub(); }, Seen::Box, Seen::Box, nullptr, true},
    };
    return screens;
}

const FaultScreen* FindFaultScreen(const std::string& name) {
    for (const FaultScreen& screen : FaultScreens())
        if (name == screen.name) return &screen;
    return nullptr;
}

// The preference keys now on disk: what a fault must not take away.
std::set<std::string> PreferenceKeys() {
    // Saving first brings the file level with the values in memory; otherwise keys set since the
    // last save would seem to be lost.
    engine::Preferences::Shared().Save();
    std::ifstream in(engine::Preferences::Shared().file(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The sorted set is needed by the std::includes call in AddFaultCell, which requires both
    // ranges in order.
    std::set<std::string> keys;
    // A file that is absent, does not parse or is no JSON object leaves the set empty rather than
    // raising an error.
    if (auto root = engine::json::Parse(text); root && root->is_object())
        for (auto it = root->begin(); it != root->end(); ++it) keys.insert(it.key());
    return keys;
}

}  // namespace

// Names come in table order. The constructor prints them, with the screens' names, when a cell is
// not known.
std::vector<std::string> Tour::FaultSwitchNames() {
    std::vector<std::string> names;
    for (const FaultKind& k : FaultKinds()) names.emplace_back(k.name);
    return names;
}

std::vector<std::string> Tour::FaultScreenNames() {
    std::vector<std::string> names;
    for (const FaultScreen& screen : FaultScreens()) names.emplace_back(screen.name);
    return names;
}

// Builds the whole list of steps up front; nothing is played until AfterFrame is called. Without a
// server there are no fault switches, so faults_ is null and the parts that need it are left out.
// A fault cell turns the soak off, whatever number of minutes was passed.
Tour::Tour(std::filesystem::path folder, server::GameServer* server, std::string faultCell, double soakMinutes)
    : folder_(std::move(folder)),
      server_(server),
      faults_(server ? &server->faults() : nullptr),
      soakMinutes_(faultCell.empty() ? soakMinutes : 0) {
    std::error_code ec;
    std::filesystem::create_directories(folder_ / "gallery", ec);
    // A folder that cannot be made is only logged here. The first step to save its picture then
    // fails, which ends the tour with a reason.
    if (ec) engine::Log::Error("tour: cannot make " + (folder_ / "gallery").string() + ": " + ec.message());
    // Watches the log for the step being played. Lines outside the step's expected ones gather in
    // unexpected_, which Start() empties and Pass() inspects, so what counts is the time from a
    // step's start to its picture. The same hook notes the line that "post-seen" waits for. It
    // captures this, hence the Unsubscribe in the destructor.
    logSubscription_ = engine::Log::Subscribe([this](const engine::LogEntry& entry) {
        if (done_ || index_ >= steps_.size()) return;
        if (!awaitedLine_.empty() && entry.text.find(awaitedLine_) != std::string::npos) awaitedSeen_ = true;
        if (IsUnexpectedLine(entry.level, entry.text, steps_[index_].expected))
            unexpected_.push_back(std::string(engine::Log::LevelName(entry.level)) + ": " + entry.text);
    });
    // The plain tour goes through the failed registrations as well and then visits the screens. A
    // cell skips those rounds, since it wants just one broken reply in its run.
    if (faultCell.empty()) {
        AddStartSteps(true);
        AddHubExits();
        return;
    }
    AddStartSteps(false);
    if (!AddFaultCell(faultCell)) {
        auto join = [](const std::vector<std::string>& names) {
            std::string text;
            for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
            return text;
        };
        engine::Log::Error("tour: no fault cell " + faultCell + " (a switch of " + join(FaultSwitchNames()) +
                           "; a screen of " + join(FaultScreenNames()) + ")");
        // With no steps left AfterFrame finishes at once, and failedToStart_ makes Finish() return
        // 2, which keeps a mistyped cell apart from a failed step.
        steps_.clear();
        failedToStart_ = true;
    }
}

// Reads the verification code out of the official notices. The first run of digits in a fitting
// title must be six long: "驗證碼 123456" gives "123456", while a title whose first run is "2024" is
// passed over and the next notice is tried. Digits are single bytes in UTF-8, so the byte search
// cannot hit the inside of a Chinese character. An empty result makes the "type-code" input fail.
std::string Tour::TextedCode() const {
    const auto data = AskServer("sysmail/receiveMails", R"({"type": "4"})");
    const engine::Json* rows = data ? engine::json::Find(*data, "NOTIFY_OFFICIAL") : nullptr;
    if (!rows || !rows->is_array()) return {};
    for (const engine::Json& row : *rows) {
        const engine::Json* field = engine::json::Find(row, "title");
        const std::string title = field ? engine::json::TextForm(*field) : std::string();
        if (title.find("驗證碼") == std::string::npos) continue;  // other notices may hold numbers
        const auto start = title.find_first_of("0123456789");
        if (start == std::string::npos) continue;
        const auto end = title.find_first_not_of("0123456789", start);
        // When the digits reach the end of the title, end is npos and must not enter the
        // subtraction; substr then takes the rest.
        const std::string digits = title.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (digits.size() == 6) return digits;
    }
    return {};
}

// Asks the local server directly, in the name of the logged-in player and without going through
// the game's own requests. Gives nothing when there is no server or no token, when the status is
// not 200, or when the body is not JSON or has no "data".
std::optional<engine::Json> Tour::AskServer(const std::string& route, const std::string& body) const {
    auto* network = Korvane::NetworkHandler::Instance();
    std::optional<std::string> token;
    if (network) token = network->Token();
    if (!server_ || !token) return std::nullopt;
    const auto answer = server_->ServeDirect("POST", "/" + route, "Bearer " + *token, body);
    const auto reply = engine::json::Parse(answer.body);
    const engine::Json* data = reply && answer.status == 200 ? engine::json::Find(*reply, "data") : nullptr;
    if (!data) return std::nullopt;
    // Returned as a copy, because data points into the reply, which ends with this function.
    return *data;
}

// The subscription refers to this object and has to end with it. The switches belong to the
// server, which may outlive the tour, so they are put back as well.
Tour::~Tour() {
    engine::Log::Unsubscribe(logSubscription_);
    if (faults_) faults_->ClearAll();
}

// Queues the way from the first login screen to the hub: the terms, an avatar, a name and the
// registration. With faultRounds the registration is first made to fail in three ways.
void Tour::AddStartSteps(bool faultRounds) {
    // The login reply is held back for a moment (the server's delay switch), so that the login screen
    // is seen on its own before the terms come over it.
    if (faults_) faults_->Set("auth/login", {server::Fault::Kind::Delay, 0, 0, kLoginDelayMs, 1});
    // Without the delay switch the terms may already cover the login when it is first looked at,
    // so their absence is demanded only when the reply is held.
    const bool held = faults_ != nullptr;
    steps_.push_back({"LoginUI",
                      "start",
                      {},
                      [held] { return Visible(UIType::UI_LOGIN) && (!held || !Visible(UIType::UI_EULA)); },
                      kBootFrames,
                      {},
                      {},
                      ""});
    steps_.push_back({"EULAUI", "terms", {}, [] { return Visible(UIType::UI_EULA); }, kBootFrames, {}, {}, "terms"});
    steps_.push_back({"CreateRoleUI",
                      "accept-terms",
                      {[this] {
                          auto* terms = Find<Korvane::EULAUI>(UIType::UI_EULA);
                          return terms && Tap(terms->confirmBtn.get());
                      }},
                      [] { return Visible(UIType::UI_CREATE_ROLE) && !Visible(UIType::UI_EULA); },
                      kScreenFrames, {}, {}, ""});
    // Queued again after each failed registration, because the login then starts over and role
    // creation comes back blank. The suffix keeps the step names apart, and with them the
    // screenshot files.
    auto pickAndName = [this](const std::string& suffix, const std::string& gallery) {
        steps_.push_back({"CreateRoleUI",
                          "pick-avatar" + suffix,
                          {[this] {
                              auto* role = Find<Korvane::CreateRoleUI>(UIType::UI_CREATE_ROLE);
                              return role && role->btnList.size() > kAvatar &&
                                     Tap(role->btnList[kAvatar]->gameObject());
                          }},
                          [] {
                              // The selection is read back from the screen, so a tap that hit
                              // nothing leaves the step waiting until its bound.
                              auto* role = Find<Korvane::CreateRoleUI>(UIType::UI_CREATE_ROLE);
                              return role && role->selectIndex() == static_cast<int>(kAvatar);
                          },
                          kScreenFrames, {}, {}, ""});
        steps_.push_back({"CreateRoleUI",
                          "type-name" + suffix,
                          {[this] {
                               // Two inputs, given in separate frames: AfterFrame releases the tap
                               // before it gives the next one, so the field has had its full click
                               // by the time the text arrives.
                               auto* role = Find<Korvane::CreateRoleUI>(UIType::UI_CREATE_ROLE);
                               return role && role->inputField && Tap(role->inputField->gameObject());
                           },
                           [] {
                               engine::ui::Input::InjectText(
                                   RunnerLog::PlayerName(Korvane::PlatformCallbacks::Instance()->OperatorID()));
                               return true;
                           }},
                          [] {
                              auto* role = Find<Korvane::CreateRoleUI>(UIType::UI_CREATE_ROLE);
                              return role && role->inputField && !role->inputField->text().empty();
                          },
                          kScreenFrames,
                          {},
                          {},
                          gallery});
    };
    pickAndName("", "create-role");
    if (faults_ && faultRounds) {
        // These are the kinds whose failed reply ends in the message box, which is what
        // AddFaultRound waits for and confirms. A malformed or delayed reply would need different
        // steps.
        for (const char* kind : {"status", "empty", "drop"}) {
            AddFaultRound(kind);
            pickAndName(std::string("-after-") + kind, "");
        }
    }
    steps_.push_back({"HubUI",
                      "register",
                      {[this] {
                          auto* role = Find<Korvane::CreateRoleUI>(UIType::UI_CREATE_ROLE);
                          return role && Tap(role->registerBtn.get());
                      }},
                      // The avatar comes by a background load.
                      [] {
                          // Waiting for the sprite as well keeps the picture from being taken with
                          // an empty avatar. The larger bound leaves room for the whole entry into
                          // the hub.
                          auto* hub = Find<Korvane::HubUI>(UIType::UI_HUB);
                          return InHub() && hub && hub->avatar && hub->avatar->sprite() != nullptr;
                      },
                      kBootFrames,
                      {},
                      {},
                      "hub"});
}

// The register reply fails: the player sees the message box, confirms it, and the game starts the login
// over (the documented answer to a failed reply), landing on role creation again.
void Tour::AddFaultRound(const std::string& kind) {
    // The pointer is captured by the steps below; it stays valid because the table is static.
    const FaultKind* fault = FindFaultKind(kind);
    if (!fault) return;
    steps_.push_back({"ConfirmDialog",
                      "register-fault-" + kind,
                      {[this, fault] {
                          // The switch is set in the same input as the tap, just before it, so the
                          // registration request is certain to find it in place.
                          faults_->Set(kRegisterApi, fault->fault);
                          auto* role = Find<Korvane::CreateRoleUI>(UIType::UI_CREATE_ROLE);
                          return role && Tap(role->registerBtn.get());
                      }},
                      [] { return BoxShown() && !UI()->ShownSystemMessage()->message.empty(); },
                      kScreenFrames,
                      {fault->expected},
                      {},
                      kind == "status" ? "message-box" : ""});
    steps_.push_back({"CreateRoleUI",
                      "recover-" + kind,
                      {[this] {
                           // The switch must be off before the box is confirmed: the login that
                           // starts over leads to another registration, which would otherwise fail
                           // too.
                           faults_->Clear(kRegisterApi);
                           auto* box = Find<Korvane::ConfirmDialog>(UIType::UI_CONFIREM_DIALOG);
                          return box && Tap(box->ConfirmBtn.get());
                      }},
                      // After the login starts over, the terms may be asked again: the player accepts them.
                      [this] {
                          // The terms are tapped at frames 39, 79, 119 and so on, not every frame,
                          // which gives the screen time to react to one tap before the next.
                          // Returning false keeps the step open meanwhile.
                          if (Visible(UIType::UI_EULA) && !pointerDown_) {
                              if (auto* terms = Find<Korvane::EULAUI>(UIType::UI_EULA); terms && frames_ % 40 == 39)
                                  Tap(terms->confirmBtn.get());
                              return false;
                          }
                          auto* role = Find<Korvane::CreateRoleUI>(UIType::UI_CREATE_ROLE);
                          // The empty name field is what tells the new role-creation screen from
                          // the old one, which still held the typed name. Without that test the
                          // step could pass before the restart had happened.
                          return !BoxShown() && Visible(UIType::UI_CREATE_ROLE) && role &&
                                 role->inputField && role->inputField->text().empty();
                      },
                      kBootFrames, {kResetStageLine}, {}, ""});
}

void Tour::AddAnnouncementAtEntry() {
    // The hub opens the announcement by itself when it is first shown; the player closes it.
    steps_.push_back({"AnnouncementUI",
                      "announcement-at-entry",
                      {},
                      [] { return Visible(UIType::UI_ANNOUNCEMENT) && !BoxShown(); },
                      kScreenFrames,
                      {},
                      [] { return NotInBuild(UIType::UI_ANNOUNCEMENT); },
                      ""});
    // Closing needs the page that the step before waited for. If that step was skipped, the last
    // ledger record says so and this one is skipped too, instead of failing on a button that is
    // not there.
    steps_.push_back({"HubUI",
                      "close-announcement",
                      {[this] {
                          auto* page = Find<Korvane::AnnouncementUI>(UIType::UI_ANNOUNCEMENT);
                          return page && Tap(page->closeBtn.get());
                      }},
                      [] { return InHub() && !Visible(UIType::UI_ANNOUNCEMENT); },
                      kScreenFrames,
                      {},
                      [this] {
                          const auto& done = ledger_.records();
                          return !done.empty() && done.back().outcome == StepOutcome::Skipped
                                     ? std::string("its screen was not opened")
                                     : std::string();
                      },
                      "hub"});
}

// Queues, for each screen, a step that opens it, the steps inside it and a step that leaves it
// again. On a lap of the soak the inner steps are left out. Each visit has to end back in the hub,
// since the next one starts by tapping a hub button.
void Tour::AddHubExits(bool lap) {
    if (!lap) AddAnnouncementAtEntry();
    struct Exit {
        const char* name;
        UIType type;
        engine::Ref<engine::SceneObject> Korvane::HubUI::*button;  // null: opened by its type
        const char* gallery;
    };
    using H = Korvane::HubUI;
    // The order matters. The trading visit places the buy that "open-account-after-buy" later
    // changes and deletes. Two screens appear twice, and AddInside uses the exit's name to tell
    // the visits apart, so those names are more than labels.
    static const Exit exits[] = {
        {"open-cash-shop", UIType::UI_RECHARGE, &H::addCashBtn, "shop"},
        {"open-peek-shop", UIType::UI_RECHARGE, &H::addPeekBtn, ""},
        {"open-settings", UIType::UI_SETTING, &H::settingBtn, "settings"},
        {"open-account", UIType::UI_ACCOUNT, &H::accountBtn, "account"},
        {"open-mail", UIType::UI_MALL, &H::mailBtn, "mail"},
        {"open-notifications", UIType::UI_NOTIFICATION, &H::notifycationBtn, "notifications"},
        {"open-announcement", UIType::UI_ANNOUNCEMENT, &H::announcementBtn, ""},
        {"open-forum", UIType::UI_FORUM, &H::fourmBtn, "forum"},
        {"open-simulate", UIType::UI_SIMULATE, &H::simulateBtn, "trading"},
        {"open-account-after-buy", UIType::UI_ACCOUNT, &H::accountBtn, ""},
        {"open-ranks", UIType::UI_RANK, &H::rankBtn, "ranks"},
        {"open-boss-event", UIType::UI_BOSS_EVENT, &H::activityBtn, "boss-event"},
        {"open-binding", UIType::UI_BINDING, nullptr, "binding"},
        {"open-change-role", UIType::UI_CHANGE_ROLE, nullptr, "change-role"},
        {"open-tutorial", UIType::UI_TUTORIAL, nullptr, "tutorial"},
        {"open-vote-profit", UIType::UI_VOTE_PROFIT, nullptr, "vote-profit"},
    };
    for (const Exit& exit : exits) {
        const UIType type = exit.type;
        const auto button = exit.button;
        // A lap of the soak opens and leaves each screen, without the one-time steps inside them and
        // without the announcement (its back key is the hub's: a wait each time).
        if (lap && type == UIType::UI_ANNOUNCEMENT) continue;
        // How the screen is opened. The closures take type and button by value because they run
        // many frames after this loop.
        std::function<bool()> open;
        if (button) {
            open = [this, button] {
                auto* hub = Find<Korvane::HubUI>(UIType::UI_HUB);
                return hub && Tap((hub->*button).get());
            };
        } else {
            // Shown through the manager, since the hub has no button for it here. The input counts
            // as failed only if there is no manager; whether the screen really came up is for the
            // predicate to find out.
            open = [type] {
                UIManager* ui = UI();
                if (ui) ui->ShowUI(type);
                return ui != nullptr;
            };
        }
        std::function<std::string()> skip = [type] { return NotInBuild(type); };
        std::function<bool()> reached = [type] { return Visible(type) && !BoxShown(); };
        if (type == UIType::UI_FORUM) {
            // Opening the forum may bring pop-ups over it. ClearPopUps() reads them away and
            // answers false while one is still up, so the step passes on the bare forum.
            reached = [this, type] { return ClearPopUps() && Visible(type) && !BoxShown(); };
        }
        if (type == UIType::UI_FORUM && !lap) {
            // The hub's forum button shows the forum's tutorial first; the player reads it through.
            steps_.push_back({"TutorialUI", "forum-tutorial", {open}, [] { return Visible(UIType::UI_TUTORIAL); },
                              kScreenFrames, {}, skip, ""});
            // The button was already tapped in the tutorial step. The forum comes up once the
            // tutorial has been read through, so this step gives no input of its own and lets its
            // predicate close the pop-up.
            open = [] { return true; };
        }
        if (type == UIType::UI_BOSS_EVENT) {
            // The hub hides the button while no event is running. That is a state of the game and
            // not a failure, so the visit is skipped with that reason.
            skip = [type] {
                std::string why = NotInBuild(type);
                if (why.empty()) {
                    auto* hub = Find<Korvane::HubUI>(UIType::UI_HUB);
                    if (!hub || !hub->activityBtn || !hub->activityBtn->activeInHierarchy())
                        why = "the boss event is not open";
                }
                return why;
            };
        }
        const std::string screen = ScreenName(type);
        steps_.push_back({screen, exit.name, {open}, reached, kScreenFrames, {}, skip, exit.gallery});
        // Must stay between the opening step and the leaving one, because the inner steps need the
        // screen in front.
        if (!lap) AddInside(exit.name, type);
        // The tutorial pop-up ignores the back key: a player closes it with its own button.
        std::function<bool()> back = [this] { return Key(static_cast<int>(engine::ui::KeyCode::Escape)); };
        if (type == UIType::UI_TUTORIAL) {
            back = [this] {
                auto* popup = Find<Korvane::TutorialUI>(UIType::UI_TUTORIAL);
                return popup && Tap(popup->funcBtn.get());
            };
        }
        steps_.push_back({"HubUI",
                          std::string(type == UIType::UI_TUTORIAL ? "close-" : "escape-from-") + screen,
                          {back},
                          // A back key within the repeat guard of the one before is dropped: the player presses
                          // again while the screen is still up.
                          [this, type, back] {
                              // The predicate itself presses again, at most once in forty frames,
                              // as long as the screen is up. With a message box over the screen it
                              // holds back, because the key would then be meant for the box.
                              if (Visible(type) && !BoxShown() && Now()) back();
                              return InHub() && !Visible(type);
                          },
                          kScreenFrames,
                          {},
                          [type] { return Visible(type) ? std::string() : std::string("its screen was not opened"); },
                          ""});
        if (type == UIType::UI_ANNOUNCEMENT) {
            // The announcement stays out of the page history, so the back key is the hub's beneath it (back
            // one page from the hub: nothing): the page stays up until its close button.
            Step& escape = steps_.back();
            // Rewrites the leaving step that was just queued. The reference points into steps_,
            // and the push_back further down may move the vector's storage, so it must not be used
            // after that call.
            escape.screen = "AnnouncementUI";
            escape.name = "escape-leaves-the-announcement";
            escape.reached = [this] {
                // The expected result is that nothing happens, which would be true at once.
                // Waiting for more than 60 frames gives a wrong reaction to the key time to show
                // itself.
                return frames_ > 60 && Visible(UIType::UI_ANNOUNCEMENT) && !BoxShown() &&
                       Korvane::StageManager::Instance()->CurrentStageType() == Korvane::StageType::STAGE_HUB &&
                       Visible(UIType::UI_HUB);
            };
            steps_.push_back({"HubUI",
                              "close-announcement-after-escape",
                              {[this] {
                                  auto* page = Find<Korvane::AnnouncementUI>(UIType::UI_ANNOUNCEMENT);
                                  return page && Tap(page->closeBtn.get());
                              }},
                              [] { return InHub() && !Visible(UIType::UI_ANNOUNCEMENT); },
                              kScreenFrames,
                              {},
                              [] {
                                  return Visible(UIType::UI_ANNOUNCEMENT) ? std::string()
                                                                          : std::string("the announcement is closed");
                              },
                              ""});
        }
    }
}

// The pace for predicates that give input of their own. It is true at frames 39, 79, 119 and so on
// of a step, and then only if no press awaits its release and the back key's guard time has
// passed. A try that falls into the guard time is not made up for until forty frames later.
bool Tour::Now() const {
    return frames_ % 40 == 39 && !pointerDown_ && keyDown_ == 0 &&
           engine::Time::realtimeSinceStartup() >= lastEscape_ + kEscapeGuardSeconds;
}

// Reads away what may lie over a screen: the terms, the announcement, the tutorial, one at a time.
// True means that none of the three is up. It taps as a side effect and is meant to be called
// again each frame from a predicate; a tutorial of several pages is worked through with one tap
// per turn of Now().
bool Tour::ClearPopUps() {
    if (Visible(UIType::UI_EULA)) {
        if (auto* terms = Find<Korvane::EULAUI>(UIType::UI_EULA); terms && Now()) Tap(terms->confirmBtn.get());
        return false;
    }
    if (Visible(UIType::UI_ANNOUNCEMENT)) {
        if (auto* page = Find<Korvane::AnnouncementUI>(UIType::UI_ANNOUNCEMENT); page && Now())
            Tap(page->closeBtn.get());
        return false;
    }
    if (Visible(UIType::UI_TUTORIAL)) {
        if (auto* popup = Find<Korvane::TutorialUI>(UIType::UI_TUTORIAL); popup && Now()) Tap(popup->funcBtn.get());
        return false;
    }
    return true;
}

// The player's start, then one screen met by one switch: what the player sees, the way back to the hub
// (confirming the box, which may start the login over), the screen again with the switch cleared, and
// the preferences and the account as they were.
bool Tour::AddFaultCell(const std::string& cell) {
    // A cell is written switch:screen. In "status:mail" the colon is at 6, which gives the switch
    // "status" and the screen "mail". Anything without a colon, or a run without a server, is
    // turned down before a step of the cell is queued.
    const size_t colon = cell.find(':');
    if (colon == std::string::npos || !faults_) return false;
    const FaultKind* kind = FindFaultKind(cell.substr(0, colon));
    const FaultScreen* screen = FindFaultScreen(cell.substr(colon + 1));
    if (!kind || !screen) return false;
    AddAnnouncementAtEntry();
    const UIType type = screen->type;
    const std::string name = ScreenName(type);
    const std::string api = screen->api;
    std::function<std::string()> skip = [type] { return NotInBuild(type); };
    // The same test as in the hub tour: with the event's button hidden the request cannot be made,
    // so the cell is skipped.
    if (type == UIType::UI_BOSS_EVENT) {
        skip = [type] {
            std::string why = NotInBuild(type);
            auto* hub = Find<Korvane::HubUI>(UIType::UI_HUB);
            if (why.empty() && (!hub || !hub->activityBtn || !hub->activityBtn->activeInHierarchy()))
                why = "the boss event is not open";
            return why;
        };
    }
    // Hands a skip down the chain. A skipped step leaves a Skipped record, the next step reads it,
    // is skipped itself and so passes it on, until the cell has run out without failing.
    auto skipAfterSkip = [this] {
        const auto& done = ledger_.records();
        // A known fault is waited out, not skipped past: what follows still runs.
        const bool skipped = !done.empty() && done.back().outcome == StepOutcome::Skipped &&
                             done.back().note.rfind("known fault", 0) != 0;
        return skipped ? std::string("its screen was not opened") : std::string();
    };
    const auto button = screen->button;
    // May be called only where button is not null; applying a null pointer to member is undefined.
    // Screens without a button get their trigger from FaultTrigger instead.
    auto tapHub = [this, button] {
        auto* hub = Find<Korvane::HubUI>(UIType::UI_HUB);
        return hub && Tap((hub->*button).get());
    };
    auto tapFirstStatement = [this] {
        auto* account = Find<Korvane::AccountUI>(UIType::UI_ACCOUNT);
        return account && !account->pageButtons.empty() && Tap(account->pageButtons.front().get());
    };
    // The statements are one tap further in: the account screen first.
    auto addOpenAccount = [&](const std::string& suffix) {
        steps_.push_back({name, "open-account" + suffix, {tapHub},
                          [this, type] { return Visible(type) && !BoxShown() && ClearPopUps(); }, kScreenFrames,
                          {}, skip, ""});
    };
    // A screen with no hub button of its own is led up to its request by steps (a buy, the change panel).
    const bool led = screen->button == nullptr;
    // The trigger is the one input that sends the request under test. What leads up to it is
    // queued as separate steps before, so that those requests are answered normally.
    std::function<bool()> trigger = screen->statement ? std::function<bool()>(tapFirstStatement) : tapHub;
    if (led) trigger = FaultTrigger(screen->name);
    if (screen->statement) addOpenAccount("");
    if (led) AddFaultLeadIn(screen->name, "", skip);
    const bool inBox = screen->answerInBox;

    const std::function<bool()> answered = screen->answered;
    const std::function<bool()> empty = screen->empty;
    // The switch says what is usually seen, but for unreadable replies the screen has the last
    // word. "malformed:mail" stays with the empty screen, while "malformed:ranks" becomes the
    // message box; "delay:ranks" keeps the switch's own answer.
    Seen seen = kind->seen;
    if (kind->fault.kind == server::Fault::Kind::Malformed) seen = screen->malformed;
    if (kind->fault.kind == server::Fault::Kind::Mistyped) seen = screen->mistyped;
    // Runs as the step's first input, right before the trigger. It notes the preferences, the
    // name, the avatar and the number of faults already served on this route, and only then sets
    // the switch. Setting it earlier would break the requests of the lead-in steps.
    std::function<bool()> arm = [this, kind, api] {
        keptKeys_ = PreferenceKeys();
        const Korvane::UserData& user = Korvane::User::Instance()->UserData();
        keptName_ = user.Name().value_or("");
        keptAvatar_ = user.SelectedCharacter();
        takenBefore_ = faults_->Taken(api);
        faults_->Set(api, kind->fault);
        return true;
    };
    steps_.push_back({seen == Seen::Box ? std::string("ConfirmDialog") : name,
                      std::string(screen->name) + "-" + kind->name,
                      {arm, trigger},
                      [this, api, type, seen, answered, empty, inBox] {
                          // Until the count has risen past the one noted in arm, the request has
                          // not met the switch. What is on the screen before that is old content
                          // and must not be taken for the outcome.
                          if (faults_->Taken(api) <= takenBefore_) return false;
                          if (seen == Seen::Box) return BoxShown() && !UI()->ShownSystemMessage()->message.empty();
                          // Screens that answer in a box may close themselves, so asking for
                          // Visible(type) as below would be wrong for them.
                          if (inBox) return answered();
                          return Visible(type) && !BoxShown() && ClearPopUps() &&
                                 (answered() || (seen == Seen::Fallback && empty && empty()));
                      },
                      kScreenFrames + kDelayMs / 10,
                      kind->expected,
                      screen->statement || led ? skipAfterSkip : skip,
                      ""});
    // Back to the hub with the switch cleared: the box confirmed (a restart of the login goes through the
    // terms and the announcement again), the screen left by Escape.
    std::vector<std::string> backLines = kind->expected;
    // The failed request's own lines are allowed here too, as they may still be logged after the
    // step before has passed; the restart adds its known line.
    backLines.insert(backLines.end(), kRestartLines.begin(), kRestartLines.end());
    steps_.push_back({"HubUI", "back-after-" + std::string(kind->name),
                      {[this, api] {
                          // Cleared before the predicate confirms the box, because the
                          // confirmation can start new requests.
                          faults_->Clear(api);
                          return true;
                      }},
                      [this, type] {
                          // The box is dealt with first, then the pop-ups, then the screen itself;
                          // the order follows what would lie in the way of the next input. Each
                          // branch returns false, so one thing is done at a time until the hub is
                          // free.
                          if (BoxShown()) {
                              if (auto* box = Find<Korvane::ConfirmDialog>(UIType::UI_CONFIREM_DIALOG); box && Now())
                                  Tap(box->ConfirmBtn.get());
                              return false;
                          }
                          if (!ClearPopUps()) return false;
                          if (Visible(type)) {
                              if (Now()) Key(static_cast<int>(engine::ui::KeyCode::Escape));
                              return false;
                          }
                          return InHub();
                      },
                      kBootFrames, backLines, skipAfterSkip, ""});
    if (screen->statement) addOpenAccount("-again");
    if (led) AddFaultLeadIn(screen->name, "-again", skipAfterSkip);
    // The counterpart of the fault: the same trigger, now with the switch off, must bring a proper
    // answer. No log lines are allowed, so a leftover of the failure shows up here.
    steps_.push_back({name, std::string(screen->name) + "-again-after-" + kind->name, {trigger},
                      [this, type, answered, inBox] {
                          if (inBox) return answered();
                          return Visible(type) && !BoxShown() && ClearPopUps() && answered();
                      },
                      kScreenFrames, {}, skipAfterSkip, ""});
    const bool changesRole = type == UIType::UI_CHANGE_ROLE;
    // Ends the cell by comparing with what arm noted. A lost preference or a changed account does
    // not fail at once; the predicate stays false and the step runs into its bound.
    steps_.push_back({"HubUI", "kept-after-" + std::string(kind->name), {},
                      [this, type, changesRole] {
                          if (BoxShown()) {
                              if (auto* box = Find<Korvane::ConfirmDialog>(UIType::UI_CONFIREM_DIALOG); box && Now())
                                  Tap(box->ConfirmBtn.get());
                              return false;
                          }
                          if (Visible(type)) {
                              if (Now()) Key(static_cast<int>(engine::ui::KeyCode::Escape));
                              return false;
                          }
                          if (!InHub() || !ClearPopUps()) return false;
                          const std::set<std::string> keys = PreferenceKeys();
                          // Keys may have been added but not lost: with a and b noted before, a, b
                          // and c now are fine, while a and c are not. Only the names of the keys
                          // are compared, not their values.
                          const bool keysKept =
                              std::includes(keys.begin(), keys.end(), keptKeys_.begin(), keptKeys_.end());
                          // The kept name must also be non-empty, or a player without a name
                          // before and after would pass as unchanged.
                          const Korvane::UserData& user = Korvane::User::Instance()->UserData();
                          // A role change answered at last holds the role picked.
                          return keysKept && user.Name().value_or("") == keptName_ && !keptName_.empty() &&
                                 user.SelectedCharacter() == (changesRole ? pickedRole_ : keptAvatar_);
                      },
                      kScreenFrames, {}, skipAfterSkip, ""});
    return true;
}

// ---- Inside the screens -------------------------------------------------------------------------------------

namespace {

Korvane::ForumUI* Forum() { return Find<Korvane::ForumUI>(UIType::UI_FORUM); }

// The forum's page on top, settled: loaded, nothing under way.
const Korvane::ForumUI::ForumPage* SettledTop(Korvane::ForumUI* forum) {
    // Null while the forum is absent, has no page, is loading or is busy. Callers can thus treat a
    // non-null result as a page that is ready to be driven, with its view present.
    if (!forum || forum->pageMap().empty() || !forum->loadingPages().empty() || forum->isOperating()) return nullptr;
    const auto& top = forum->pageMap().back();
    return top.view ? &top : nullptr;
}

bool TopIs(Korvane::WebViewTag type) {
    const auto* top = SettledTop(Forum());
    return top && top->forumPageType == type;
}

// Headless the pages are scripted: the tour plays the page's side there.
engine::web::ScriptedWebBackend* ScriptedPage(const Korvane::ForumUI::ForumPage* page) {
    // The type of the view's backend tells a headless run from one in a window. Null therefore
    // means either a real page or no page, and callers that need to know which have checked the
    // page first.
    return page && page->view ? dynamic_cast<engine::web::ScriptedWebBackend*>(page->view->backend()) : nullptr;
}

bool PageScriptRan(const Korvane::ForumUI::ForumPage* page, const std::string& script) {
    auto* scripted = ScriptedPage(page);
    // The script text must match exactly, so this depends on the wording the game uses for calls
    // such as toPost() and reload().
    return scripted && std::find(scripted->scripts.begin(), scripted->scripts.end(), script) != scripted->scripts.end();
}

// What a player's tap in the page does: in a window the real page runs `script` (a click on its own
// control); headless, where the page is scripted, the message that control posts is posted for it.
bool PageDoes(const std::string& script, const std::string& headlessMessage) {
    // With no settled page the input reports failure, and the step fails there instead of waiting
    // for a reaction that cannot come.
    const auto* top = SettledTop(Forum());
    if (!top) return false;
    if (auto* scripted = ScriptedPage(top)) {
        scripted->PostMessage(headlessMessage);
        return true;
    }
    top->view->EvaluateJavaScript(script);
    return true;
}

// The first role other than the player's own that the player can pay for (some cost peek points a new
// player lacks); -1 for none.
int AffordableOtherRole() {
    const auto* table = Korvane::Excel::AvatarTable::instance();
    const Korvane::UserData& user = Korvane::User::Instance()->UserData();
    // Tries the roles 0 to 7 in order and skips gaps in the table. A player with role 0 who can
    // pay for neither 1 nor 2 gets 3 if that is affordable. Without a table the loop body does not
    // run and the result is -1.
    for (int i = 0; table && i < 8; ++i) {
        const auto* row = table->contents.Find(i);
        if (row && i != user.SelectedCharacter() &&
            Korvane::role::CanPay(row->cost_cashMoney, row->cost_peek, user.Cash(), user.Peek()))
            return i;
    }
    return -1;
}

// The post the tour writes (plain text: it goes into a page script as a quoted string).
constexpr const char* kPostText = "第一次來論壇報到，2330 長期持有，大家多多指教";

}  // namespace

// Each kind of notice tapped: a forum notice opens the forum on its post's comment board, and the board's
// back closes the forum alone, back on the notices; deal and official notices go nowhere.
void Tour::AddNoticeRoutes() {
    const UIType type = UIType::UI_NOTIFICATION;
    auto notices = [] { return Find<Korvane::NotificationUI>(UIType::UI_NOTIFICATION); };
    // The first row in view, looked up anew at each call because the list changes with its tab. A
    // cell that has no data set yet does not count, since tapping it would prove nothing.
    auto firstRow = [notices]() -> engine::SceneObject* {
        auto* n = notices();
        auto* list = n ? n->scrollRect.get() : nullptr;
        if (!list || n->curDataList().empty()) return nullptr;
        engine::SceneObject* cell = list->GetCell(list->firstVisibleIndex());
        auto* item = cell ? cell->GetComponent<Korvane::NotificationItem>() : nullptr;
        return item && item->HasData() ? cell : nullptr;
    };
    auto noRow = [firstRow] { return firstRow() ? std::string() : std::string("no notice of this kind"); };
    steps_.push_back({"ForumUI", "forum-notice-opens-its-post", {TapOn(firstRow)},
                      [] {
                          auto* forum = Forum();
                          return Visible(UIType::UI_FORUM) && !BoxShown() && forum &&
                                 forum->curPage() == Korvane::WebViewTag::NOTIFI_COMMENT &&
                                 TopIs(Korvane::WebViewTag::NOTIFI_COMMENT);
                      },
                      kScreenFrames, {},
                      [notices, noRow] {
                          // Page 0 holds the forum notices. The test comes before noRow() so that
                          // a wrong tab is reported as such and not as an empty list.
                          if (!Visible(UIType::UI_NOTIFICATION) || !notices() || notices()->curPage() != 0)
                              return std::string("the forum notices are not in front");
                          return noRow();
                      },
                      ""});
    // The board's own back button is used here and not the back key, because the point is where
    // that button leads: the forum gone and the notices still on their first tab.
    steps_.push_back({"NotificationUI",
                      "back-from-the-post",
                      {[this] {
                          auto* forum = Forum();
                          auto* menu = forum ? forum->shareMenu.get() : nullptr;
                          return menu && Tap(menu->btnBack.get());
                      }},
                      [notices] {
                          return !Visible(UIType::UI_FORUM) && Visible(UIType::UI_NOTIFICATION) && !BoxShown() &&
                                 notices()->curPage() == 0;
                      },
                      kScreenFrames,
                      {},
                      [] {
                          return Visible(UIType::UI_FORUM) ? std::string() : std::string("the forum was not opened");
                      },
                      ""});
    auto bar = [notices] { return notices() ? notices()->labelMgr.get() : nullptr; };
    for (const auto& [name, tab] : {std::pair<const char*, int>{"deal", 1}, {"official", 2}}) {
        const int k = tab;
        AddTab(
            type, std::string(name) + "-notices-again", bar, k, [notices, k] { return notices()->curPage() == k; }, "");
        // The condition is already true when the tap is made, so the settling time does the
        // checking: if the forum opened within it, the count would start again and the step would
        // not pass.
        Inside(type, std::string(name) + "-notice-stays", {TapOn(firstRow)},
               [notices, k] { return !Visible(UIType::UI_FORUM) && notices()->curPage() == k; }, "", noRow);
    }
}

// The forum's tag page (from a post's stock tag) and a post written and then seen on the main page. In a
// window these run in the real pages; headless the pages are scripted, so the tour plays the page's side
// (its messages, and the forum reply its script would ask for) and the post is seen in the server's list.
void Tour::AddForumPages() {
    const UIType type = UIType::UI_FORUM;
    using Korvane::WebViewTag;
    // Evaluated when a step runs and not when it is queued, since no page exists while the list is
    // being built.
    auto headless = [] { return ScriptedPage(SettledTop(Forum())) != nullptr; };
    // Used as a step's input, hence the return value; it tells a reader of the log which side
    // played the page.
    auto note = [headless](const std::string& what) {
        engine::Log::Info(std::string("tour: ") + what +
                          (headless() ? " (headless: the web view is scripted, the tour plays the page)"
                                      : " (in the real web view)"));
        return true;
    };
    // The back button in the forum's bar; in the steps here it is expected to close the page on
    // top and uncover the main one.
    auto backInPage = [this] {
        auto* forum = Forum();
        auto* menu = forum ? forum->shareMenu.get() : nullptr;
        return menu && Tap(menu->btnBack.get());
    };
    auto onMain = [] { return TopIs(WebViewTag::FOURM); };
    Inside(type, "tag-page",
           {[note] { return note("a post's stock tag tapped"); },
            [] {
                return PageDoes("document.querySelector('button.tag').click()",
                                std::string("app://TAG?from=page&type=1,tag_type=1,tag_value=") + kStock +
                                    ",user_id=-1,sn=0");
            }},
           [] { return TopIs(WebViewTag::TAG) && !Forum()->tagServerData().has_value(); }, "forum-tag-page",
           [onMain] { return onMain() ? std::string() : std::string("the main page is not on top"); });
    Inside(type, "tag-page-closed", {backInPage}, onMain, "",
           [] { return TopIs(WebViewTag::TAG) ? std::string() : std::string("no tag page open"); });
    Inside(type, "post-page",
           {[note] { return note("the composer tapped"); },
            [] {
                return PageDoes("document.getElementById('composer').click()",
                                "app://POST?link=post.html&user_id=-1");
            }},
           [] { return TopIs(WebViewTag::POST); }, "",
           [onMain] { return onMain() ? std::string() : std::string("the main page is not on top"); });
    // Typed in the page (a window) and sent with the game's post button, which runs the page's toPost().
    Inside(type, "post-written",
           {[] {
                // In a window the text is put into the page's field by script. Headless there is
                // no field to fill, and the same text is sent from the predicate below.
                const auto* top = SettledTop(Forum());
                if (top && !ScriptedPage(top))
                    top->view->EvaluateJavaScript(std::string("document.getElementById('content').value = '") +
                                                  kPostText + "'");
                return top != nullptr;
            },
            TapOn([] { return Forum()->btnPost.get(); })},
           [this] {
               // Headless: what toPost() would do, once the game ran it.
               const auto* top = SettledTop(Forum());
               // Waits until the game has really asked the scripted page to run toPost(); posting
               // without that would pass even if the button did nothing. Now() spaces out the
               // tries in case the server gives no answer.
               if (top && top->forumPageType == WebViewTag::POST && PageScriptRan(top, "toPost()") && Now()) {
                   auto* scripted = ScriptedPage(top);
                   // Clearing the list keeps the next turn from finding toPost() again and posting
                   // twice. It also ensures that a reload() found later was asked for after the
                   // post.
                   scripted->scripts.clear();
                   engine::Json body{{"content", kPostText}, {"tags", engine::Json::array({kStock})}};
                   if (auto data = AskServer("forum/post", engine::json::Write(body))) {
                       const engine::Json* sn = engine::json::Find(*data, "sn");
                       // Plays the page's report of success with the new post's number, upon which
                       // the forum is expected to return to its main page.
                       scripted->PostMessage("app://SUCCESS?sn=" + (sn ? engine::json::TextForm(*sn) : std::string()));
                   }
               }
               return TopIs(WebViewTag::FOURM);
           },
           "", [] { return TopIs(WebViewTag::POST) ? std::string() : std::string("no post page open"); });
    // The main page reloads after the post: in a window the page itself answers when it shows the post.
    Inside(type, "post-seen",
           {[this] {
               // The line must be set and the flag lowered before the page is asked, or the answer
               // to an earlier message could be taken for this one.
               awaitedLine_ = "[ForumUI] NONE message";
               awaitedSeen_ = false;
               return true;
           }},
           [this] {
               const auto* top = SettledTop(Forum());
               if (!top || top->forumPageType != WebViewTag::FOURM) return false;
               if (ScriptedPage(top)) {
                   // Headless two things are needed: the game asked the page to reload, and the
                   // server's list holds the text. The second alone would be true as soon as the
                   // post was sent.
                   if (!PageScriptRan(top, "reload()")) return false;
                   const auto list = AskServer("forum/list", R"({"mode": "latest"})");
                   const engine::Json* posts = list ? engine::json::Find(*list, "posts") : nullptr;
                   if (!posts || !posts->is_array()) return false;
                   for (const engine::Json& post : *posts)
                       if (const engine::Json* c = engine::json::Find(post, "content");
                           c && engine::json::TextForm(*c) == kPostText)
                           return true;
                   return false;
               }
               if (awaitedSeen_) return true;
               // In a window the page is asked again every forty frames, because it may still be
               // loading. Once the post is there its script sends a message to the game, the forum
               // logs it, and the log subscription raises awaitedSeen_.
               if (Now())
                   top->view->EvaluateJavaScript(
                       std::string(
                           "if ([...document.querySelectorAll('.card .content')].some((e) => e.textContent === '") +
                       kPostText + "')) window.webkit.messageHandlers.game.postMessage('app://NONE?seen=1')");
               return false;
           },
           "", [this] {
               // Asks for Passed, and not just for "not skipped", so this step runs only if the
               // post was sent in the step before.
               const auto& done = ledger_.records();
               return !done.empty() && done.back().outcome == StepOutcome::Passed ? std::string()
                                                                                  : std::string("no post was sent");
           });
}

// Queues a step that plays within a screen already in front. It wraps the caller's conditions so
// that they run only while the screen is visible, which is what lets them use the screen without
// testing it. A message box blocks the step unless overBox says that the box is part of the
// expected picture. A screen that is not in front leads to a skip and not to a failure.
void Tour::Inside(UIType type, const std::string& name, std::vector<std::function<bool()>> inputs,
                  std::function<bool()> reached, const std::string& gallery, std::function<std::string()> skip,
                  bool overBox) {
    steps_.push_back({ScreenName(type), name, std::move(inputs),
                      [type, reached = std::move(reached), overBox] {
                          return Visible(type) && (overBox || !BoxShown()) && reached();
                      },
                      kScreenFrames, {},
                      [type, skip = std::move(skip)] {
                          if (!Visible(type)) return ScreenName(type) + " is not in front";
                          return skip ? skip() : std::string();
                      },
                      gallery});
}

// The target is looked up when the input is given. At queueing time the screen does not exist, so
// passing the object itself would not work.
std::function<bool()> Tour::TapOn(std::function<engine::SceneObject*()> target) {
    return [this, target = std::move(target)] { return Tap(target()); };
}

// Only taps the field and leaves the text in pendingText_. AfterFrame types it once the tap has
// been released, and with submit follows it with Return.
std::function<bool()> Tour::TypeInto(std::function<engine::ui::InputField*()> field, std::string text, bool submit) {
    return [this, field = std::move(field), text = std::move(text), submit] {
        engine::ui::InputField* f = field();
        if (!f || !Tap(f->gameObject())) return false;
        pendingText_ = text;
        submitText_ = submit;
        return true;
    };
}

// A tab of a bar, tapped again every so often while the screen refuses the change (busy fetching).
void Tour::AddTab(UIType type, const std::string& name, std::function<Korvane::UILabelManager*()> bar, int index,
                  std::function<bool()> shown, const std::string& gallery) {
    auto tap = [this, bar, index] {
        Korvane::UILabelManager* b = bar();
        Korvane::UILabelItem* item = b ? b->GetLabelItem(index) : nullptr;
        return item && Tap(item->gameObject());
    };
    Inside(type, name, {tap},
           [this, tap, shown] {
               // Asked before tapping, so that a tab already shown is left alone. A screen that
               // ignored the first tap gets another one in the next turn of Now().
               if (shown()) return true;
               if (Now()) tap();
               return false;
           },
           gallery);
}

// The tutorial pop-ups a screen opens over itself on its first showing: the player reads them through.
void Tour::AddTutorialThrough(UIType type) {
    // No input and no skip of its own: if no pop-up is up, the predicate is true at once and the
    // step passes after its settling time.
    Inside(type, "tutorial-read", {}, [this] { return ClearPopUps(); });
}

// Queues what is done inside one screen between opening and leaving it. Each case has to end with
// that screen in front and no box over it, because the leaving step follows directly. Values that
// arise while playing and are needed by a later step live in shared pointers, as this function has
// returned long before.
void Tour::AddInside(const std::string& exitName, UIType type) {
    using Korvane::UILabelManager;
    switch (type) {
        case UIType::UI_RECHARGE: {
            auto bar = [] {
                auto* shop = Find<Korvane::RechargeUI>(UIType::UI_RECHARGE);
                return shop ? shop->labelPageMar.get() : nullptr;
            };
            auto page = [](int k) {
                return [k] {
                    auto* shop = Find<Korvane::RechargeUI>(UIType::UI_RECHARGE);
                    return shop && shop->curPage() == k;
                };
            };
            // The hub's second shop button must land on tab 1 straight away. The other visit goes
            // through the tabs by hand, first to 1 and back to 0.
            if (exitName == "open-peek-shop") {
                Inside(type, "on-the-peek-tab", {}, page(1));
                break;
            }
            AddTab(type, "peek-tab", bar, 1, page(1), "");
            AddTab(type, "cash-tab", bar, 0, page(0), "");
            break;
        }
        case UIType::UI_SETTING: {
            auto settings = [] { return Find<Korvane::SettingUI>(UIType::UI_SETTING); };
            auto binding = [] { return Find<Korvane::BindingUI>(UIType::UI_BINDING); };
            Inside(UIType::UI_BINDING, "bind-phone",
                   {TapOn([settings] { return settings() ? settings()->bindBtnGO.get() : nullptr; })},
                   [] { return true; }, "",
                   [] { return NotInBuild(UIType::UI_BINDING); });
            // Inside() asks for the screen in front before the tap; the binding comes after it.
            steps_.back().skipWhy = [settings] {
                // A number bound in an earlier run hides the button. The steps that follow then
                // find no binding screen in front and are skipped one after another.
                auto* s = settings();
                return s && ShownAndActive(s->bindBtnGO) ? NotInBuild(UIType::UI_BINDING)
                                                          : std::string("the phone is bound already");
            };
            Inside(UIType::UI_BINDING, "type-phone-number",
                   {TypeInto([binding] { return binding() ? binding()->enterPhoneField.get() : nullptr; },
                             kPhoneNumber, false)},
                   [binding] { return binding() && binding()->enterPhoneField->text() == kPhoneNumber; });
            Inside(UIType::UI_BINDING, "send-phone-number",
                   {TapOn([binding] { return binding() ? binding()->confirmPhoneBtn.get() : nullptr; })},
                   [binding] { return binding() && ShownAndActive(binding()->enterCodePanel); }, "");
            // The code the server texts comes as an official notice: read as the player's phone would get it.
            Inside(
                UIType::UI_BINDING, "type-code", {[this, binding] {
                    // Fetched when the step is played, after the number was sent, since the notice
                    // with the code does not exist before that.
                    const std::string code = TextedCode();
                    auto* b = binding();
                    if (code.size() != 6 || !b || !Tap(b->enterCodeField->gameObject())) return false;
                    pendingText_ = code;
                    submitText_ = false;
                    return true;
                }},
                [binding] { return binding()->enterCodeField->text().size() == 6; }, "",
                [binding] {
                    return ShownAndActive(binding()->enterCodePanel) ? std::string() : std::string("no code was asked");
                });
            // The binding closes behind the box that says so.
            steps_.push_back({"ConfirmDialog", "code-confirmed",
                              {TapOn([binding] { return binding()->confirmCodeBtn.get(); })},
                              [] {
                                  // The text must be the success message; a rejected code also
                                  // ends in a box, and that would leave the step waiting until its
                                  // bound.
                                  return BoxShown() && UI()->ShownSystemMessage()->message ==
                                                           Korvane::TextTable::GetText("Bind_Success");
                              },
                              kScreenFrames, {},
                              [binding] {
                                  // Queued directly and not through Inside(), because the step's
                                  // picture shows the box while its condition is about the screen
                                  // beneath.
                                  auto* b = binding();
                                  return Visible(UIType::UI_BINDING) && b && b->enterCodeField->text().size() == 6
                                             ? std::string()
                                             : std::string("no code typed");
                              },
                              ""});
            steps_.push_back({"SettingUI", "phone-bound",
                              {[this] {
                                  auto* box = Find<Korvane::ConfirmDialog>(UIType::UI_CONFIREM_DIALOG);
                                  return box && Tap(box->ConfirmBtn.get());
                              }},
                              [settings] {
                                  // Three signs have to agree: the binding screen is gone, the
                                  // button for it is hidden, and the player's data holds the
                                  // number that was typed.
                                  auto* s = settings();
                                  return !Visible(UIType::UI_BINDING) && Visible(UIType::UI_SETTING) && !BoxShown() &&
                                         s && !ShownAndActive(s->bindBtnGO) &&
                                         Korvane::User::Instance()->UserData().PhoneVerification().value_or("") ==
                                             kPhoneNumber;
                              },
                              kScreenFrames, {},
                              [] { return BoxShown() ? std::string() : std::string("the code was not confirmed"); },
                              ""});
            // A clean-up for the case that the binding screen is still open after the steps above.
            // When it has closed as expected, this step is recorded as skipped.
            steps_.push_back(
                {"SettingUI",
                 "back-from-binding",
                 {[this] { return Key(static_cast<int>(engine::ui::KeyCode::Escape)); }},
                 [this] {
                     if (Visible(UIType::UI_BINDING)) {
                         if (Now()) Key(static_cast<int>(engine::ui::KeyCode::Escape));
                         return false;
                     }
                     return Visible(UIType::UI_SETTING) && !BoxShown();
                 },
                 kScreenFrames,
                 {},
                 [] { return Visible(UIType::UI_BINDING) ? std::string() : std::string("no binding open"); },
                 ""});
            break;
        }
        case UIType::UI_ACCOUNT: {
            // The second visit is all about the order left by the buy; the tour of the statements
            // belongs to the first one.
            if (exitName == "open-account-after-buy") {
                AddOrderChanges();
                break;
            }
            AddTutorialThrough(type);
            auto account = [] { return Find<Korvane::AccountUI>(UIType::UI_ACCOUNT); };
            using B = Korvane::AccountUI::AcctPageButton;
            using P = ::AcctPageType;
            struct Page {
                const char* name;
                B button;
                P page;
            };
            static const Page pages[] = {
                {"orders", B::ORDER_CHECK, P::ORDER_CHECK},
                {"deals", B::DEAL_CHECK, P::DEAL_CHECK},
                {"unrealised", B::UNREALIZED, P::UNREALIZED_PROFITLOST},
                {"settlement", B::SETTLEMENT, P::SETTLEMENT},
                {"holdings", B::STORAGE, P::STORAGE},
            };
            for (const Page& page : pages) {
                // The button's enumerator serves as its index in pageButtons, and the size is
                // checked before each use. The page type is a separate enumeration and must be
                // listed next to it.
                const size_t index = static_cast<size_t>(page.button);
                const P kind = page.page;
                Inside(type, std::string("statement-") + page.name,
                       {TapOn([account, index] {
                           auto* a = account();
                           return a && a->pageButtons.size() > index ? a->pageButtons[index].get() : nullptr;
                       })},
                       [account, kind] { return account()->IsSheetOpen() && account()->curPageType() == kind; },
                       std::string(page.name) == "orders" ? "statement" : "");
                // Pages are counted from 1, so one tap on "next" must show 2. A statement that
                // fits on one page is skipped.
                Inside(type, std::string("statement-") + page.name + "-next-page",
                       {TapOn([account] { return account()->btnNext.get(); })},
                       [account] { return account()->curPage() == 2; }, "",
                       [account] {
                           return account()->maxPage() > 1 ? std::string() : std::string("one page only");
                       });
                // The predicate can be true before the refresh has done anything; the step checks
                // that the sheet of this kind is open after it and that no unexpected line was
                // logged.
                Inside(type, std::string("statement-") + page.name + "-refresh",
                       {TapOn([account] { return account()->btnRefresh.get(); })},
                       [account, kind] { return account()->IsSheetOpen() && account()->curPageType() == kind; });
                // The top bar's back closes the sheet (the back key leaves the screen).
                Inside(type, std::string("statement-") + page.name + "-closed",
                       {TapOn([account]() -> engine::SceneObject* {
                           auto* menu = account()->shareMenu.get();
                           return menu ? menu->btnBack.get() : nullptr;
                       })},
                       [account] { return !account()->IsSheetOpen(); });
            }
            // The realised profit asks for a range first: the custom one shows its fields, then the month is
            // searched.
            auto search = [account] { return account()->acctSearchPanel.get(); };
            const size_t realised = static_cast<size_t>(B::REALIZED);
            Inside(type, "statement-realised-search",
                   {TapOn([account, realised] {
                       auto* a = account();
                       return a && a->pageButtons.size() > realised ? a->pageButtons[realised].get() : nullptr;
                   })},
                   [search] { return search() && search()->IsShown(); }, "");
            Inside(type, "date-search-custom",
                   {TapOn([search] {
                       // Option 4 is the custom range and option 3, used further down, the month.
                       // The size test turns a shorter list into a failed input instead of a read
                       // past its end.
                       auto* s = search();
                       return s && s->dateOptions.size() > 4 ? s->dateOptions[4]->gameObject() : nullptr;
                   })},
                   [search] { return search()->option() == 4 && ShownAndActive(search()->customDateGo); });
            // A custom range that ends before it begins: the panel says so and searches nothing.
            // Each field tapped, its date erased with the back key and another typed.
            std::vector<std::function<bool()>> typing;
            // Appends the inputs that replace one date. The helper itself is used just here and
            // may refer to the local list, but the inputs it adds run much later and therefore
            // hold their values themselves.
            auto typeDate = [&, search](engine::Ref<engine::ui::InputField> Korvane::AcctSearchPanel::*field,
                                        double daysAgo) {
                typing.push_back(TapOn([search, field]() -> engine::SceneObject* {
                    auto* s = search();
                    engine::ui::InputField* f = s ? (s->*field).get() : nullptr;
                    return f ? f->gameObject() : nullptr;
                }));
                typing.push_back([this] { return Key(static_cast<int>(engine::ui::KeyCode::End)); });
                // A date in the form yyyy/MM/dd has ten characters, so End followed by ten
                // Backspaces empties the field.
                for (int i = 0; i < 10; ++i)
                    typing.push_back([this] { return Key(static_cast<int>(engine::ui::KeyCode::Backspace)); });
                typing.push_back([this, daysAgo] {
                    // Begin is set to 10 days ago and end to 20 days ago. On 2024/05/30 that gives
                    // 2024/05/20 and 2024/05/10, an end before its beginning on whatever day the
                    // tour runs.
                    pendingText_ = engine::DateTime::Now().AddDays(-daysAgo).Format("yyyy/MM/dd");
                    submitText_ = false;
                    return true;
                });
            };
            typeDate(&Korvane::AcctSearchPanel::inputBeginDate, 10);
            typeDate(&Korvane::AcctSearchPanel::inputEndDate, 20);
            typing.push_back(TapOn([search] { return search()->searchBtn.get(); }));
            // The refusal is checked in full: the error key, the visible note, its text from the
            // table, and that no sheet was opened.
            Inside(type, "date-search-end-before-start", typing,
                   [search, account] {
                       auto* s = search();
                       return s->IsShown() && s->error() == "UI_AcctUI_ErrMsgEndBeforeStart" &&
                              ShownAndActive(s->errMsgGo) && s->txErrorMsg &&
                              s->txErrorMsg->text() == Korvane::TextTable::GetText("UI_AcctUI_ErrMsgEndBeforeStart") &&
                              !account()->IsSheetOpen();
                   });
            // The empty input in the middle gives the panel one more frame to take in the chosen
            // option before the search is tapped.
            Inside(type, "date-search-month",
                   {TapOn([search] {
                        auto* s = search();
                        return s && s->dateOptions.size() > 3 ? s->dateOptions[3]->gameObject() : nullptr;
                    }),
                    [] { return true; }, TapOn([search] { return search()->searchBtn.get(); })},
                   [account] {
                       return account()->IsSheetOpen() &&
                              account()->curPageType() == ::AcctPageType::REALIZED_PROFITLOST &&
                              account()->keptSearch().has_value();
                   });
            break;
        }
        case UIType::UI_MALL: {
            auto mail = [] { return Find<Korvane::MailUI>(UIType::UI_MALL); };
            // Filled when "receive-all" is played and read by the step after it, hence shared by
            // both closures.
            auto before = std::make_shared<size_t>(0);
            Inside(type, "receive-all",
                   {[this, mail, before] {
                       *before = mail()->dataList().size();
                       return Tap(mail()->receiveAllBtn.get());
                   }},
                   [] { return BoxShown(); }, "",
                   [mail] {
                       auto* m = mail();
                       return m && !m->dataList().empty() && ShownAndActive(m->receiveAllBtn)
                                  ? std::string()
                                  : std::string("the mailbox is empty");
                   },
                   true);
            // Proof that something was received is a list shorter than before the tap, once the
            // screen has finished receiving. An unchanged list leaves the step waiting until its
            // bound.
            Inside(type, "received",
                   {[this] {
                       auto* box = Find<Korvane::ConfirmDialog>(UIType::UI_CONFIREM_DIALOG);
                       return box && Tap(box->ConfirmBtn.get());
                   }},
                   [mail, before] { return !mail()->receiving() && mail()->dataList().size() < *before; }, "",
                   [] { return BoxShown() ? std::string() : std::string("nothing was received"); });
            break;
        }
        case UIType::UI_NOTIFICATION: {
            auto bar = [] {
                auto* n = Find<Korvane::NotificationUI>(UIType::UI_NOTIFICATION);
                return n ? n->labelMgr.get() : nullptr;
            };
            auto page = [](int k) {
                return [k] {
                    auto* n = Find<Korvane::NotificationUI>(UIType::UI_NOTIFICATION);
                    return n && n->curPage() == k;
                };
            };
            AddTab(type, "deal-notices", bar, 1, page(1), "");
            AddTab(type, "official-notices", bar, 2, page(2), "");
            AddTab(type, "forum-notices", bar, 0, page(0), "");
            AddNoticeRoutes();
            break;
        }
        case UIType::UI_RANK: {
            AddTutorialThrough(type);
            auto ranks = [] { return Find<Korvane::RankUI>(UIType::UI_RANK); };
            Inside(type, "podium", {},
                   [ranks] { return ranks()->TopItem(0) && !ranks()->TopItem(0)->PlayerID().empty(); }, "podium",
                   [ranks] {
                       return ranks()->curRankList().empty() ? std::string("nobody is ranked") : std::string();
                   });
            auto filters = [ranks] { return ranks()->pageFilterMgr.get(); };
            auto pages = [ranks] { return ranks()->labelPageMar.get(); };
            static const char* periods[] = {"day", "week", "month", "season"};
            // Starting with 1 and ending with 0 goes through the four filters and leaves the day's
            // ranking selected for the steps that follow.
            for (int k : {1, 2, 3, 0})
                AddTab(type, std::string("period-") + periods[k], filters, k,
                       [ranks, k] { return ranks()->curFilter() == k; }, "");
            AddTab(type, "assets", pages, 1, [ranks] { return ranks()->curPage() == 1; }, "");
            AddTab(type, "profit-rate", pages, 0, [ranks] { return ranks()->curPage() == 0; }, "");
            break;
        }
        case UIType::UI_FORUM: {
            // The hub's button went through the forum's tutorial first (the step before the screen).
            auto forum = [] { return Find<Korvane::ForumUI>(UIType::UI_FORUM); };
            Inside(type, "main-page", {},
                   [forum] { return !forum()->pageMap().empty() && forum()->loadingPages().empty(); }, "");
            // Tab 1 is no web page but a panel of the game, so besides the tab number the panel
            // itself must be active and the forum idle.
            AddTab(type, "tag-rank", [forum] { return forum()->labelManager.get(); }, 1,
                   [forum] {
                       auto* f = forum();
                       return static_cast<int>(f->curPage()) == 1 && !f->isOperating() && f->pageRank &&
                              f->pageRank->gameObject()->activeInHierarchy();
                   },
                   "forum-tag-rank");
            AddTab(type, "back-to-posts", [forum] { return forum()->labelManager.get(); }, 0,
                   [forum] { return static_cast<int>(forum()->curPage()) == 0 && !forum()->isOperating(); }, "");
            AddForumPages();
            break;
        }
        case UIType::UI_SIMULATE: {
            AddTutorialThrough(type);
            auto sim = [] { return Find<Korvane::SimulateUI>(UIType::UI_SIMULATE); };
            auto order = [this, sim](const std::string& side, int deal) {
                // Typed with Return at the end, which submits the number. The step then waits for
                // the quote: curStockItem() stays null or holds another stock until it is the
                // right one.
                Inside(UIType::UI_SIMULATE, side + "-stock-number",
                       {TypeInto([sim] { return sim()->inputStockNo.get(); }, kStock, true)},
                       [sim] { return sim()->curStockItem() && sim()->curStockItem()->StockID() == kStock; });
                Inside(UIType::UI_SIMULATE, side,
                       {TapOn([sim, deal]() -> engine::SceneObject* {
                           auto* s = sim();
                           return s->dealGroup.size() > static_cast<size_t>(deal) ? s->dealGroup[deal]->gameObject()
                                                                                  : nullptr;
                       })},
                       [sim, deal] { return sim()->curDeal() == deal; });
                // A buy comes to the confirmation; a sale of a stock the player does not hold is refused
                // before it (the holdings are asked first), with the message box.
                Inside(UIType::UI_SIMULATE, side + "-order",
                       {TapOn([sim] { return sim()->orderBtn.get(); })},
                       [sim] { return sim()->IsConfirmOpen() || BoxShown(); }, side == "buy" ? "order-confirm" : "",
                       {}, true);
                // Skipped when the order was refused before the confirmation, with the refusal's
                // text as the reason, so the ledger tells why. For a sale without holdings this is
                // the usual way.
                Inside(
                    UIType::UI_SIMULATE, side + "-confirmed",
                    {TapOn([sim] { return sim()->confirmOrderDlg ? sim()->confirmOrderDlg->btnOk.get() : nullptr; })},
                    [sim] { return !sim()->IsOrderInFlight() && BoxShown(); }, "",
                    [sim] {
                        return sim()->IsConfirmOpen()
                                   ? std::string()
                                   : "refused before the confirmation: " +
                                         (BoxShown() ? UI()->ShownSystemMessage()->message : std::string("no message"));
                    },
                    true);
                // Confirms whichever box is up, the answer or the refusal. Inside() demands that
                // no box remains, so a second message would hold the step.
                Inside(UIType::UI_SIMULATE, side + "-answer-read",
                       {[this] {
                           auto* box = Find<Korvane::ConfirmDialog>(UIType::UI_CONFIREM_DIALOG);
                           return box && Tap(box->ConfirmBtn.get());
                       }},
                       [sim] { return !sim()->IsConfirmOpen(); });
            };
            order("buy", 0);
            order("sell", 1);
            break;
        }
        case UIType::UI_CHANGE_ROLE: {
            auto role = [] { return Find<Korvane::ChangeRoleUI>(UIType::UI_CHANGE_ROLE); };
                        auto other = AffordableOtherRole;
            // Chosen when the tap is made and compared in two later predicates; -1 until then,
            // which keeps those predicates from passing early.
            auto picked = std::make_shared<int>(-1);
            // The skip asks the same function as the input, so a player who can pay for no other
            // role skips the change instead of failing it.
            Inside(type, "pick-another-role",
                   {TapOn([role, other, picked]() -> engine::SceneObject* {
                       auto* r = role();
                       *picked = other();
                       return *picked >= 0 && r->btnList.size() > static_cast<size_t>(*picked)
                                  ? r->btnList[static_cast<size_t>(*picked)]->gameObject()
                                  : nullptr;
                   })},
                   [role, picked] { return *picked >= 0 && role()->selectIndex() == *picked; }, "",
                   [other] { return other() >= 0 ? std::string() : std::string("no other role can be paid"); });
            // Confirmed: the screen closes and the hub shows the new role.
            steps_.push_back({"HubUI", "role-changed",
                              {TapOn([role]() -> engine::SceneObject* {
                                  auto* r = role();
                                  return r && r->changeBtn ? r->changeBtn->gameObject() : nullptr;
                              })},
                              [picked] {
                                  auto* hub = Find<Korvane::HubUI>(UIType::UI_HUB);
                                  const auto* table = Korvane::Excel::AvatarTable::instance();
                                  const auto* row = table ? table->contents.Find(*picked) : nullptr;
                                  return InHub() && !Visible(UIType::UI_CHANGE_ROLE) && hub && row &&
                                         Korvane::User::Instance()->UserData().SelectedCharacter() == *picked &&
                                         hub->avatar && hub->avatar->sprite() && hub->avatarName &&
                                         hub->avatarName->text() == Korvane::TextTable::GetText(row->name);
                              },
                              kScreenFrames, {},
                              [role, picked] {
                                  auto* r = role();
                                  if (!Visible(UIType::UI_CHANGE_ROLE) || !r)
                                      return std::string("the screen is not in front");
                                  return *picked >= 0 && r->selectIndex() == *picked
                                             ? std::string()
                                             : std::string("no other role picked");
                              },
                              ""});
            break;
        }
        case UIType::UI_BOSS_EVENT: {
            auto event = [] { return Find<Korvane::BossEventUI>(UIType::UI_BOSS_EVENT); };
            // Finds the first team whose given button is on show, whichever team that is. Null
            // also serves the skips as the sign that the time for this action is over.
            auto firstWith = [event](engine::Ref<engine::SceneObject> Korvane::BossEventItem::*button)
                -> engine::SceneObject* {
                for (const auto& item : event()->items)
                    if (item && ShownAndActive((*item).*button)) return ((*item).*button).get();
                return nullptr;
            };
            // The skip keeps three cases apart: the event has not come, the player has voted
            // already, and no team can be voted for now. A group number of 0 or more means a vote
            // was cast.
            Inside(type, "vote",
                   {TapOn([firstWith] { return firstWith(&Korvane::BossEventItem::voteBtn); })},
                   [event] { return event()->runtimeInfo() && event()->runtimeInfo()->VotedGroupID >= 0; }, "",
                   [event, firstWith] {
                       if (!event()->runtimeInfo()) return std::string("the event has not come");
                       if (event()->runtimeInfo()->VotedGroupID >= 0) return std::string("voted already");
                       return firstWith(&Korvane::BossEventItem::voteBtn) ? std::string()
                                                                           : std::string("the vote window is closed");
                   });
            // A peek asks first (its price in peek points); the player declines or pays.
            Inside(type, "peek-asked",
                   {TapOn([firstWith] { return firstWith(&Korvane::BossEventItem::searchBtn); })},
                   [] { return BoxShown(); }, "", [firstWith] {
                       return firstWith(&Korvane::BossEventItem::searchBtn) ? std::string()
                                                                             : std::string("the game window is closed");
                   },
                   true);
            // Paid: the team's holdings, opened over the event (which need not stay shown beneath).
            steps_.push_back({"VoteProfitUI",
                              "peek-answered",
                              {[this] {
                                  auto* box = Find<Korvane::ConfirmDialog>(UIType::UI_CONFIREM_DIALOG);
                                  return box && Tap(box->ConfirmBtn.get());
                              }},
                              [] {
                                  auto* profit = Find<Korvane::VoteProfitUI>(UIType::UI_VOTE_PROFIT);
                                  return Visible(UIType::UI_VOTE_PROFIT) && !BoxShown() && profit &&
                                         (!profit->curList().empty() || ShownAndActive(profit->noListGo));
                              },
                              kScreenFrames,
                              {},
                              [] {
                                  // The order of the questions matters: the box must be known to
                                  // be up before its message is read. A box with nothing but a
                                  // confirm button is a refusal and not the question about the
                                  // price, and its text becomes the reason.
                                  if (!Visible(UIType::UI_BOSS_EVENT))
                                      return std::string("the boss event is not in front");
                                  if (!BoxShown()) return std::string("no peek was asked");
                                  // Refused before the question (not a trading day, no peek points): said in the box.
                                  if (UI()->ShownSystemMessage()->isOnlyConfirm)
                                      return "the peek is refused: " + UI()->ShownSystemMessage()->message;
                                  return std::string();
                              },
                              ""});
            steps_.push_back(
                {"BossEventUI",
                 "back-from-vote-profit",
                 {[this] { return Key(static_cast<int>(engine::ui::KeyCode::Escape)); }},
                 [] { return Visible(UIType::UI_BOSS_EVENT) && !Visible(UIType::UI_VOTE_PROFIT) && !BoxShown(); },
                 kScreenFrames,
                 {},
                 [] {
                     return Visible(UIType::UI_VOTE_PROFIT) ? std::string()
                                                            : std::string("the vote profit was not opened");
                 },
                 ""});
            // A refusal left its box open, since "peek-answered" was skipped. It is confirmed
            // here, and the predicate needs no more than true because Inside() already asks for
            // the box to be gone.
            Inside(
                type, "peek-refusal-read", {[this] {
                    auto* box = Find<Korvane::ConfirmDialog>(UIType::UI_CONFIREM_DIALOG);
                    return box && Tap(box->ConfirmBtn.get());
                }},
                [] { return true; }, "", [] { return BoxShown() ? std::string() : std::string("no refusal"); }, false);
            break;
        }
        default: break;
    }
}

// The order the buy left pending, changed and then deleted through the order statement's change panel
// (each asked in the message box first).
void Tour::AddOrderChanges() {
    const UIType type = UIType::UI_ACCOUNT;
    auto account = [] { return Find<Korvane::AccountUI>(UIType::UI_ACCOUNT); };
    auto panel = [account] { return account()->modifyOrderPanel.get(); };
    // Takes the first row of the sheet alone, on the expectation that the order just placed stands
    // there. The button is looked up by its object name, so renaming it in the template breaks
    // these steps.
    auto modifyFirst = [account]() -> engine::SceneObject* {
        auto* a = account();
        return a->sheetRows.empty() || !a->sheetRows[0] ? nullptr : a->sheetRows[0]->Find("BtnModify");
    };
    auto firstModifiable = [modifyFirst] {
        engine::SceneObject* button = modifyFirst();
        return button && button->activeInHierarchy();
    };
    auto confirmBox = [this] {
        auto* box = Find<Korvane::ConfirmDialog>(UIType::UI_CONFIREM_DIALOG);
        return box && Tap(box->ConfirmBtn.get());
    };
    auto noPending = [firstModifiable] {
        return firstModifiable() ? std::string() : std::string("no pending order (the buy did not stay pending)");
    };
    // The first page button opens the order statement, the one sheet whose rows are looked at
    // here.
    Inside(type, "orders-after-buy",
           {TapOn([account]() -> engine::SceneObject* {
               auto* a = account();
               return a->pageButtons.empty() ? nullptr : a->pageButtons[0].get();
           })},
           [account] {
               return account()->IsSheetOpen() && account()->curPageType() == ::AcctPageType::ORDER_CHECK;
           },
           "");
    // Holds the price from before the tap on plus. The second input below stores it after the
    // action is chosen, so that a price set by choosing the action is not mistaken for the raise.
    auto price = std::make_shared<float>(0);
    Inside(type, "change-panel", {TapOn(modifyFirst)}, [panel] { return panel() && panel()->IsShown(); }, "",
           noPending);
    // Builds the tap on one of the panel's actions. The number is the action's own enumerator,
    // which is also its place in actionLabels.
    auto action = [this, panel](int k) {
        return TapOn([panel, k]() -> engine::SceneObject* {
            auto* p = panel();
            return p && p->actionLabels.size() > static_cast<size_t>(k) ? p->actionLabels[k]->gameObject() : nullptr;
        });
    };
    Inside(type, "change-price-up",
           {action(Korvane::AcctModifyOrderPanel::FIX_PRICE),
            [panel, price] {
                *price = panel()->curPrice();
                return true;
            },
            TapOn([panel] { return panel()->btnPlus.get(); })},
           [panel, price] {
               return panel()->action() == Korvane::AcctModifyOrderPanel::FIX_PRICE && panel()->curPrice() > *price;
           },
           "", [panel] { return panel() && panel()->IsShown() ? std::string() : std::string("no change panel"); });
    // Sends what is set in the panel and follows it to the end, for the price change and the
    // deletion alike: the question comes up, it is confirmed, the panel closes, and the sheet is
    // open again.
    auto sendAndAnswer = [&, panel](const std::string& what) {
        Inside(type, what + "-asked", {TapOn([panel] { return panel()->btnConfirm.get(); })}, [] { return BoxShown(); },
               "", [panel] { return panel() && panel()->IsShown() ? std::string() : std::string("no change panel"); },
               true);
        Inside(type, what + "-answered", {confirmBox},
               [panel] { return !panel()->IsShown() && !panel()->isOperating(); }, "",
               [] { return BoxShown() ? std::string() : std::string("nothing was asked"); }, true);
        // A refusal is said in the box; the sheet is back either way.
        Inside(type, what + "-sheet-again", {},
               [this, account] {
                   if (BoxShown()) {
                       if (auto* box = Find<Korvane::ConfirmDialog>(UIType::UI_CONFIREM_DIALOG); box && Now())
                           Tap(box->ConfirmBtn.get());
                       return false;
                   }
                   return account()->IsSheetOpen();
               },
               "", {}, true);
    };
    sendAndAnswer("change-price");
    Inside(
        type, "delete-panel", {TapOn(modifyFirst)}, [panel] { return panel() && panel()->IsShown(); }, "", noPending);
    Inside(type, "delete-chosen", {action(Korvane::AcctModifyOrderPanel::DELETE_ORDER)},
           [panel] { return panel()->action() == Korvane::AcctModifyOrderPanel::DELETE_ORDER; }, "",
           [panel] { return panel() && panel()->IsShown() ? std::string() : std::string("no change panel"); });
    sendAndAnswer("delete");
    // Holds when the first row no longer offers a change, which includes an empty sheet. It
    // depends on the deletion having been answered in the steps before.
    Inside(type, "order-gone", {}, [firstModifiable] { return !firstModifiable(); }, "", [] { return std::string(); });
}

// Takes the length of one frame and keeps it in milliseconds, and only while the soak is on, so
// the start of the game does not colour the percentile.
void Tour::FrameTook(double seconds) {
    if (soakStart_ >= 0) frameTimes_.push_back(seconds * 1000.0);
}

// Takes one reading of memory, files, objects and frame times when a minute is due. It does
// nothing before the laps have begun. Finish() judges the whole row of readings.
void Tour::Sample() {
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    if (soakStart_ < 0 || now < nextSample_) return;
    // Moves on by a fixed minute and not from now, so late readings do not push the plan back. One
    // call takes one reading at most; after a lap of two and a half minutes the plan catches up
    // over the next calls.
    nextSample_ += 60;
    SoakSample sample;
    {
        std::ifstream statm("/proc/self/statm");
        double pages = 0, resident = 0, shared = 0;
        // The file counts in pages. With pages of 4096 bytes the factor is 4, so 25000 resident
        // pages are 100000 kB. If the file cannot be read, both numbers keep their defaults.
        const double pageKb = static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024;
        if (statm >> pages >> resident >> shared) {
            sample.residentKb = resident * pageKb;
            // Without the pages backed by files, which a busy machine takes back and reads in again.
            sample.privateKb = (resident - shared) * pageKb;
        }
    }
    std::error_code ec;
    // Counts the entries of the directory. The one opened for this very listing is among them,
    // equally in each reading, so it does not matter for the trend.
    for (auto it = std::filesystem::directory_iterator("/proc/self/fd", ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        ++sample.openFiles;
    sample.objects = static_cast<double>(engine::Object::LiveCount());
    if (auto* context = engine::render::RenderContext::Current())
        sample.textures = static_cast<double>(context->sprites().size());
    sample.frameP99Ms = Percentile99(std::move(frameTimes_));
    // The move leaves the vector in an unspecified state; clearing it makes it a known empty one
    // for the next minute.
    frameTimes_.clear();
    soakSamples_.push_back(sample);
    char line[256];
    std::snprintf(line, sizeof line,
                  "tour: soak minute %zu: resident %.0f kB (private %.0f kB), %.0f objects, %.0f open files, "
                  "%.0f textures, frame p99 %.2f ms, %d laps",
                  soakSamples_.size(), sample.residentKb, sample.privateKb, sample.objects, sample.openFiles, sample.textures,
                  sample.frameP99Ms, laps_);
    engine::Log::Info(line);
}

// Presses at the middle of the target; the release follows from AfterFrame one frame later. A
// target that is null or hidden gives false, which as a step's input means failure. One press can
// be under way at a time, as downAt_ and pointerDown_ hold just one.
bool Tour::Tap(engine::SceneObject* target) {
    if (!target || !target->activeInHierarchy()) return false;
    downAt_ = engine::ui::PointerDriver::CenterOf(target);
    engine::ui::Input::InjectPointerDown(0, downAt_);
    pointerDown_ = true;
    return true;
}

bool Tour::Key(int key) {
    // The time is noted for presses from steps and from predicates alike, as the game's guard does
    // not tell them apart.
    if (key == static_cast<int>(engine::ui::KeyCode::Escape)) lastEscape_ = engine::Time::realtimeSinceStartup();
    engine::ui::Input::InjectKeyDown(static_cast<engine::ui::KeyCode>(key));
    keyDown_ = key;
    return true;
}

// Moves the tour on, to be called once after each frame. It does one thing per call and returns:
// release a press, type a text, start a step, give an input, or look at the predicate. The order
// of the checks is the order in which a player's gestures must be finished. Frames spent on
// releases, typing and inputs do not count towards a step's bound.
void Tour::AfterFrame() {
    // A tap's or a key's release comes a frame after its press.
    if (pointerDown_) {
        engine::ui::Input::InjectPointerUp(0, downAt_);
        pointerDown_ = false;
        return;
    }
    if (keyDown_ != 0) {
        engine::ui::Input::InjectKeyUp(static_cast<engine::ui::KeyCode>(keyDown_));
        keyDown_ = 0;
        return;
    }
    // Typing into the field the last tap focused.
    if (!pendingText_.empty()) {
        engine::ui::Input::InjectText(pendingText_);
        pendingText_.clear();
        // Return is pressed like another key and released by the branch above in the next call.
        if (submitText_) Key(static_cast<int>(engine::ui::KeyCode::Return));
        return;
    }
    // Placed after the releases so that a press made in the tour's last moments still gets its
    // release.
    if (done_) return;
    if (index_ >= steps_.size()) {
        // Between laps, back in the hub: every minute's sample sees the same screen, not whichever one
        // the lap had open when the minute passed.
        if (soakMinutes_ > 0) Sample();
        const double now = engine::Time::realtimeSinceStartupAsDouble();
        // Another lap begins as long as the time is not up; one that has begun is played to its
        // end. With 10 minutes, a lap may start until 600 s after the first one did.
        if (soakMinutes_ > 0 && ledger_.failures() == 0 && (soakStart_ < 0 || now < soakStart_ + soakMinutes_ * 60)) {
            if (soakStart_ < 0) {
                soakStart_ = now;
                nextSample_ = now + 60;
                frameTimes_.clear();
                engine::Log::Info("tour: the soak's laps begin, for " + std::to_string(soakMinutes_) + " minutes");
            }
            // From here on Shoot() checks the pictures without writing them.
            lapping_ = true;
            ++laps_;
            // A finished lap's steps are done with, and their passed records are only counted: a long soak
            // must not measure its own bookkeeping.
            steps_.clear();
            index_ = 0;
            ledger_.Fold();
            AddHubExits(true);
            return;
        }
        done_ = true;
        return;
    }
    Step& step = steps_[index_];
    if (!started_) {
        // Starting or skipping takes a call of its own, so a step's first input comes a frame
        // after the one before has ended.
        Start();
        return;
    }
    if (input_ < step.inputs.size()) {
        // The game drops a back key within its repeat guard of the one before; a player's next input
        // comes later than that anyway.
        if (engine::Time::realtimeSinceStartup() < lastEscape_ + kEscapeGuardSeconds) return;
        // The index moves on before the input runs, so each input is given once. A false result
        // ends the tour here, since the predicate could not come true without it.
        if (!step.inputs[input_++]()) Fail("its input could not be given (the control is missing or hidden)");
        return;
    }
    ++frames_;
    // The predicate may act as well as look, for instance tap again; it is therefore called once
    // per frame and its result used directly.
    if (step.reached && step.reached()) {
        settledFor_ += engine::Time::unscaledDeltaTime();
        // Both measures must be reached in one unbroken stretch; the lines below set them back to
        // zero as soon as the predicate fails again.
        if (++settled_ >= kSettleFrames && settledFor_ >= kSettleSeconds) Pass();
        return;
    }
    settled_ = 0;
    settledFor_ = 0;
    // Reached only while the predicate is false, so a step that comes true in its last frames may
    // still settle past the bound.
    if (frames_ > step.bound) {
        // A step listed as a known fault is recorded as skipped and the tour goes on, where
        // another would fail and end it.
        if (auto known = knownFaults_.find(step.name); known != knownFaults_.end()) {
            engine::Log::Info("tour: KNOWN FAULT " + step.screen + " " + step.name + ": " + known->second);
            ledger_.Record({step.screen, step.name, StepOutcome::Skipped, "known fault: " + known->second});
            ++index_;
            started_ = false;
            return;
        }
        Fail("it did not reach " + step.screen + " within " + std::to_string(step.bound) + " frames");
    }
}

// Resets what belongs to one step and asks whether to play it. The question is put now and not at
// queueing time because the answer depends on the state the earlier steps left behind.
void Tour::Start() {
    Step& step = steps_[index_];
    frames_ = 0;
    settled_ = 0;
    settledFor_ = 0;
    input_ = 0;
    unexpected_.clear();
    if (step.skipWhy) {
        if (std::string why = step.skipWhy(); !why.empty()) {
            engine::Log::Info("tour: SKIPPED " + step.screen + " " + step.name + ": " + why);
            ledger_.Record({step.screen, step.name, StepOutcome::Skipped, why});
            ++index_;
            // started_ stays false, so the next call looks at the following step.
            return;
        }
    }
    started_ = true;
}

// The last checks of a step whose predicate has settled: the picture can be saved, it shows
// something, and no unexpected line was logged. Any of them failing turns the step into a failure,
// which takes a second picture under its own name.
void Tour::Pass() {
    Step& step = steps_[index_];
    bool nothing = false;
    const bool saved = Shoot(ShotName(++shots_, step.screen, step.name), step.gallery, &nothing);
    if (!saved) return Fail("its screenshot could not be saved");
    if (nothing) return Fail("its screenshot shows nothing (one colour)");
    if (!unexpected_.empty()) return Fail("an unexpected line was logged: " + unexpected_.front());
    engine::Log::Info("tour: passed " + step.screen + " " + step.name + " in " + std::to_string(frames_) + " frames");
    ledger_.Record({step.screen, step.name, StepOutcome::Passed, {}});
    ++index_;
    started_ = false;
}

// Ends the tour at the first failure, because the later steps build on the state this one should
// have reached. The picture is a help for the reader; whether it could be saved makes no
// difference here.
void Tour::Fail(const std::string& why) {
    Step& step = steps_[index_];
    bool nothing = false;
    Shoot(ShotName(++shots_, step.screen, step.name + "-FAILED"), "", &nothing);
    engine::Log::Error("tour: FAILED " + step.screen + " " + step.name + ": " + why);
    ledger_.Record({step.screen, step.name, StepOutcome::Failed, why});
    // With ten steps and a failure at index 3, the six behind it are reported as not run.
    ledger_.set_notRun(static_cast<int>(steps_.size() - index_ - 1));
    if (faults_) faults_->ClearAll();
    done_ = true;
}

// Reads the frame back and tells through showsNothing whether it is of one colour. The result says
// if the picture was saved; it is false without a render context. A gallery copy that cannot be
// written is logged but does not fail the step.
bool Tour::Shoot(const std::string& fileName, const std::string& gallery, bool* showsNothing) {
    engine::render::RenderContext* context = engine::render::RenderContext::Current();
    if (!context) return false;
    const engine::render::Bitmap frame = context->ReadAll();
    *showsNothing = ShowsNothing(frame);
    auto write = [](const std::filesystem::path& path, const engine::render::Bitmap& image) {
        const std::string png = engine::render::EncodePng(image);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(png.data(), static_cast<std::streamsize>(png.size()));
        if (!png.empty() && out) return true;
        engine::Log::Error("tour: cannot write " + path.string());
        return false;
    };
    // Comes after the frame was examined, so that a blank screen still fails a lap.
    if (lapping_) return true;  // the laps' pictures are checked, not kept
    if (!write(folder_ / fileName, frame)) return false;
    if (!gallery.empty())
        write(folder_ / "gallery" / (gallery + ".png"), frame.width > kGalleryWidth ? HalfSize(frame) : frame);
    return true;
}

// Gives the exit status: 0 for a clean tour, 1 for a failed step, 2 for a fault cell that does not
// exist, 3 for a soak whose steps passed but whose readings were not flat and smooth.
int Tour::Finish() {
    if (failedToStart_) return 2;
    // The program was closed while steps remained; the current one is recorded as failed so that a
    // run cut short does not pass.
    if (!done_ && index_ < steps_.size()) {
        Step& step = steps_[index_];
        ledger_.Record({step.screen, step.name, StepOutcome::Failed, "the run ended first"});
        ledger_.set_notRun(static_cast<int>(steps_.size() - index_ - 1));
    }
    if (faults_) faults_->ClearAll();
    engine::Log::Info(ledger_.Summary());
    if (soakMinutes_ > 0) {
        const SoakVerdict verdict = JudgeSoak(soakSamples_);
        engine::Log::Info("tour: " + verdict.summary + " (" + std::to_string(laps_) + " laps)");
        if (ledger_.failures() == 0 && !(verdict.flat && verdict.smooth)) return 3;
    }
    return ledger_.failures() == 0 ? 0 : 1;
}

// ---- The fault cells' lead-ins -------------------------------------------------------------------------------

void Tour::AddFaultLeadIn(const std::string& screen, const std::string& suffix, std::function<std::string()> skip) {
    // Queues one lead-in step with the suffix on its name, since the whole way is queued twice per
    // cell, before the fault and again after it.
    auto step = [&](const std::string& stepScreen, const std::string& name, std::vector<std::function<bool()>> inputs,
                    std::function<bool()> reached) {
        steps_.push_back({stepScreen, name + suffix, std::move(inputs), std::move(reached), kScreenFrames, {},
                          skip, ""});
        // The caller's reason applies to the first step alone. From the second on, a step is
        // skipped when the one before it was.
        skip = [this] {
            const auto& done = ledger_.records();
            return !done.empty() && done.back().outcome == StepOutcome::Skipped
                       ? std::string("the step before was skipped")
                       : std::string();
        };
    };
    auto tapHub = [this](engine::Ref<engine::SceneObject> Korvane::HubUI::*button) {
        return [this, button] {
            auto* hub = Find<Korvane::HubUI>(UIType::UI_HUB);
            return hub && Tap((hub->*button).get());
        };
    };
    auto sim = [] { return Find<Korvane::SimulateUI>(UIType::UI_SIMULATE); };
    if (screen == "role-change") {
        step("ChangeRoleUI", "open-change-role",
             {[] {
                 UI()->ShowUI(UIType::UI_CHANGE_ROLE);
                 return true;
             }},
             [] { return Visible(UIType::UI_CHANGE_ROLE) && !BoxShown(); });
        auto role = [] { return Find<Korvane::ChangeRoleUI>(UIType::UI_CHANGE_ROLE); };
        step("ChangeRoleUI", "pick-role",
             {TapOn([this, role]() -> engine::SceneObject* {
                 // Kept in the object and not in a closure, because the last step of the cell
                 // compares the player's role with it.
                 pickedRole_ = AffordableOtherRole();
                 auto* r = role();
                 return r && pickedRole_ >= 0 && r->btnList.size() > static_cast<size_t>(pickedRole_)
                            ? r->btnList[static_cast<size_t>(pickedRole_)]->gameObject()
                            : nullptr;
             })},
             [this, role] { return role()->selectIndex() == pickedRole_ && role()->changeBtn->interactable(); });
        return;
    }
    // Every order cell starts with a buy of its own, through the confirmation.
    step("SimulateUI", "open-simulate", {tapHub(&Korvane::HubUI::simulateBtn)},
         [this] { return Visible(UIType::UI_SIMULATE) && !BoxShown() && ClearPopUps(); });
    step("SimulateUI", "stock-number", {TypeInto([sim] { return sim()->inputStockNo.get(); }, kStock, true)},
         [sim] { return sim()->curStockItem() && sim()->curStockItem()->StockID() == kStock && !BoxShown(); });
    step("SimulateUI", "buy-picked",
         {TapOn([sim]() -> engine::SceneObject* {
             return sim()->dealGroup.empty() ? nullptr : sim()->dealGroup[0]->gameObject();
         })},
         [sim] { return sim()->curDeal() == 0; });
    step("SimulateUI", "order-asked", {TapOn([sim] { return sim()->orderBtn.get(); })},
         [sim] { return sim()->IsConfirmOpen() && !BoxShown(); });
    // Stops with the confirmation open: tapping its button is the request under test, and that is
    // left to FaultTrigger.
    if (screen == "order-place") return;
    // For the change and the deletion the buy is only preparation, so the same trigger is used
    // here as an ordinary step, with no fault set, and must succeed.
    step("ConfirmDialog", "order-placed", {FaultTrigger("order-place")},
         [sim] {
             return !sim()->IsOrderInFlight() && BoxShown() &&
                    UI()->ShownSystemMessage()->message == Korvane::TextTable::GetText("STip_OrderOK");
         });
    // Confirms the box and then leaves the trading screen, one thing at a time. The hub has to be
    // free before the account button can be tapped.
    step("HubUI", "back-to-hub", {},
         [this] {
             if (BoxShown()) {
                 if (auto* box = Find<Korvane::ConfirmDialog>(UIType::UI_CONFIREM_DIALOG); box && Now())
                     Tap(box->ConfirmBtn.get());
                 return false;
             }
             if (Visible(UIType::UI_SIMULATE)) {
                 if (Now()) Key(static_cast<int>(engine::ui::KeyCode::Escape));
                 return false;
             }
             return InHub();
         });
    auto account = [] { return Find<Korvane::AccountUI>(UIType::UI_ACCOUNT); };
    auto panel = [account] { return account()->modifyOrderPanel.get(); };
    // The first order that can still be changed (an earlier cell's may be deleted already).
    auto modifyFirst = [account]() -> engine::SceneObject* {
        // Goes through the rows instead of taking the first, so that an order that can no longer
        // be changed does not block the cell.
        for (const auto& row : account()->sheetRows)
            if (engine::SceneObject* modify = row ? row->Find("BtnModify") : nullptr;
                modify && modify->activeInHierarchy())
                return modify;
        return nullptr;
    };
    step("AccountUI", "open-account", {tapHub(&Korvane::HubUI::accountBtn)},
         [this] { return Visible(UIType::UI_ACCOUNT) && !BoxShown() && ClearPopUps(); });
    step("AccountUI", "orders",
         {TapOn([account]() -> engine::SceneObject* {
             auto* a = account();
             return a->pageButtons.empty() ? nullptr : a->pageButtons[0].get();
         })},
         [account, modifyFirst] {
             engine::SceneObject* modify = modifyFirst();
             return account()->IsSheetOpen() && account()->curPageType() == ::AcctPageType::ORDER_CHECK && modify &&
                    modify->activeInHierarchy();
         });
    step("AccountUI", "change-panel", {TapOn(modifyFirst)}, [panel] { return panel() && panel()->IsShown(); });
    auto action = [this, panel](int k) {
        return TapOn([panel, k]() -> engine::SceneObject* {
            auto* p = panel();
            return p && p->actionLabels.size() > static_cast<size_t>(k) ? p->actionLabels[k]->gameObject() : nullptr;
        });
    };
    // The two cells part here: one raises the price, the other picks the deletion. Both end with
    // the question in the message box, which the trigger then confirms.
    if (screen == "order-change") {
        auto price = std::make_shared<float>(0);
        step("AccountUI", "price-up",
             {action(Korvane::AcctModifyOrderPanel::FIX_PRICE),
              [panel, price] {
                  *price = panel()->curPrice();
                  return true;
              },
              TapOn([panel] { return panel()->btnPlus.get(); })},
             [panel, price] {
                 // Asks for a price above the one stored after the action was chosen, so the
                 // request really carries a change.
                 return panel()->action() == Korvane::AcctModifyOrderPanel::FIX_PRICE && panel()->curPrice() > *price;
             });
    } else {
        step("AccountUI", "delete-chosen", {action(Korvane::AcctModifyOrderPanel::DELETE_ORDER)},
             [panel] { return panel()->action() == Korvane::AcctModifyOrderPanel::DELETE_ORDER; });
    }
    // The box shown here is the question and not yet an answer; nothing is to be sent until it is
    // confirmed, so the fault can still be set in time.
    step("ConfirmDialog", "change-asked", {TapOn([panel] { return panel()->btnConfirm.get(); })},
         [] { return BoxShown(); });
}

// Gives the one input that sends the request of a screen without a hub button. It goes with
// AddFaultLeadIn, which leaves the screen in just the state this input needs; the two have to be
// changed together.
std::function<bool()> Tour::FaultTrigger(const std::string& screen) {
    if (screen == "role-change") {
        return TapOn([]() -> engine::SceneObject* {
            auto* r = Find<Korvane::ChangeRoleUI>(UIType::UI_CHANGE_ROLE);
            return r && r->changeBtn ? r->changeBtn->gameObject() : nullptr;
        });
    }
    if (screen == "order-place") {
        return TapOn([]() -> engine::SceneObject* {
            auto* sim = Find<Korvane::SimulateUI>(UIType::UI_SIMULATE);
            return sim && sim->confirmOrderDlg ? sim->confirmOrderDlg->btnOk.get() : nullptr;
        });
    }
    // The change panel's question answered.
    return [this] {
        auto* box = Find<Korvane::ConfirmDialog>(UIType::UI_CONFIREM_DIALOG);
        return box && Tap(box->ConfirmBtn.get());
    };
}

}  // namespace stockgame
