/*
 * An expression field that talks to the engine in CR LF positions while Qt holds one '\n' per
 * break. QtText is the normalised Qt text, and Text, ToCrLfPos and FromCrLfPos convert between the
 * two counts. SetSelStart must come before SetSelLength: it sets NoSelStart and the caret that
 * SetSelLength measures from.
 */
#include "ui/TLogEdit.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "ui/TColors.h"

namespace tavrel {

TLogEdit::TLogEdit(QWidget* parent) : QPlainTextEdit(parent) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(13);
    setFont(font);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, clInfoBk);
    pal.setColor(QPalette::Text, clWindowText);
    setPalette(pal);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab leaves the field for the grid instead of typing a tab character.
    setTabChangesFocus(true);
    viewport()->setCursor(Qt::ArrowCursor);
}

QString TLogEdit::QtText() const {
    // The raw text keeps Qt's paragraph and line separators, which are mapped to '\n' below.
    QString text = document()->toRawText();
    // toPlainText() would also turn no-break spaces into spaces, which the
    // engine must see as they are.
    for (QChar& ch : text)
        if (ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator) ch = u'\n';
    return text;
}

QString TLogEdit::Text() const {
    QString text = QtText();
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

void TLogEdit::SetText(const QString& text) {
    QString qtText = text;
    qtText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // CR LF pairs are replaced first; otherwise each pair would turn into two line breaks.
    qtText.replace(u'\r', u'\n');
    // Most expressions come back from the builder as they went in; laying
    // out a pasted megabyte again for nothing would freeze the window.
    if (qtText == QtText()) return;
    // One edit block makes the whole replacement a single undo step.
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(qtText);
    cursor.endEditBlock();
    setTextCursor(cursor);
}

void TLogEdit::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad flag is masked out, so Ctrl with either Enter key submits. Any other modifier,
    // such as Shift, does not.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        event->accept();
        emit SubmitRequested();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

int TLogEdit::ToCrLfPos(const QString& qtText, int qtPos) {
    qtPos = qBound(0, qtPos, int(qtText.size()));
    // Each '\n' before the position adds one: in "a\nb", Qt position 2 becomes 3.
    return qtPos + int(QStringView(qtText).left(qtPos).count(u'\n'));
}

int TLogEdit::FromCrLfPos(const QString& qtText, int crLfPos) {
    int counted = 0;
    int qtPos = 0;
    // Each '\n' counts as 2. In "a\nb", crLfPos 2 would land inside the pair, so it stops at 1,
    // the start of the break; crLfPos 3 gives 2.
    while (qtPos < qtText.size() && counted < crLfPos) {
        const int width = qtText[qtPos] == u'\n' ? 2 : 1;
        if (counted + width > crLfPos) break;
        counted += width;
        ++qtPos;
    }
    return qtPos;
}

int TLogEdit::SelStart() const { return ToCrLfPos(QtText(), textCursor().selectionStart()); }

void TLogEdit::SetSelStart(int pos) {
    QTextCursor cursor = textCursor();
    // A negative position puts the caret at the end and marks that there is no start.
    NoSelStart = pos < 0;
    if (NoSelStart)
        cursor.movePosition(QTextCursor::End);
    else
        cursor.setPosition(FromCrLfPos(QtText(), pos));
    setTextCursor(cursor);
}

void TLogEdit::SetSelLength(int length) {
    if (NoSelStart || length <= 0) return;
    const QString qtText = QtText();
    const int start = textCursor().selectionStart();
    // The end is counted in CR LF units from the start, then mapped back to Qt's count.
    const int end = FromCrLfPos(qtText, ToCrLfPos(qtText, start) + length);
    QTextCursor cursor = textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
}

}  // namespace tavrel
