#pragma once

#include <QDialog>
#include <string>

class QPlainTextEdit;
class QPushButton;

namespace tavrel {

// Two equivalent expressions, each brought to its сокращённая ДНФ by the
// laws: the two chains and their common form as the lines of
// `tavrel-cli --equiv=E2 --laws`, or, as a sentence, the refusal of the
// first chain not made. The texts are the fields' own, in the engine's code
// page.
QString LawProofText(const std::string& first, const std::string& second);

// "Доказать по законам": the proof or its refusal, read-only, with a copy
// button. Not modal, so the comparison can go on beside it.
class TLawProofWindow : public QDialog {
    Q_OBJECT
public:
    explicit TLawProofWindow(QWidget* parent = nullptr);

    // text: the lines, each ending in a line feed.
    void SetText(const QString& text);
    // What "Копировать" puts on the clipboard: the lines as given.
    const QString& Text() const { return LinesText; }

    QPlainTextEdit* Lines;
    QPushButton* CopyButton;

private:
    QString LinesText;
};

}  // namespace tavrel
