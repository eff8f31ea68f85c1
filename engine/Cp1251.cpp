/*
 * Converts between UTF-8 and Windows-1251 bytes through one 128-entry table for the upper half,
 * while bytes below 0x80 pass through unchanged in both directions. Utf8ToCp1251 is strict: it
 * stops at the first sequence that does not decode or the first character with no byte, and fills
 * a TCodecError that CodecErrorMessage turns into UTF-8 text for the user. Cp1251ToUtf8 accepts
 * every byte, and Cp1251FromUtf8 runs the strict direction and drops the error.
 */
#include "engine/Cp1251.h"

#include <array>
#include <cstdio>

#include "engine/Utf8.h"

namespace tavrel {
namespace {

// Unicode of the bytes 0x80 to 0xFF; 0 marks the one byte (0x98) that the
// code page leaves undefined.
constexpr std::array<char16_t, 128> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

// A linear scan of the table, so each non-ASCII character costs up to 128 comparisons; -1 means no
// byte carries the character.
int EncodeChar(char32_t cp) {
    if (cp < 0x80) return static_cast<int>(cp);
    for (size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] != 0 && kHigh[i] == cp) return static_cast<int>(0x80 + i);
    return -1;
}

}  // namespace

bool Utf8ToCp1251(std::string_view utf8, std::string& out, TCodecError& error) {
    std::string result;
    result.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            result += static_cast<char>(lead);
            ++i;
            continue;
        }
        char32_t cp = 0;
        const size_t len = DecodeUtf8(utf8, i, cp);
        // The reported offset is the position of the lead byte, not the position of the bad
        // continuation byte.
        if (len == 0) {
            error = {TCodecError::InvalidUtf8, i, 0};
            return false;
        }
        const int byte = EncodeChar(cp);
        if (byte < 0) {
            error = {TCodecError::Unmappable, i, cp};
            return false;
        }
        result += static_cast<char>(byte);
        i += len;
    }
    // The result is built aside, so on any failure the caller's out keeps what it held before.
    out = std::move(result);
    error = {};
    return true;
}

std::string Cp1251ToUtf8(std::string_view text) {
    std::string out;
    // A high byte becomes two or three UTF-8 bytes, so one and a half times the input size is only
    // a first guess and the string may still grow.
    out.reserve(text.size() + text.size() / 2);
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
        } else {
            const char16_t cp = kHigh[byte - 0x80];
            AppendUtf8(out, cp != 0 ? cp : 0xFFFD);
        }
    }
    return out;
}

std::string Cp1251FromUtf8(std::string_view utf8) {
    std::string out;
    TCodecError error;
    // On failure out is never assigned, so the caller gets an empty string rather than a partial
    // conversion.
    Utf8ToCp1251(utf8, out, error);
    return out;
}

std::string CodecErrorMessage(const TCodecError& error, std::string_view utf8Input) {
    char buf[64];
    if (error.kind == TCodecError::Unmappable) {
        std::string shown;
        AppendUtf8(shown, error.codePoint);
        // %04X pads to four digits but does not truncate, so U+1F600 prints with five.
        std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(error.codePoint));
        return "Выражение содержит недопустимый символ «" + TerminalText(shown) + "» (" + buf +
               ").\r\nВ выражении можно использовать только символы кодировки Windows-1251.";
    }
    // Positions are shown counting from one: a bad byte at offset 4 is reported as position 5.
    const unsigned byte =
        error.offset < utf8Input.size() ? static_cast<unsigned char>(utf8Input[error.offset]) : 0;
    std::snprintf(buf, sizeof buf, "0x%02X", byte);
    return "Текст выражения не в кодировке UTF-8: байт " + std::string(buf) + " в позиции " +
           std::to_string(error.offset + 1) + ".";
}

}  // namespace tavrel
