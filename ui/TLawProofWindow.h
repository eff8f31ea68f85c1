#pragma once

#include <string>

#include "ui/TLinesWindow.h"

namespace tavrel {

// Two equivalent expressions, each brought to its сокращённая ДНФ by the
// laws: the two chains and their common form as the lines of
// `tavrel-cli --equiv=E2 --laws`, or, as a sentence, the refusal of the
// first chain not made. The texts are the fields' own, in the engine's code
// page.
QString LawProofText(const std::string& first, const std::string& second);

// "Доказать по законам": the proof or its refusal, read-only, with a copy
// button. Not modal, so the comparison can go on beside it.
class TLawProofWindow : public TLinesWindow {
    Q_OBJECT
public:
    explicit TLawProofWindow(QWidget* parent = nullptr);

    // text: the lines, each ending in a line feed.
    void SetText(const QString& text);
};

}  // namespace tavrel
