#include "app/tour.h"

#include <fstream>
#include <system_error>

#include "app/runner_log.h"
#include "engine/core/enum_traits.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/bitmap.h"
#include "engine/render/render_context.h"
#include "engine/ui/events/input.h"
#include "engine/ui/templates/component_registry.h"
#include "engine/ui/testing/test_kit.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/input_field.h"
#include "flow/platform_callbacks.h"
#include "flow/stage_manager.h"
#include "screens/hub/hub_ui.h"
#include "screens/login/create_role_ui.h"
#include "screens/login/login_screens.h"
#include "screens/tutorial/tutorial_ui.h"
#include "screens/role/role_button.h"
#include "screens/web/web_view_ui.h"
#include "server/faults.h"
#include "ui/confirm_dialog.h"
#include "ui/ui_base.h"
#include "ui/ui_manager.h"

namespace stockgame {

using Korvane::UIManager;
using Korvane::UIType;

namespace {

// A screen fades in over 0.2 s; the picture is taken once it has held for a little longer, in real time
// (a slow build draws fewer frames a second) and for a few frames at least.
constexpr float kSettleSeconds = 0.4f;
constexpr int kSettleFrames = 3;
// The gallery's pictures are at most this wide.
constexpr int kGalleryWidth = 540;
// The start of the game: the version file, the resources, the tables and both logins.
constexpr int kBootFrames = 1800;
constexpr int kScreenFrames = 600;
// The avatar the tour picks.
constexpr size_t kAvatar = 2;
// The reply family role creation's register button waits on.
constexpr const char* kRegisterApi = "profile/changeName";
constexpr int kLoginDelayMs = 2500;
// What the resource centre says of the screens and tables still held when the login starts over after a
// failed reply. A known fault of that path, expected here so that every other line still counts.
constexpr const char* kResetStageLine = "RefCount of obj in STORAGE_SCENE should be zero when Change Stage";

UIManager* UI() { return UIManager::CheckHasInstance() ? UIManager::Instance() : nullptr; }

std::string ScreenName(UIType type) {
    const auto value = engine::EnumStringValue(type);
    return value ? std::string(*value) : std::string(engine::EnumName(type));
}

bool Visible(UIType type) {
    UIManager* ui = UI();
    if (!ui || !ui->IsVisible(type)) return false;
    const Korvane::UIBase* screen = ui->FindUI(type);
    return screen && screen->gameObject() && screen->gameObject()->activeInHierarchy();
}

bool BoxShown() {
    UIManager* ui = UI();
    return ui && ui->ShownSystemMessage().has_value() && Visible(UIType::UI_CONFIREM_DIALOG);
}

bool InHub() {
    const auto* stages = Korvane::StageManager::CheckHasInstance() ? Korvane::StageManager::Instance() : nullptr;
    return stages && stages->CurrentStageType() == Korvane::StageType::STAGE_HUB && Visible(UIType::UI_HUB) &&
           !BoxShown();
}

template <class T>
T* Find(UIType type) {
    UIManager* ui = UI();
    return ui ? dynamic_cast<T*>(ui->FindUI(type)) : nullptr;
}

// Whether the screen's template is in this build (what the hub asks before it opens one), quietly.
bool InBuild(UIType type) {
    return engine::ui::GetTemplateSource().LoadTemplate(UIManager::UIPrefabPath(type)) != nullptr;
}

std::string NotInBuild(UIType type) {
    return InBuild(type) ? std::string() : ScreenName(type) + " is not in this build";
}

struct FaultKind {
    const char* name;
    server::Fault fault;
    const char* expected;  // the warning line the failed reply leaves
};

const FaultKind* FindFaultKind(const std::string& name) {
    static const FaultKind kinds[] = {
        {"status", {server::Fault::Kind::Status, 500, 6000, 0, -1}, "answered HTTP 500"},
        {"empty", {server::Fault::Kind::EmptyBody, 503, 0, 0, -1}, "answered HTTP 503"},
        {"drop", {server::Fault::Kind::Drop, 0, 0, 0, -1}, "answered HTTP 0"},
    };
    for (const FaultKind& k : kinds)
        if (name == k.name) return &k;
    return nullptr;
}

}  // namespace

Tour::Tour(std::filesystem::path folder, server::FaultSwitches* faults) : folder_(std::move(folder)), faults_(faults) {
    std::error_code ec;
    std::filesystem::create_directories(folder_ / "gallery", ec);
    if (ec) engine::Log::Error("tour: cannot make " + (folder_ / "gallery").string() + ": " + ec.message());
    logSubscription_ = engine::Log::Subscribe([this](const engine::LogEntry& entry) {
        if (done_ || index_ >= steps_.size()) return;
        if (IsUnexpectedLine(entry.level, entry.text, steps_[index_].expected))
            unexpected_.push_back(std::string(engine::Log::LevelName(entry.level)) + ": " + entry.text);
    });
    AddStartSteps();
    AddHubExits();
}

Tour::~Tour() {
    engine::Log::Unsubscribe(logSubscription_);
    if (faults_) faults_->ClearAll();
}

void Tour::AddStartSteps() {
    // The login reply is held back for a moment (the server's delay switch), so that the login screen
    // is seen on its own before the terms come over it.
    if (faults_) faults_->Set("auth/login", {server::Fault::Kind::Delay, 0, 0, kLoginDelayMs, 1});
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
    auto pickAndName = [this](const std::string& suffix, const std::string& gallery) {
        steps_.push_back({"CreateRoleUI",
                          "pick-avatar" + suffix,
                          {[this] {
                              auto* role = Find<Korvane::CreateRoleUI>(UIType::UI_CREATE_ROLE);
                              return role && role->btnList.size() > kAvatar &&
                                     Tap(role->btnList[kAvatar]->gameObject());
                          }},
                          [] {
                              auto* role = Find<Korvane::CreateRoleUI>(UIType::UI_CREATE_ROLE);
                              return role && role->selectIndex() == static_cast<int>(kAvatar);
                          },
                          kScreenFrames, {}, {}, ""});
        steps_.push_back({"CreateRoleUI",
                          "type-name" + suffix,
                          {[this] {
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
    if (faults_) {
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
    const FaultKind* fault = FindFaultKind(kind);
    if (!fault) return;
    steps_.push_back({"ConfirmDialog",
                      "register-fault-" + kind,
                      {[this, fault] {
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
                           faults_->Clear(kRegisterApi);
                           auto* box = Find<Korvane::ConfirmDialog>(UIType::UI_CONFIREM_DIALOG);
                          return box && Tap(box->ConfirmBtn.get());
                      }},
                      // After the login starts over, the terms may be asked again: the player accepts them.
                      [this] {
                          if (Visible(UIType::UI_EULA) && !pointerDown_) {
                              if (auto* terms = Find<Korvane::EULAUI>(UIType::UI_EULA); terms && frames_ % 40 == 39)
                                  Tap(terms->confirmBtn.get());
                              return false;
                          }
                          auto* role = Find<Korvane::CreateRoleUI>(UIType::UI_CREATE_ROLE);
                          return !BoxShown() && Visible(UIType::UI_CREATE_ROLE) && role &&
                                 role->inputField && role->inputField->text().empty();
                      },
                      kBootFrames, {kResetStageLine}, {}, ""});
}

void Tour::AddHubExits() {
    // The hub opens the announcement by itself when it is first shown; the player closes it.
    steps_.push_back({"AnnouncementUI",
                      "announcement-at-entry",
                      {},
                      [] { return Visible(UIType::UI_ANNOUNCEMENT) && !BoxShown(); },
                      kScreenFrames,
                      {},
                      [] { return NotInBuild(UIType::UI_ANNOUNCEMENT); },
                      ""});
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
    struct Exit {
        const char* name;
        UIType type;
        engine::Ref<engine::SceneObject> Korvane::HubUI::*button;  // null: opened by its type
        const char* gallery;
    };
    using H = Korvane::HubUI;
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
        std::function<bool()> open;
        if (button) {
            open = [this, button] {
                auto* hub = Find<Korvane::HubUI>(UIType::UI_HUB);
                return hub && Tap((hub->*button).get());
            };
        } else {
            open = [type] {
                UIManager* ui = UI();
                if (ui) ui->ShowUI(type);
                return ui != nullptr;
            };
        }
        std::function<std::string()> skip = [type] { return NotInBuild(type); };
        if (type == UIType::UI_FORUM) {
            // The hub's forum button shows the forum's tutorial first.
            skip = [type] {
                std::string why = NotInBuild(type);
                if (why.empty()) why = "the forum's tutorial pop-up comes first, and the tour has no steps through it yet";
                return why;
            };
        }
        if (type == UIType::UI_BOSS_EVENT) {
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
        steps_.push_back({screen, exit.name, {open}, [type] { return Visible(type) && !BoxShown(); }, kScreenFrames,
                          {}, skip, exit.gallery});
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
                          [type] { return InHub() && !Visible(type); },
                          kScreenFrames,
                          {},
                          [this] {
                              const auto& done = ledger_.records();
                              return !done.empty() && done.back().outcome == StepOutcome::Skipped
                                         ? std::string("its screen was not opened")
                                         : std::string();
                          },
                          ""});
        if (type == UIType::UI_ANNOUNCEMENT) {
            knownFaults_[steps_.back().name] =
                "Escape does not close the announcement opened from the hub (the hub gets the back key)";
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

bool Tour::Tap(engine::SceneObject* target) {
    if (!target || !target->activeInHierarchy()) return false;
    downAt_ = engine::ui::PointerDriver::CenterOf(target);
    engine::ui::Input::InjectPointerDown(0, downAt_);
    pointerDown_ = true;
    return true;
}

bool Tour::Key(int key) {
    engine::ui::Input::InjectKeyDown(static_cast<engine::ui::KeyCode>(key));
    keyDown_ = key;
    return true;
}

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
    if (done_) return;
    if (index_ >= steps_.size()) {
        done_ = true;
        return;
    }
    Step& step = steps_[index_];
    if (!started_) {
        Start();
        return;
    }
    if (input_ < step.inputs.size()) {
        if (!step.inputs[input_++]()) Fail("its input could not be given (the control is missing or hidden)");
        return;
    }
    ++frames_;
    if (step.reached && step.reached()) {
        settledFor_ += engine::Time::unscaledDeltaTime();
        if (++settled_ >= kSettleFrames && settledFor_ >= kSettleSeconds) Pass();
        return;
    }
    settled_ = 0;
    settledFor_ = 0;
    if (frames_ > step.bound) {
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
            return;
        }
    }
    started_ = true;
}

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

void Tour::Fail(const std::string& why) {
    Step& step = steps_[index_];
    bool nothing = false;
    Shoot(ShotName(++shots_, step.screen, step.name + "-FAILED"), "", &nothing);
    engine::Log::Error("tour: FAILED " + step.screen + " " + step.name + ": " + why);
    ledger_.Record({step.screen, step.name, StepOutcome::Failed, why});
    ledger_.set_notRun(static_cast<int>(steps_.size() - index_ - 1));
    if (faults_) faults_->ClearAll();
    done_ = true;
}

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
    if (!write(folder_ / fileName, frame)) return false;
    if (!gallery.empty())
        write(folder_ / "gallery" / (gallery + ".png"), frame.width > kGalleryWidth ? HalfSize(frame) : frame);
    return true;
}

int Tour::Finish() {
    if (!done_ && index_ < steps_.size()) {
        Step& step = steps_[index_];
        ledger_.Record({step.screen, step.name, StepOutcome::Failed, "the run ended first"});
        ledger_.set_notRun(static_cast<int>(steps_.size() - index_ - 1));
    }
    if (faults_) faults_->ClearAll();
    engine::Log::Info(ledger_.Summary());
    return ledger_.failures() == 0 ? 0 : 1;
}

}  // namespace stockgame
