// "Вставить из учебника": what the dialog reads from book notation, what it
// refuses, and how the text goes into the expression field.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "FormHarness.h"
#include "ui/TTextbookDialog.h"

using tavrel::test::TFormHarness;

class TTextbookDialogTest : public QObject {
    Q_OBJECT
private slots:
    void readsAsTyped_data();
    void readsAsTyped();
    void insertsAsTyping();
    void opensFromTheKeyboard();
};

namespace {

tavrel::TTextbookDialog* Open(TFormHarness& h) {
    h.Form.FromTextbook1->trigger();
    return h.Form.TextbookWindow;
}

void TypeInto(QLineEdit* edit, const QString& text) {
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

}  // namespace

void TTextbookDialogTest::readsAsTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");    // the language's text; empty for a refusal
    QTest::addColumn<QString>("reason");  // a piece of the refusal
    QTest::newRow("negation, conjunction") << "¬A ∧ B"
                                           << "NOT *A AND *B"
                                           << "";
    QTest::newRow("implication binds looser") << "x → y ∨ z"
                                              << "*X -> *Y OR *Z"
                                              << "";
    QTest::newRow("xor expanded") << "A ⊕ B"
                                  << "NOT (*A <-> *B)"
                                  << "";
    QTest::newRow("prime") << "x' ∨ y"
                           << "NOT *X OR *Y"
                           << "";
    QTest::newRow("subscripts") << "x₁ ↔ x₂"
                                << "*X1 <-> *X2"
                                << "";
    QTest::newRow("letters side by side") << "ab ∨ c"
                                          << "*A AND *B OR *C"
                                          << "";
    // Latin x and Cyrillic х: two variables, and a hint says so.
    QTest::newRow("look-alike names") << "x ∧ х"
                                      << "*X AND *Х"
                                      << "Подсказка: имена «x» и «х» различаются только "
                                         "латинской и русской буквой";
    QTest::newRow("no operand") << "A ∧"
                                << ""
                                << "После «∧» нет операнда";
    QTest::newRow("open bracket") << "(A ∨ B"
                                  << ""
                                  << "Скобка «(» не закрыта";
    QTest::newRow("product beside xor") << "AB ⊕ C"
                                        << "NOT (*A AND *B <-> *C)"
                                        << "";
    QTest::newRow("xor beside or") << "A ⊕ B ∨ C"
                                   << ""
                                   << "поставьте скобки";
    QTest::newRow("nothing typed") << ""
                                   << ""
                                   << "";
}

// Each key reads the text again: the result is there before "Вставить", and
// a refusal, in red, leaves nothing to insert.
void TTextbookDialogTest::readsAsTyped() {
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QString, reason);
    TFormHarness h;
    tavrel::TTextbookDialog* d = Open(h);
    QVERIFY(d && d->isVisible());
    QCOMPARE(d->windowTitle(), QStringLiteral("Вставить из учебника"));
    TypeInto(d->TextbookEdit, typed);
    QCOMPARE(d->Text(), text);
    QCOMPARE(d->InsertButton->isEnabled(), !text.isEmpty());
    if (!text.isEmpty() && reason.isEmpty()) QCOMPARE(d->ResultLabel->text(), text);
    if (!reason.isEmpty()) {
        QVERIFY2(d->ResultLabel->text().contains(reason), qPrintable(d->ResultLabel->text()));
        // A hint is no refusal.
        QCOMPARE(d->ResultLabel->palette().color(QPalette::WindowText) == QColor(Qt::red),
                 text.isEmpty());
    }
    if (typed.isEmpty()) QVERIFY(d->ResultLabel->text().isEmpty());
    // A refusal inserts nothing, even by Enter.
    QTest::keyClick(d->TextbookEdit, Qt::Key_Return);
    QCOMPARE(h.Form.LogEdit->Text(), text);
}

// The text replaces the selection at the caret, one step that Ctrl+Z takes
// back, and the field keeps the focus for typing on.
void TTextbookDialogTest::insertsAsTyping() {
    TFormHarness h;
    h.Type(QStringLiteral("*Q OR *R"));
    // Select "*R".
    QTextCursor cursor = h.Form.LogEdit->textCursor();
    cursor.setPosition(6);
    cursor.setPosition(8, QTextCursor::KeepAnchor);
    h.Form.LogEdit->setTextCursor(cursor);
    tavrel::TTextbookDialog* d = Open(h);
    TypeInto(d->TextbookEdit, QStringLiteral("(¬a ∨ b)"));
    QTest::mouseClick(d->InsertButton, Qt::LeftButton);
    QCOMPARE(h.Form.LogEdit->Text(), QStringLiteral("*Q OR (NOT *A OR *B)"));
    QCOMPARE(h.Form.LogEdit->textCursor().position(), 20);
    QTRY_VERIFY(!h.Form.TextbookWindow);
    h.Form.LogEdit->undo();
    QCOMPARE(h.Form.LogEdit->Text(), QStringLiteral("*Q OR *R"));
    // Cancelled, it leaves the field alone.
    d = Open(h);
    TypeInto(d->TextbookEdit, QStringLiteral("a ∧ b"));
    QTest::keyClick(d, Qt::Key_Escape);
    QCOMPARE(h.Form.LogEdit->Text(), QStringLiteral("*Q OR *R"));
}

// Ctrl+Shift+V from the field opens it, though the field has a paste of its own.
void TTextbookDialogTest::opensFromTheKeyboard() {
    TFormHarness h;
    h.Form.LogEdit->setFocus();
    QTest::keyClick(h.Form.LogEdit, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(h.Form.TextbookWindow && h.Form.TextbookWindow->isVisible());
    QCOMPARE(h.Form.FromTextbook1->text(), QStringLiteral("Вставить из учебника..."));
}

QTEST_MAIN(TTextbookDialogTest)
#include "TTextbookDialogTest.moc"
