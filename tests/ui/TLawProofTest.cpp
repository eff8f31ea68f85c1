// "Доказать по законам" in the comparison dialog, held to the command-line
// tool: the window shows what `tavrel-cli --equiv=E2 --laws E1` prints for
// the same two expressions, or the refusal it prints.

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "FormHarness.h"
#include "RunTool.h"
#include "ui/TCompareDialog.h"
#include "ui/TLawProofWindow.h"
#include "ui/TLogEdit.h"

using tavrel::test::RunTool;
using tavrel::test::TFormHarness;

namespace {

// The tool's proof, or its refusal as the window says it: the clause after
// "tavrel-cli: " as a sentence.
QString ToolProof(const QString& first, const QString& second) {
    // The second expression goes to --equiv and the first as the positional argument; exit status
    // 0 means stdout is the proof.
    const auto run = RunTool({"--equiv=" + second.toStdString(), "--laws", first.toStdString()});
    if (run.status == 0) return QString::fromStdString(run.out);
    const std::string lead = "tavrel-cli: ";
    // Any other status, or stderr without the tool's prefix, is unexpected; after a warning an
    // empty string is returned, which the callers' checks turn into a failure.
    if (run.status != 1 || run.err.rfind(lead, 0) != 0) {
        qWarning("tavrel-cli %d: %s", run.status, run.err.c_str());
        return {};
    }
    QString sentence = QString::fromStdString(run.err.substr(lead.size()));
    sentence[0] = sentence[0].toUpper();
    // stderr ends in a newline, so a missing period is inserted just before it; for example,
    // "tavrel-cli: x y\n" becomes "X y.\n".
    if (!sentence.endsWith(QStringLiteral(".\n"))) sentence.insert(sentence.size() - 1, u'.');
    return sentence;
}

// The field is cleared, then each character is sent as event text with Key_unknown, so Cyrillic
// letters and line breaks arrive exactly as written.
void SetSecond(tavrel::TCompareDialog* d, const QString& second) {
    d->SecondEdit->selectAll();
    QTest::keyClick(d->SecondEdit, Qt::Key_Delete);
    for (const QChar ch : second)
        QTest::sendKeyEvent(QTest::Click, d->SecondEdit, Qt::Key_unknown, QString(ch),
                            Qt::NoModifier);
}

// Builds the first expression in the main form, opens the comparison through Compare1, enters the
// second and compares; returns null if no dialog opened.
tavrel::TCompareDialog* Compared(TFormHarness& h, const QString& first, const QString& second) {
    h.Build(first);
    h.Form.Compare1->trigger();
    tavrel::TCompareDialog* d = h.Form.CompareWindow;
    if (!d) return nullptr;
    SetSecond(d, second);
    QTest::mouseClick(d->CompareButton, Qt::LeftButton);
    return d;
}

// v takes the values 1, 3, 5 and 7 with no joiner before the first pair, so EightPairs(" OR ")
// gives "(*X1 AND *X2) OR (*X3 AND *X4) OR (*X5 AND *X6) OR (*X7 AND *X8)".
QString EightPairs(const char* join) {
    QString text;
    for (int v = 1; v <= 7; v += 2)
        text += QStringLiteral("%1(*X%2 AND *X%3)")
                    .arg(v > 1 ? QString::fromLatin1(join) : QString())
                    .arg(v)
                    .arg(v + 1);
    return text;
}

}  // namespace

class TLawProofTest : public QObject {
    Q_OBJECT
private slots:
    void proofIsTheToolsOutput_data();
    void proofIsTheToolsOutput();
    void offeredOnlyForAnEquivalentPair();
};

