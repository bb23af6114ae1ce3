/*
 * Turns outside text into checked parts and writes values back out in the escaping their
 * destination needs. ParseUrl and ParsePageMessage return nothing at the first malformed piece
 * instead of mending it, so callers must test the result. Queries and form bodies are split on
 * their separators first and decoded afterwards. The script escapers walk code points through
 * NextCodePoint and AppendUtf8, while the percent and HTML ones work byte by byte. The functions
 * share no changing state.
 */
#include "engine/web/web_text.h"

#include <algorithm>
#include <cstdint>

namespace engine::web {

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = Lower(c);
    return out;
}

bool IsAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// -1 marks a scheme without a default, the same value Url::port starts with.
int DefaultPort(std::string_view scheme) {
    if (scheme == "https") return 443;
    if (scheme == "http") return 80;
    return -1;
}

bool ValidHostChar(char c) { return IsAlpha(c) || IsDigit(c) || c == '-' || c == '.' || c == '_'; }

// -1 for a character that is not a hex digit; ParseUrl also uses this to check IPv6 hosts.
int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

const char kHex[] = "0123456789ABCDEF";

// Decodes one UTF-8 sequence at s[i]; returns the code point and advances i, or -1 (advancing one byte).
int32_t NextCodePoint(std::string_view s, size_t& i) {
    // `i` must be below s.size(), as this byte is read unchecked. The lead byte's high bits give
    // the length and its low bits start the value: E2 82 AC starts with 2 and ends as 0x20AC.
    const auto b0 = static_cast<unsigned char>(s[i]);
    int len = 0;
    int32_t cp = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
    } else {
        ++i;
        return -1;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (i + static_cast<size_t>(len) > s.size()) {
        ++i;
        return -1;
    }
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so a valid character right after a broken sequence is
            // still decoded.
            ++i;
            return -1;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // A value written in more bytes than it needs is refused: C0 AF would give 0x2F, a second
    // spelling of "/" that byte checks miss. Surrogates and values past 0x10FFFF are not
    // characters either.
    const bool overlong = (len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return -1;
    }
    i += static_cast<size_t>(len);
    return cp;
}

// Does not check its input: `cp` must be a valid, non-negative code point, which
// EscapeScriptString ensures by replacing -1 first. 0x20AC takes the three-byte branch and gives
// E2 82 AC.
void AppendUtf8(std::string& out, int32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::optional<Url> ParseUrl(std::string_view text) {
    const size_t colon = text.find("://");
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    const std::string_view scheme = text.substr(0, colon);
    if (!IsAlpha(scheme[0])) return std::nullopt;
    for (char c : scheme)
        if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
    // Refused, not repaired: browsers drop some control characters and read a backslash as "/" in
    // web addresses, so they could reach another host than the one checked here.
    for (char c : text)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F || c == '\\') return std::nullopt;

    Url url;
    url.scheme = Lowered(scheme);
    std::string_view rest = text.substr(colon + 3);
    const size_t authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    rest = authorityEnd == std::string_view::npos ? std::string_view{} : rest.substr(authorityEnd);
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);

    std::string_view portText;
    // Brackets keep the colons of an IPv6 address apart from the port's: "[::1]:8080" gives host
    // "::1" and port 8080. After the closing bracket only a port may follow.
    if (!authority.empty() && authority.front() == '[') {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        url.host = Lowered(authority.substr(1, close - 1));
        for (char c : url.host)
            if (HexValue(c) < 0 && c != ':' && c != '.') return std::nullopt;
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return std::nullopt;
            portText = after.substr(1);
        }
    } else {
        // Splits at the first colon; a second one lands in the port text and fails the digit
        // check.
        const size_t portColon = authority.find(':');
        url.host = Lowered(authority.substr(0, portColon));
        if (portColon != std::string_view::npos) portText = authority.substr(portColon + 1);
        for (char c : url.host)
            if (!ValidHostChar(c)) return std::nullopt;
    }
    const bool web = url.scheme == "http" || url.scheme == "https";
    // Other schemes may have an empty host, so callers must not count on one being there.
    if (web && url.host.empty()) return std::nullopt;
    if (!portText.empty()) {
        // Five digits at most keep the sum below from overflowing an int; 99999 gets this far and
        // fails the range check.
        if (portText.size() > 5) return std::nullopt;
        int port = 0;
        for (char c : portText) {
            if (!IsDigit(c)) return std::nullopt;
            port = port * 10 + (c - '0');
        }
        if (port <= 0 || port > 65535) return std::nullopt;
        url.port = port;
    } else {
        url.port = DefaultPort(url.scheme);
    }

    // The fragment is cut before the query, since a "?" after "#" belongs to the fragment:
    // "/a#b?c" has fragment "b?c" and no query.
    const size_t hash = rest.find('#');
    if (hash != std::string_view::npos) {
        url.fragment = std::string(rest.substr(hash + 1));
        rest = rest.substr(0, hash);
    }
    const size_t question = rest.find('?');
    if (question != std::string_view::npos) {
        url.query = std::string(rest.substr(question + 1));
        rest = rest.substr(0, question);
    }
    url.path = std::string(rest);
    if (url.path.empty() && web) url.path = "/";
    return url;
}

