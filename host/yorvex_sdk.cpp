/*
 * Answers the game's static calls in place of the platform SDK. Start registers an Impl with the
 * native bridge, which hands calls to CallStatic; that checks name and arguments, then runs Login
 * or records the event. Login takes its member from the options or the configuration file and
 * sends the answer to the game as a separate message. Counters and events live in the Impl, so
 * Stop discards them and the next Start begins from zero.
 */
#include "host/yorvex_sdk.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "engine/text/json.h"

namespace host {
namespace {

using engine::Json;
using engine::native::NativeArg;
namespace json = engine::json;

const std::string kLog = "LoginSDKInterface";

struct Member {
    std::string id, key;
};

// The configured member, or nothing with the reason.
std::optional<Member> ReadMember(const std::filesystem::path& file, const std::string& wanted, std::string* why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        *why = "cannot read the member configuration " + file.string();
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto root = json::Parse(text.str());
    // `members` points into `root`, so the parsed document has to stay alive through the loop; the
    // Member returned holds copies.
    const Json* members = root ? json::Find(*root, "members") : nullptr;
    if (!members || !members->is_array()) {
        *why = "the member configuration " + file.string() + " is malformed";
        return std::nullopt;
    }
    for (const Json& m : *members) {
        const Json* id = json::Find(m, "id");
        const Json* key = json::Find(m, "key");
        // An unusable entry is passed over instead of failing the whole file, so the default
        // member is the first entry with a non-empty id and key.
        if (!id || !key || !id->is_string() || !key->is_string()) continue;
        Member found{id->get<std::string>(), key->get<std::string>()};
        if (found.id.empty() || found.key.empty()) continue;
        if (wanted.empty() || found.id == wanted) return found;
    }
    *why = wanted.empty() ? "the member configuration " + file.string() + " lists no member"
                          : "the member configuration " + file.string() + " has no member " + wanted;
    return std::nullopt;
}

// The argument kinds of each method: 's' a String, 'i' an int.
const char* Signature(std::string_view method) {
    // An empty signature means a known method without arguments, while null at the end means an
    // unknown name; CallStatic depends on the difference.
    if (method == "login") return "";
    if (method == "trackEventAppLaunch") return "s";
    if (method == "trackEventLogin") return "ss";
    if (method == "trackEventCreateRole" || method == "trackEventTutorialComplete" || method == "trackEventLogout")
        return "si";
    return nullptr;
}

bool Matches(const std::vector<NativeArg>& args, std::string_view signature) {
    // Equal lengths keep signature[i] in range below.
    if (args.size() != signature.size()) return false;
    for (size_t i = 0; i < args.size(); ++i) {
        const bool ok = signature[i] == 's' ? std::holds_alternative<std::string>(args[i])
                                            : std::holds_alternative<std::int32_t>(args[i]);
        if (!ok) return false;
    }
    return true;
}

}  // namespace

struct YorvexSdk::Impl : engine::native::NativeHost {
    YorvexOptions options;
    std::vector<Event> events;
    int logins = 0;
    int refused = 0;

    std::optional<std::string> CallStatic(std::string_view method, const std::vector<NativeArg>& args) override {
        const char* signature = Signature(method);
        if (!signature) {
            engine::Log::Warning(kLog + " has no method " + std::string(method) + "; call refused");
            return std::nullopt;
        }
        if (!Matches(args, signature)) {
            engine::Log::Warning(kLog + "." + std::string(method) + " refused: wrong arguments");
            return std::nullopt;
        }
        if (method == "login") {
            Login();
        } else {
            // A long run keeps only the latest.
            if (events.size() >= 1000) events.erase(events.begin(), events.begin() + 500);
            // With 1000 events stored, the oldest 500 go first and this append leaves 501, so the
            // list never exceeds 1000.
            events.push_back({std::string(method), args});
        }
        // Refused and accepted calls both return nothing; a login's result reaches the game
        // through SendToGame.
        return std::nullopt;
    }

    void Login() {
        std::string why;
        std::optional<Member> member;
        // Both values are needed to bypass the file. An id alone is looked up there; a key alone
        // is ignored and the first usable member is taken.
        if (!options.memberId.empty() && !options.memberKey.empty())
            member = Member{options.memberId, options.memberKey};
        else
            member = ReadMember(options.configFile, options.memberId, &why);
        if (!member) {
            ++refused;
            engine::Log::Error(kLog + ": member login failed: " + why);
            return;
        }
        ++logins;
        engine::Log::Info(kLog + ": member " + member->id + " logged in");
        const Json answer{
            {"YorvexUserID", member->id}, {"YorvexBindType", options.bindType}, {"YorvexKey", member->key}};
        engine::native::SendToGame(kObjectName, kLoginMethod, json::Write(answer));
    }
};

YorvexSdk::YorvexSdk(YorvexOptions options) : options_(std::move(options)) {
    if (options_.configFile.empty()) options_.configFile = engine::AppDataDir() / "server" / "config.json";
}

YorvexSdk::~YorvexSdk() { Stop(); }

void YorvexSdk::Start() {
    // A second Start keeps the running Impl with its events and counters.
    if (running()) return;
    impl_ = std::make_shared<Impl>();
    impl_->options = options_;
    engine::native::RegisterHost(std::string(kClassName), impl_);
}

void YorvexSdk::Stop() {
    if (!running()) return;
    engine::native::UnregisterHost(kClassName);
    impl_.reset();
}

namespace {
// events() returns a reference, so a stopped SDK needs an empty list that outlives the call.
const std::vector<YorvexSdk::Event> kNoEvents;
}  // namespace

const std::vector<YorvexSdk::Event>& YorvexSdk::events() const { return impl_ ? impl_->events : kNoEvents; }
int YorvexSdk::logins() const { return impl_ ? impl_->logins : 0; }
int YorvexSdk::refusedLogins() const { return impl_ ? impl_->refused : 0; }

}  // namespace host
