// Messages from forum pages ("app://PATH?name=value&...") and what the game builds of them: the page
// address a message names, which must stay on the game server's forum pages, and the scripts values go
// into, which must hold no character that could end the string literal or the script element.
#include "engine/web/web_policy.h"
#include "engine/web/web_text.h"
#include "fuzz_support.h"
#include "screens/web/forum_web_text.h"

namespace {

constexpr std::string_view kBase = "https://127.0.0.1:3001";

// Outside an escape (a backslash and the character after it), nothing may end the literal or the script.
void CheckLiteral(const std::string& escaped) {
    for (size_t i = 0; i < escaped.size(); ++i) {
        const char c = escaped[i];
        if (c == '\\') {
            ++i;
            continue;
        }
        if (c == '\'' || c == '"' || c == '<' || c == '>' || c == '\n' || c == '\r') __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::World::Prepare();
    static const auto policy = engine::web::NavigationPolicy::ForOrigin(kBase, "/static/forum/");
    const std::string_view text = fuzz_support::Text(data, size);
    CheckLiteral(engine::web::EscapeScriptString(text));
    (void)engine::web::PercentDecode(engine::web::PercentEncode(text));
    (void)engine::web::DecideNavigation(*policy, text, false);
    const auto message = engine::web::ParsePageMessage(text);
    if (!message) return 0;
    if (auto url = Korvane::GetFullURLByMessage(kBase, *message, "player-1"); url && !policy->Allows(*url))
        __builtin_trap();
    const Korvane::WebTagServerData tag = Korvane::CompiliedTagServerData(text, "player-1");
    (void)Korvane::ChangeTypeScript(tag);
    for (const auto& [name, value] : message->args) {
        (void)Korvane::AddTagScript(name, value);
        (void)Korvane::SetAttScript(value, name, value, name);
    }
    return 0;
}
