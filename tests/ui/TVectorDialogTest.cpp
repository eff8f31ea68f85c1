// "Функция по вектору": the function it opens is the one the command-line
// tool reads from the same vector or row lists, and a text the tool refuses
// is refused in the dialog with the tool's sentence, naming the place.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "FormHarness.h"
#include "RunTool.h"
#include "analysis/FunctionInput.h"
#include "ui/TKarnaughForms.h"
#include "ui/TKarnaughView.h"
#include "ui/TPropertiesDialog.h"
#include "ui/TVectorDialog.h"

using tavrel::test::RunTool;
using tavrel::test::TFormHarness;

namespace {

// Sends Ctrl+Shift+F to the expression field rather than triggering an action, so the shortcut
// itself is tested; returns null if the form made no window or it never became exposed.
tavrel::TVectorDialog* OpenDialog(TFormHarness& h) {
    QTest::keyClick(h.Form.LogEdit, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    tavrel::TVectorDialog* dialog = h.Form.VectorWindow;
    if (dialog && !QTest::qWaitForWindowExposed(dialog)) return nullptr;
    return dialog;
}

// Clearing first keeps earlier text from mixing in, and keyClicks types key by key so the dialog
// sees the text as a user types it.
void Fill(QLineEdit* edit, const QString& text) {
    edit->clear();
    QTest::keyClicks(edit, text);
}

// The tool's arguments for what the dialog was given.
std::vector<std::string> ToolArgs(const QString& vector, const QString& ones, const QString& free,
                                  const QString& names) {
    // Null and empty differ for the ones list: a null ones (vector mode) adds no --minterms, but
    // an empty non-null one, as in "numbers, no ones", still passes an empty --minterms so the
    // tool reads row numbers.
    std::vector<std::string> args;
    if (!vector.isEmpty()) args.push_back("--vector=" + vector.toStdString());
    if (!ones.isNull()) args.push_back("--minterms=" + ones.toStdString());
    if (!free.isEmpty()) args.push_back("--dont-care=" + free.toStdString());
    if (!names.isEmpty()) args.push_back("--vars=" + names.toStdString());
    return args;
}

}  // namespace

class TVectorDialogTest : public QObject {
    Q_OBJECT
private slots:
    void opensTheToolsFunction_data();
    void opensTheToolsFunction();
    void refusesAsTheTool_data();
    void refusesAsTheTool();
};

void TVectorDialogTest::opensTheToolsFunction_data() {
    QTest::addColumn<QString>("vector");  // null: given by row numbers
    QTest::addColumn<QString>("ones");
    QTest::addColumn<QString>("free");
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("values");  // the column F, written out by hand

    // Spaces inside the vector only group digits: "0110 1001" is the column 01101001, eight rows
    // for three variables.
    QTest::newRow("defined, 3 variables") << "0110 1001" << QString() << ""
                                          << ""
                                          << "01101001";
    // Spaces and underscores both separate groups, and each "-" stays a free row in place.
    QTest::newRow("free rows, grouped") << "1-0_1 -0 1-" << QString() << ""
                                        << ""
                                        << "1-01-01-";
    QTest::newRow("free rows, own names") << "0-1-" << QString() << ""
                                          << "a, *Б"
                                          << "0-1-";
    // The highest number, 7, needs three variables, so eight rows: 0 and 5 are "-", 1, 2 and 7 are
    // "1", the rest "0", giving -1100-01.
    QTest::newRow("numbers with free rows") << QString() << "1, 2, 7"
                                            << "0, 5"
                                            << ""
                                            << "-1100-01";
    // Four names make sixteen rows though row 3 alone would need only two variables.
    QTest::newRow("numbers, 4 variables named") << QString() << "3"
                                                << ""
                                                << "p,q,r,s"
                                                << "0001000000000000";
    QTest::newRow("numbers, no ones") << QString() << ""
                                      << "3"
                                      << ""
                                      << "000-";
    QTest::newRow("five variables, all free but one")
        << "1-------------------------------" << QString() << ""
        << ""
        << "1-------------------------------";
}

void TVectorDialogTest::opensTheToolsFunction() {
    QFETCH(QString, vector);
    QFETCH(QString, ones);
    QFETCH(QString, free);
    QFETCH(QString, names);
    QFETCH(QString, values);

    TFormHarness h;
    h.Build(QStringLiteral("*A OR *B"));
    const auto tableBefore = h.Form.Grid1->Table();
    tavrel::TVectorDialog* d = OpenDialog(h);
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QStringLiteral("Функция по вектору"));
    if (vector.isNull()) {
        // Clicks four pixels from the radio button's left edge, at mid-height, so the click lands
        // on the button as a user's would.
        QTest::mouseClick(d->ByNumbers, Qt::LeftButton, {}, QPoint(4, d->ByNumbers->height() / 2));
        Fill(d->OnesInput, ones);
        Fill(d->FreeInput, free);
    } else {
        Fill(d->VectorInput, vector);
    }
    // Cyrillic cannot go through keyClicks.
    d->NamesInput->setText(names);
    QTest::mouseClick(d->OpenButton, Qt::LeftButton);
    // A hidden error label is how acceptance shows; the function then opens in the properties
    // window.
    QVERIFY(d->Error->isHidden());
    tavrel::TPropertiesDialog* p = h.Form.PropertiesWindow;
    QVERIFY(p);
    // Opening a function from a vector leaves the main grid's table as it was.
    QCOMPARE(h.Form.Grid1->Table(), tableBefore);

