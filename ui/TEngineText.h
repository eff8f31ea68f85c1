#pragma once

#include <QString>
#include <string>

#include "engine/Cp1251.h"

namespace tavrel {

// The engine's Windows-1251 text as the window shows it; every engine byte
// has a character, so nothing is lost.
inline QString FromEngine(const std::string& text) {
    return QString::fromStdString(Cp1251ToUtf8(text));
}

}  // namespace tavrel
