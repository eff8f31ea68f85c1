#pragma once

// The one codec between the engine's Windows-1251 bytes and the UTF-8 of the
// outside world. It never replaces a character: what it cannot carry it
// refuses, and says which character it was.

#include <cstddef>
#include <string>
#include <string_view>

// Utf8Columns came with the codec; its callers still find it here.
#include "engine/Utf8.h"

namespace tavrel {

struct TCodecError {
    enum Kind { None, InvalidUtf8, Unmappable };
    Kind kind = None;
    size_t offset = 0;       // byte offset of the offending sequence in the input
    char32_t codePoint = 0;  // the character, when it was valid UTF-8
};

bool Utf8ToCp1251(std::string_view utf8, std::string& out, TCodecError& error);
std::string Cp1251ToUtf8(std::string_view text);

// For text known to be representable, such as the program's own messages.
std::string Cp1251FromUtf8(std::string_view utf8);

// The refusal for an input the codec could not take, in UTF-8: a character
// outside Windows-1251 cannot be named in Windows-1251.
std::string CodecErrorMessage(const TCodecError& error, std::string_view utf8Input);

}  // namespace tavrel