    // The solution is the tool's, byte for byte, with its default sections.
    const auto args = ToolArgs(vector, ones, free, names);
    std::vector<std::string> solve = args;
    // The solve flags go before the data options, giving the tool's Markdown with its default
    // sections.
    solve.insert(solve.begin(), {"--solve", "--format=markdown"});
    const auto run = RunTool(solve);
    QCOMPARE(run.status, 0);
    QVERIFY(p->SolutionSource());
    QCOMPARE(tavrel::SolutionBytes(*p->Solution(), tavrel::writers::TDocumentFormat::Markdown)
                 .toStdString(),
             run.out);

    // The map shows the vector as written out by hand, "-" included.
    QVERIFY(p->Map);
    // Only as many rows as the expected column has are checked, one character per row, "-"
    // compared like a digit.
    for (int r = 0; r < values.size(); ++r) QCOMPARE(p->Map->ValueAt(uint32_t(r)), values[r]);
}

void TVectorDialogTest::refusesAsTheTool_data() {
    QTest::addColumn<QString>("vector");  // null: given by row numbers
    QTest::addColumn<QString>("ones");
    QTest::addColumn<QString>("free");
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("field");  // where the caret goes
    QTest::addColumn<int>("selected");   // the character selected, or -1 for the whole field
    // When true, the dialog's sentence must equal the tool's first stderr line turned into a
    // sentence; the other rows are refusals only the dialog states in these words.
    QTest::addColumn<bool>("asTool");    // the tool prints the same clause

    // Places count from 1 and the space counts: in "01 21" the "2" is place 4, and index 3 is the
    // character to select.
    QTest::newRow("a 2 in the vector")
        << "01 21" << QString() << ""
        << ""
        << "В векторе значений допустимы только цифры 0 и 1 и «-» для свободной строки, а на "
           "месте 4 стоит «2»."
        << "VectorInput" << 3 << true;
    // A space leading the vector is refused, though spaces between groups are accepted.
    QTest::newRow("a leading space") << " 0110" << QString() << ""
                                     << ""
                                     << "В векторе значений допустимы только цифры 0 и 1 и «-» "
                                        "для свободной строки, а на месте 1 стоит « »."
                                     << "VectorInput" << 0 << true;
    QTest::newRow("length not a power of two")
        << "011" << QString() << ""
        << ""
        << "Длина вектора значений (3) должна быть степенью двойки: 1, 2, 4, 8, 16…."
        << "VectorInput" << -1 << true;
    // Three names against a vector of length 4, which means two variables, are refused and the
    // whole names field is selected.
    QTest::newRow("names do not fit")
        << "0110" << QString() << ""
        << "a,b,c"
        << "В списке имён 3 имён, а вектор длины 4 задаёт функцию 2 переменных."
        << "NamesInput" << -1 << false;
    QTest::newRow("not a name") << "0110" << QString() << ""
                                << "a,1b"
                                << "В списке имён «1b» — не имя переменной."
                                << "NamesInput" << -1 << false;
    QTest::newRow("row both 1 and free")
        << QString() << "1,3"
        << "3"
        << ""
        << "Номер 3 есть и в списке наборов с F = 1, и в списке наборов с «-»."
        << "FreeInput" << -1 << false;
    QTest::newRow("not a number") << QString() << "1, x"
                                  << ""
                                  << ""
                                  << "В списке наборов с F = 1 «x» — не номер набора: номера — "
                                     "целые числа от 0, через запятую."
                                  << "OnesInput" << -1 << false;
    // With two names the last row is 3, so a free row numbered 4 is past the end.
    QTest::newRow("free row past the names")
        << QString() << "1"
        << "4"
        << "a,b"
        << "В списке наборов с «-» номер 4 больше 3, номера последнего набора для 2 переменных."
        << "FreeInput" << -1 << false;
}