void TLawProofTest::proofIsTheToolsOutput_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("refused");
    const auto row = [](const char* name, const QString& first, const QString& second,
                        bool refused) { QTest::newRow(name) << first << second << refused; };
    row("implication", QStringLiteral("*A -> *B"), QStringLiteral("NOT *A OR *B"), false);
    row("Cyrillic names over two lines", QStringLiteral("*Дождь ->\n*Зонт"),
        QStringLiteral("NOT *Зонт -> NOT *Дождь"), false);
    // The сокращённая ДНФ keeps the prime *B AND *C that a minimal form drops.
    row("consensus", QStringLiteral("*A AND *B OR NOT *A AND *C"),
        QStringLiteral("(*A -> *B) AND (NOT *A -> *C)"), false);
    row("absorption", QStringLiteral("*A OR *A AND *B"), QStringLiteral("*A"), false);
    row("eight variables", EightPairs(" OR "),
        QStringLiteral("(*X7 AND *X8) OR (*X5 AND *X6) OR (*X3 AND *X4) OR (*X1 AND *X2)"), false);
    QString nine = QStringLiteral("*A AND *B AND *C AND *D AND *E AND *F AND *G AND *H AND *I");
    // refused marks a pair that is equivalent but that the tool will not prove; the window must
    // then show the tool's refusal sentence, which lacks "ВЫРАЖЕНИЕ2:".
    row("nine variables", nine,
        QStringLiteral("*I AND *H AND *G AND *F AND *E AND *D AND *C AND "
                       "*B AND *A"),
        true);
    row("past 1000 literals", QStringLiteral("*A <-> *B <-> *C <-> *D <-> *E <-> *F <-> *G <-> *H"),
        QStringLiteral("*H <-> *G <-> *F <-> *E <-> *D <-> *C <-> *B <-> *A"), true);
    row("second refused", QStringLiteral("*A"),
        QStringLiteral("*A OR *B AND NOT *B AND *C AND *D AND *E AND *F AND *G AND *H AND *I"),
        true);
}

void TLawProofTest::proofIsTheToolsOutput() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, refused);
    TFormHarness h;
    tavrel::TCompareDialog* d = Compared(h, first, second);
    QVERIFY(d);
    // Every row is an equivalent pair, because the prove button is expected to be enabled only
    // after this verdict.
    QVERIFY2(d->Verdict.startsWith(QStringLiteral("Выражения равносильны.")),
             qPrintable(d->Verdict));
    QVERIFY(d->ProveButton->isEnabled());
    QTest::mouseClick(d->ProveButton, Qt::LeftButton);
    tavrel::TLawProofWindow* w = d->ProofWindow;
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Доказать по законам"));

    const QString expected = ToolProof(first, second);
    QVERIFY(!expected.isEmpty());
    QCOMPARE(w->Text(), expected);
    // The text pane holds the lines without the tool's final newline, so one is added before
    // comparing.
    QCOMPARE(w->Lines->toPlainText() + u'\n', expected);
    QCOMPARE(expected.contains(QStringLiteral("ВЫРАЖЕНИЕ2:")), !refused);
    // Clearing the clipboard first ensures the text found afterwards was put there by the copy
    // button.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(w->CopyButton, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    // Even refusals are shown in the proof window and raise no message box.
    QVERIFY(h.Boxes.empty());
}

// Different expressions, a refused second expression and a table built
// since have nothing to prove; a later equivalent pair does.
void TLawProofTest::offeredOnlyForAnEquivalentPair() {
    TFormHarness h;
    tavrel::TCompareDialog* d = Compared(h, QStringLiteral("*A -> *B"), QStringLiteral("*B -> *A"));
    QVERIFY(d);
    QVERIFY(d->Verdict.startsWith(QStringLiteral("Выражения не равносильны.")));
    QVERIFY(!d->ProveButton->isEnabled());

    // Replacing the second expression with an equivalent one and comparing again enables the
    // button.
    SetSecond(d, QStringLiteral("NOT *A OR *B"));
    QTest::mouseClick(d->CompareButton, Qt::LeftButton);
    QVERIFY(d->ProveButton->isEnabled());
    // The proof is of the pair compared, not of what the field holds since.
    QTest::keyClicks(d->SecondEdit, " AND *C");
    QTest::mouseClick(d->ProveButton, Qt::LeftButton);
    QVERIFY(d->ProofWindow);
    QCOMPARE(d->ProofWindow->Text(),
             ToolProof(QStringLiteral("*A -> *B"), QStringLiteral("NOT *A OR *B")));

    // A trailing " AND" leaves the second expression incomplete; comparing gives one message box
    // and disables the proof.
    QTest::keyClicks(d->SecondEdit, " AND");
    QTest::mouseClick(d->CompareButton, Qt::LeftButton);
    QCOMPARE(h.Boxes.size(), size_t(1));
    QVERIFY(!d->ProveButton->isEnabled());

    SetSecond(d, QStringLiteral("*B OR NOT *A"));
    QTest::mouseClick(d->CompareButton, Qt::LeftButton);
    QVERIFY(d->ProveButton->isEnabled());
    // Building a new table in the main form disables proving for the pair compared earlier.
    h.Build(QStringLiteral("*A -> *B AND TRUE"));
    QVERIFY(!d->ProveButton->isEnabled());
}

QTEST_MAIN(TLawProofTest)
#include "TLawProofTest.moc"