std::string OriginOf(const Url& url) {
    std::string out = url.scheme + "://";
    // A colon in the host can only come from an IPv6 address, whose brackets ParseUrl removed.
    out += url.host.find(':') != std::string::npos ? "[" + url.host + "]" : url.host;
    if (url.port > 0 && url.port != DefaultPort(url.scheme)) out += ":" + std::to_string(url.port);
    return out;
}

bool IsLoopbackHost(std::string_view host) {
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

std::string PercentEncode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (IsAlpha(c) || IsDigit(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            // Made unsigned first, as a byte above 0x7F could be negative as char and index
            // outside the table. 0xE9 becomes "%E9".
            const auto b = static_cast<unsigned char>(c);
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 0x0F];
        }
    }
    return out;
}

std::string PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Both digits must be inside the text, so a trailing "%" or "%4" is copied as it stands.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int hi = HexValue(text[i + 1]);
            const int lo = HexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                // With the loop's own step this passes the whole escape, and the result is not
                // decoded again: "%2541" gives "%41".
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> ParseFormBody(std::string_view body) {
    const auto decode = [](std::string_view part) {
        std::string text(part);
        // Done before the percent decoding, so that an encoded plus, "%2B", stays a plus.
        std::replace(text.begin(), text.end(), '+', ' ');
        return PercentDecode(text);
    };
    std::vector<std::pair<std::string, std::string>> fields;
    size_t start = 0;
    // The last part ends at body.size(), which puts `start` one past it and stops the loop. An
    // empty body takes one round and adds nothing.
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string_view::npos) end = body.size();
        const std::string_view part = body.substr(start, end - start);
        if (!part.empty()) {
            // Only the first "=" splits, so "a=b=c" is name "a" with value "b=c".
            const size_t eq = part.find('=');
            if (eq == std::string_view::npos)
                fields.emplace_back(decode(part), std::string());
            else
                fields.emplace_back(decode(part.substr(0, eq)), decode(part.substr(eq + 1)));
        }
        start = end + 1;
    }
    return fields;
}

std::string EscapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // One pass over the input, so the "&" of a reference just written is not escaped again.
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string PostFormDocument(std::string_view url, std::string_view formBody) {
    std::string page =
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>"
        "<form method=\"post\" accept-charset=\"utf-8\" enctype=\"application/x-www-form-urlencoded\" action=\"";
    page += EscapeHtml(url);
    page += "\">";
    // Fields are decoded because the browser encodes them again on submit; left encoded, "%20"
    // would arrive as "%2520". The HTML escaping keeps a quote in a value from ending its
    // attribute.
    for (const auto& [name, value] : ParseFormBody(formBody)) {
        page += "<input type=\"hidden\" name=\"" + EscapeHtml(name) + "\" value=\"" + EscapeHtml(value) + "\">";
    }
    page += "</form><script>document.forms[0].submit();</script></body></html>";
    return page;
}