void TVectorDialogTest::refusesAsTheTool() {
    QFETCH(QString, vector);
    QFETCH(QString, ones);
    QFETCH(QString, free);
    QFETCH(QString, names);
    QFETCH(QString, error);
    QFETCH(QString, field);
    QFETCH(int, selected);
    QFETCH(bool, asTool);

    TFormHarness h;
    tavrel::TVectorDialog* d = OpenDialog(h);
    QVERIFY(d);
    if (vector.isNull()) {
        // Here the mode is set directly; how the radio button is reached is not what this test
        // checks.
        d->ByNumbers->setChecked(true);
        Fill(d->OnesInput, ones);
        Fill(d->FreeInput, free);
    } else {
        Fill(d->VectorInput, vector);
    }
    Fill(d->NamesInput, names);
    // Return goes to the dialog, so a refusal must keep it open and open no properties window.
    QTest::keyClick(d, Qt::Key_Return);
    QVERIFY(d->isVisible());
    QVERIFY(!h.Form.PropertiesWindow);
    QVERIFY(!d->Error->isHidden());
    QCOMPARE(d->Error->text(), error);
    // The field column holds the line edit's object name; the refusal must put the focus there.
    auto* edit = d->findChild<QLineEdit*>(field);
    QCOMPARE(QApplication::focusWidget(), edit);
    // A place in the text selects exactly one character at that index; otherwise the whole field
    // is selected.
    if (selected >= 0) {
        QCOMPARE(edit->selectionStart(), selected);
        QCOMPARE(edit->selectedText().size(), 1);
    } else {
        QCOMPARE(edit->selectedText(), edit->text());
    }
    if (asTool) {
        const auto run = RunTool(ToolArgs(vector, ones, free, names));
        // The tool refuses with exit status 2.
        QCOMPARE(run.status, 2);
        const std::string clause = run.err.substr(0, run.err.find('\n'));
        QVERIFY(clause.starts_with("tavrel-cli: "));
        // Drops the 12-character "tavrel-cli: " prefix, then the first letter is raised and a
        // period added, so "длина…" becomes "Длина….".
        QString expected = QString::fromStdString(clause.substr(12)) + u'.';
        expected[0] = expected[0].toUpper();
        QCOMPARE(d->Error->text(), expected);
    }
}

// Runs every private slot, each data-driven one once per row of its _data function.
QTEST_MAIN(TVectorDialogTest)
#include "TVectorDialogTest.moc"
