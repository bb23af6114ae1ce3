#pragma once
// UTF-8 <-> code points for the text editor, layout and fonts. Decoding never fails: a byte that does not
// start a well-formed sequence reads as one U+FFFD and decoding resumes at the next byte. Encoding writes
// U+FFFD for a surrogate or a value past U+10FFFF, so its output is always valid UTF-8.

#include <string>
#include <string_view>

namespace engine {

std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);
std::string EncodeUtf8(char32_t c);
void AppendUtf8(std::string& out, char32_t c);
// Removes the last code point (with any stray continuation bytes after it).
void PopLastCodePoint(std::string& utf8);

}  // namespace engine