// A missing argument and one with an empty value look the same; search `args` to tell them apart.
std::string PageMessage::Arg(std::string_view name) const {
    for (const auto& [n, v] : args)
        if (n == name) return v;
    return {};
}

std::optional<PageMessage> ParsePageMessage(std::string_view raw) {
    if (raw.size() < kMessageScheme.size()) return std::nullopt;
    // The scheme matches in any letter case, while the path keeps the case it was sent in.
    if (Lowered(raw.substr(0, kMessageScheme.size())) != kMessageScheme) return std::nullopt;
    std::string_view rest = raw.substr(kMessageScheme.size());
    const size_t question = rest.find('?');
    std::string_view path = rest.substr(0, question);
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    if (path.empty()) return std::nullopt;
    for (char c : path)
        if (!IsAlpha(c) && !IsDigit(c) && c != '_') return std::nullopt;

    PageMessage msg;
    msg.path = std::string(path);
    msg.raw = std::string(raw);
    if (question != std::string_view::npos) {
        std::string_view query = rest.substr(question + 1);
        if (const size_t hash = query.find('#'); hash != std::string_view::npos) query = query.substr(0, hash);
        while (!query.empty()) {
            const size_t amp = query.find('&');
            // Split before decoding, so a "%26" inside a value stays part of it. Here "+" stays a
            // plus, unlike in ParseFormBody.
            const std::string_view piece = query.substr(0, amp);
            if (!piece.empty()) {
                const size_t eq = piece.find('=');
                if (eq == std::string_view::npos)
                    msg.args.emplace_back(PercentDecode(piece), std::string{});
                else
                    msg.args.emplace_back(PercentDecode(piece.substr(0, eq)), PercentDecode(piece.substr(eq + 1)));
            }
            if (amp == std::string_view::npos) break;
            query = query.substr(amp + 1);
        }
    }
    return msg;
}

std::string EscapeScriptString(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        int32_t cp = NextCodePoint(text, i);
        // Each undecodable byte becomes its own U+FFFD.
        if (cp < 0) cp = 0xFFFD;
        switch (cp) {
            case '\\': out += "\\\\"; continue;
            case '\'': out += "\\'"; continue;
            case '"': out += "\\x22"; continue;
            // Escaping "<" keeps a "</script>" in the text from ending an inline script.
            case '<': out += "\\x3C"; continue;
            case '>': out += "\\x3E"; continue;
            case '&': out += "\\x26"; continue;
            case '\r': out += "\\r"; continue;
            case '\n': out += "\\n"; continue;
            default: break;
        }
        // Two digits are enough below 0x80, and \x takes exactly two, so following text cannot
        // join the escape: a tab before "1" gives \x091.
        if (cp < 0x20 || cp == 0x7F) {
            out += "\\x";
            out += kHex[cp >> 4];
            out += kHex[cp & 0x0F];
        } else if (cp == 0x2028 || cp == 0x2029 || (cp >= 0x80 && cp < 0xA0)) {
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(cp >> shift) & 0x0F];
        } else {
            AppendUtf8(out, cp);
        }
    }
    return out;
}

std::string ScriptString(std::string_view text) { return "'" + EscapeScriptString(text) + "'"; }

bool IsScriptInteger(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    // Measured after the sign is gone, so "-" alone fails. Eighteen digits always fit a signed
    // 64-bit integer.
    if (text.empty() || text.size() > 18) return false;
    for (char c : text)
        if (!IsDigit(c)) return false;
    return true;
}

}  // namespace engine::web
