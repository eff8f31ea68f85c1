/*
 * Reads and writes single UTF-8 characters under strict rules, and turns user text into a form a
 * terminal shows without being driven by it. TerminalText walks the input with DecodeUtf8 and
 * keeps each valid character unless it is a control character or an invisible or direction-turning
 * mark. An invalid byte is handled alone, one byte at a time.
 */
#include "engine/Utf8.h"

#include <cstdio>

namespace tavrel {

size_t DecodeUtf8(std::string_view s, size_t at, char32_t& cp) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    // Reading s[at] requires at < s.size().
    const unsigned char lead = b(at);
    size_t len;
    char32_t min;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        len = 2, min = 0x80, cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        len = 3, min = 0x800, cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        len = 4, min = 0x10000, cp = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before any continuation byte is read.
    if (s.size() - at < len) return 0;
    for (size_t k = 1; k < len; ++k) {
        if (!IsUtf8Continuation(s[at + k])) return 0;
        cp = (cp << 6) | (b(at + k) & 0x3F);
    }
    // The bytes E2 88 A7 give 0x2227, which is at least 0x800 and is kept. The bytes E0 80 80 give
    // 0, which is below min, so that overlong form is refused.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

void AppendUtf8(std::string& out, char32_t cp) {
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

namespace {

bool HiddenOrTurning(char32_t cp) {
    return (cp >= 0x80 && cp <= 0x9F) || cp == 0x061C || (cp >= 0x200B && cp <= 0x200F) ||
           (cp >= 0x202A && cp <= 0x202E) || cp == 0x2060 || (cp >= 0x2066 && cp <= 0x2069) ||
           cp == 0xFEFF;
}

}  // namespace

std::string TerminalText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    char buf[16];
    for (size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        char32_t cp = 0;
        const size_t size = DecodeUtf8(utf8, i, cp);
        // On an invalid byte, the loop steps one byte forward, so the next byte is tried as a
        // fresh start.
        if (size == 0) {
            if (byte >= 0x80 && byte <= 0x9F) {
                std::snprintf(buf, sizeof buf, "\\x%02x", byte);
                out += buf;
            } else {
                out += utf8[i];
            }
            ++i;
            continue;
        }
        // Tab, line break and the other C0 controls are escaped here too.
        if (cp < 0x20 || cp == 0x7F) {
            std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned>(cp));
            out += buf;
        } else if (HiddenOrTurning(cp)) {
            std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
            out += buf;
        } else {
            out.append(utf8.substr(i, size));
        }
        i += size;
    }
    return out;
}

}  // namespace tavrel
