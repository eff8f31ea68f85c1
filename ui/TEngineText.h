#pragma once

#include <QString>
#include <string>

#include "engine/Cp1251.h"
#include "engine/TruthTable.h"
#include "writers/WorkingText.h"

namespace tavrel {

// The engine's Windows-1251 text as the window shows it; every engine byte
// has a character, so nothing is lost.
inline QString FromEngine(const std::string& text) {
    return QString::fromStdString(Cp1251ToUtf8(text));
}

// A clause the tool prints after "tavrel-cli: ", as the window says it: a
// sentence with its capital and full stop; a clause that has its stop
// keeps it.
inline QString Sentence(const std::string& utf8) {
    QString sentence = QString::fromStdString(utf8);
    if (!sentence.endsWith(u'.')) sentence += u'.';
    if (!sentence.isEmpty()) sentence[0] = sentence[0].toUpper();
    return sentence;
}

// What the window says when a piece of work ran out of memory.
inline QString OutOfMemorySentence() {
    return Sentence(writers::OutOfMemory(LargestColumnBytes()));
}

}  // namespace tavrel
