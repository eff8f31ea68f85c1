#pragma once

// UTF-8 as the program meets it at its edges: one character read or
// written, where a character ends, and how many columns a text takes.

#include <cstddef>
#include <string>
#include <string_view>

namespace tavrel {

// The length of the character at `at`, or 0 when the bytes there are not
// strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
size_t DecodeUtf8(std::string_view s, size_t at, char32_t& cp);

// `cp` must be a code point that DecodeUtf8 would give back.
void AppendUtf8(std::string& out, char32_t cp);

inline bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Past the character that starts at `at`, its continuation bytes and all,
// so that a message quotes the character whole.
inline size_t Utf8CharEnd(std::string_view s, size_t at) {
    size_t end = at + 1;
    while (end < s.size() && IsUtf8Continuation(s[end])) ++end;
    return end;
}

// The characters of valid UTF-8 text, as a terminal lines them up: every
// byte but a continuation byte starts one.
inline size_t Utf8Columns(std::string_view utf8) {
    size_t n = 0;
    for (char c : utf8) n += !IsUtf8Continuation(c);
    return n;
}

// User text made safe for a terminal: a control character (C0, DEL, C1), a
// mark that turns the direction of the line (U+200E, U+200F, U+061C,
// U+202A to U+202E, U+2066 to U+2069) and a character of no width (U+200B
// to U+200D, U+2060, U+FEFF) would act on the terminal or hide from the
// reader, so each is shown: "\x1b" below 0x80 and "U+202E" above. A tab or
// line break is shown too, as text holds none of the layout. A byte that is
// not UTF-8 stays as it was unless an 8-bit terminal reads it as a C1
// control (0x80 to 0x9F), which is shown as "\x9b".
std::string TerminalText(std::string_view utf8);

}  // namespace tavrel
