#pragma once

#include <QPlainTextEdit>

namespace tavrel {

// The expression field. The engine counts a line break as two characters,
// CR and LF, while Qt counts one; Text, SelStart and SetSelStart/SetSelLength
// speak the engine's count so that positions from the engine land on the
// characters it meant.
class TLogEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TLogEdit(QWidget* parent = nullptr);

    // The whole text with CR LF line breaks.
    QString Text() const;
    // Replaces the whole text; CR LF, LF and lone CR all start a new line.
    // Goes through the undo stack, so the user can take a rewrite back. The
    // same text again changes nothing, not even the caret.
    void SetText(const QString& text);

    // The caret, or the start of the selection, with nothing selected; 0-based.
    int SelStart() const;
    void SetSelStart(int pos);
    // Selects length characters from the caret and scrolls them into view.
    void SetSelLength(int length);

    // The text as Qt counts it: one '\n' for each line break.
    QString QtText() const;
    static int ToCrLfPos(const QString& qtText, int qtPos);
    // A position inside a CR LF pair maps to the start of the line break.
    static int FromCrLfPos(const QString& qtText, int crLfPos);

signals:
    // Ctrl+Return: the field's owner acts on the text; Return alone still
    // starts a new line.
    void SubmitRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Set when SetSelStart was given no position (a word the search did not
    // find): the following SetSelLength then selects nothing.
    bool NoSelStart = false;
};

}  // namespace tavrel
