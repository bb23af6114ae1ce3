#pragma once
// The text pieces a web view is driven with: addresses (parsed, percent-encoded), the messages pages send
// ("app://PATH?name=value&..."), and script string literals. Page content is outside input, so every value
// that goes into a script or an address goes through here.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::web {

// An absolute address split into its parts; scheme and host lower-cased, port filled in for http(s).
struct Url {
    std::string scheme;
    std::string host;  // without brackets for IPv6
    int port = -1;     // -1: none given and no default for the scheme
    std::string path;  // "/" when empty for http(s)
    std::string query;     // without "?"
    std::string fragment;  // without "#"
};

// Null for anything that is not "scheme://authority..." with a well-formed host and port.
std::optional<Url> ParseUrl(std::string_view text);
// "scheme://host[:port]" as it would be written, the port left out when it is the scheme's default.
std::string OriginOf(const Url& url);
bool IsLoopbackHost(std::string_view host);

// RFC 3986: every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~) as %XX.
std::string PercentEncode(std::string_view text);
// %XX to bytes; a malformed escape stays as written. "+" is not a space.
std::string PercentDecode(std::string_view text);

// "name=value&..." as an HTML form sends it ("+" a space, %XX bytes), in order; a part without "=" is a
// name with an empty value, empty parts are skipped.
std::vector<std::pair<std::string, std::string>> ParseFormBody(std::string_view body);
// &, <, >, " and ' as character references.
std::string EscapeHtml(std::string_view text);
// A page that at once POSTs the form fields of `formBody` to `url` (application/x-www-form-urlencoded,
// UTF-8) and is replaced by the answer: how a browser that loads only addresses sends a POST.
std::string PostFormDocument(std::string_view url, std::string_view formBody);

// A message from a page: the path ("NEED_TOKEN"), the arguments in the page's order (decoded), and the
// message exactly as sent.
struct PageMessage {
    std::string path;
    std::vector<std::pair<std::string, std::string>> args;
    std::string raw;

    // The first argument of that name, or empty.
    std::string Arg(std::string_view name) const;
};

inline constexpr std::string_view kMessageScheme = "app://";

// Null unless the text starts with "app://" and has a non-empty path of letters, digits and "_".
std::optional<PageMessage> ParsePageMessage(std::string_view raw);

// The inside of a single-quoted script string: \, ', ", <, >, &, CR, LF, U+2028, U+2029 and every control
// character escaped (\xNN / \uNNNN), bad UTF-8 as U+FFFD. Plain text comes out unchanged.
std::string EscapeScriptString(std::string_view text);
// '...' around the escaped text.
std::string ScriptString(std::string_view text);
// An integer a script may take unquoted: -?[0-9]{1,18}.
bool IsScriptInteger(std::string_view text);

}  // namespace engine::web
