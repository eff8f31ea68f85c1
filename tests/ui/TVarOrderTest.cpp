// "Порядок переменных...": the table rebuilt with its variable columns in the
// order chosen, held to `tavrel-cli --vars`, and how long the order holds.

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "FormHarness.h"
#include "RunTool.h"
#include "ui/TCompareDialog.h"
#include "ui/TGoToRowDialog.h"
#include "ui/TPropertiesDialog.h"
#include "ui/TVarOrderDialog.h"
#include "ui/TWorkedRowWindow.h"

using tavrel::test::RunTool;
using tavrel::test::TFormHarness;

namespace {

tavrel::TVarOrderDialog* OpenDialog(tavrel::TForm1& f) {
    if (!f.VarOrder1->isEnabled()) return nullptr;
    f.VarOrder1->trigger();
    // Its keys work once it is the active window.
    if (!f.VarOrderWindow || !QTest::qWaitForWindowActive(f.VarOrderWindow)) return nullptr;
    return f.VarOrderWindow;
}

// Puts the list in `order` as a user does: a name not listed is typed in as
// a dummy, then each name is raised to its place with "Вверх".
void Arrange(tavrel::TVarOrderDialog* d, const QStringList& order) {
    for (const QString& name : order) {
        if (!d->Columns().contains(name)) {
            d->DummyEdit->setText(name);
            QTest::mouseClick(d->AddButton, Qt::LeftButton);
        }
    }
    for (int place = 0; place < order.size(); ++place) {
        d->List->setCurrentRow(int(d->Columns().indexOf(order[place])));
        while (d->List->currentRow() > place) QTest::mouseClick(d->UpButton, Qt::LeftButton);
    }
}

QString CopiedText(tavrel::TForm1& f) {
    QGuiApplication::clipboard()->clear();
    f.CopyTable1->trigger();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data ? data->text() : QString();
}

QString Tool(std::vector<std::string> args, const QString& expression) {
    args.push_back("--");
    args.push_back(expression.toStdString());
    const auto run = RunTool(args);
    if (run.status != 0) qWarning("tavrel-cli: %s", run.err.c_str());
    return QString::fromStdString(run.out);
}

}  // namespace

class TVarOrderTest : public QObject {
    Q_OBJECT
private slots:
    void tableIsTheToolsInThatOrder_data();
    void tableIsTheToolsInThatOrder();
    void orderHoldsWhileTheVariablesStay_data();
    void orderHoldsWhileTheVariablesStay();
    void dummyNamesAreChecked_data();
    void dummyNamesAreChecked();
    void comparisonNamesRowsInThatOrder();
    void keysAndAlphabet();
};

// What the grid copies, with or without the parts' columns, a worked row and
// the properties' solution are what the tool writes given the same list of
// columns; going to a row reads the digits in the columns' order.
void TVarOrderTest::tableIsTheToolsInThatOrder_data() {
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<bool>("parts");
    QTest::addColumn<int>("row");
    QTest::newRow("reversed") << "*A AND (*B OR NOT *C)" << QStringList{"*C", "*B", "*A"} << false
                              << 3;
    QTest::newRow("rotated, parts")
        << "*A OR NOT *B AND *C -> *D" << QStringList{"*D", "*A", "*C", "*B"} << true << 6;
    QTest::newRow("dummy between") << "*A -> *B" << QStringList{"*B", "*Z", "*A"} << true << 3;
    QTest::newRow("dummies first and last, Cyrillic")
        << "*Х <-> NOT *Y" << QStringList{"*W", "*Y", "*Х", "*Я"} << false << 5;
}

void TVarOrderTest::tableIsTheToolsInThatOrder() {
    QFETCH(QString, expression);
    QFETCH(QStringList, order);
    QFETCH(bool, parts);
    QFETCH(int, row);
    TFormHarness h;
    tavrel::TForm1& f = h.Form;
    h.Build(expression);
    tavrel::TVarOrderDialog* d = OpenDialog(f);
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QStringLiteral("Порядок переменных"));
    Arrange(d, order);
    QCOMPARE(d->Columns(), order);
    QTest::mouseClick(d->OkButton, Qt::LeftButton);
    QVERIFY(h.Boxes.empty());
    if (parts) f.PartColumns1->setChecked(true);

    const std::string vars = "--vars=" + order.join(u',').toStdString();
    std::vector<std::string> args{"--format=tsv", vars};
    if (parts) args.push_back("--steps");
    QCOMPARE(CopiedText(f), Tool(args, expression));

    f.ShowWorkedRow(row);
    QVERIFY(f.WorkedRowWindow);
    QCOMPARE(f.WorkedRowWindow->Text(),
             Tool({"--explain=" + std::to_string(row), vars}, expression));

    QVERIFY(h.OpenProperties() && f.PropertiesWindow->Solution());
    QCOMPARE(f.PropertiesWindow->Solution()->Html,
             Tool({"--solve", "--format=html", vars}, expression));
    f.PropertiesWindow->close();

    // The first column's digit 1, the others' 0: row 2^(n-1) + 1.
    f.GoToRowClick();
    tavrel::TGoToRowDialog* go = f.GoToRowWindow;
    QVERIFY(go);
    go->ByDigits->setChecked(true);
    QVERIFY(go->Example->text().indexOf(order[0] + u' ') <
            go->Example->text().indexOf(order[1] + u' '));
    go->Input->setText(u'1' + QString(order.size() - 1, u'0'));
    go->accept();
    QCOMPARE(f.Grid1->CurrentRow(), (int64_t{1} << (order.size() - 1)) + 1);
}

// The order holds for any text of the same variables and goes with the first
// text of others: building the first text again then shows it as written.
void TVarOrderTest::orderHoldsWhileTheVariablesStay_data() {
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("again");
    const QString ordered = QStringLiteral("№ *C *Z *B *A F");
    QTest::newRow("the same text") << "*A AND *B OR *C" << ordered << ordered;
    QTest::newRow("the same variables") << "*C -> *B <-> *A" << ordered << ordered;
    QTest::newRow("a variable fewer") << "*A AND *B"
                                      << "№ *A *B F"
                                      << "№ *A *B *C F";
    QTest::newRow("another variable") << "*A OR *B OR *C OR *D"
                                      << "№ *A *B *C *D F"
                                      << "№ *A *B *C F";
    QTest::newRow("a refused text keeps it") << "*A AND (*B" << ordered << ordered;
}

void TVarOrderTest::orderHoldsWhileTheVariablesStay() {
    QFETCH(QString, next);
    QFETCH(QString, header);
    QFETCH(QString, again);
    TFormHarness h;
    const QString first = QStringLiteral("*A AND *B OR *C");
    h.Build(first);
    // The order is the table's: it is rebuilt from the text it came from,
    // whatever the field holds by then.
    h.Retype(QStringLiteral("*Q"));
    tavrel::TVarOrderDialog* d = OpenDialog(h.Form);
    QVERIFY(d);
    Arrange(d, {"*C", "*Z", "*B", "*A"});
    QTest::mouseClick(d->OkButton, Qt::LeftButton);
    QCOMPARE(h.Header(), QStringLiteral("№ *C *Z *B *A F"));
    QCOMPARE(h.Form.LogEdit->Text(), first);

    h.Build(next);
    QCOMPARE(h.Header(), header);
    h.Build(first);
    QCOMPARE(h.Header(), again);
}

void TVarOrderTest::dummyNamesAreChecked_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("added");  // empty when refused
    QTest::addColumn<QString>("error");  // a piece of the red sentence
    QTest::newRow("star left out") << "z"
                                   << "*Z"
                                   << "";
    QTest::newRow("lower case") << "*ъ1"
                                << "*Ъ1"
                                << "";
    QTest::newRow("already a column") << "*a"
                                      << ""
                                      << "уже есть";
    QTest::newRow("a space") << "*P Q"
                             << ""
                             << "не имя переменной";
    QTest::newRow("an operator word") << "*XOR"
                                      << ""
                                      << "не имя переменной";
    QTest::newRow("a bracket") << "*F(1)"
                               << ""
                               << "не имя переменной";
    QTest::newRow("no letter after a digit") << "1"
                                             << ""
                                             << "не имя переменной";
    QTest::newRow("outside the code page") << "*Ω"
                                           << ""
                                           << "не имя переменной";
    QTest::newRow("empty") << "  "
                           << ""
                           << "Введите имя";
}

void TVarOrderTest::dummyNamesAreChecked() {
    QFETCH(QString, typed);
    QFETCH(QString, added);
    QFETCH(QString, error);
    TFormHarness h;
    h.Build(QStringLiteral("*A OR *B"));
    tavrel::TVarOrderDialog* d = OpenDialog(h.Form);
    QVERIFY(d);
    d->DummyEdit->setFocus();
    d->DummyEdit->setText(typed);
    // Return in the field adds the name and leaves the dialog open.
    QTest::keyClick(d->DummyEdit, Qt::Key_Return);
    QVERIFY(d->isVisible());
    if (added.isEmpty()) {
        QCOMPARE(d->Columns(), (QStringList{"*A", "*B"}));
        QVERIFY2(d->Error->text().contains(error), qPrintable(d->Error->text()));
        QVERIFY(d->Error->isVisible());
        QCOMPARE(d->Error->palette().color(QPalette::WindowText).red(), 0xB0);
        return;
    }
    QCOMPARE(d->Columns(), (QStringList{"*A", "*B", added}));
    QVERIFY(d->Error->text().isEmpty());
    QTest::mouseClick(d->OkButton, Qt::LeftButton);
    QCOMPARE(h.Header(), QStringLiteral("№ *A *B %1 F").arg(added));
    // A column the function ignores doubles the rows and changes no value.
    QCOMPARE(h.Values(), QStringLiteral("00111111"));
}

// The first difference is the row of the ordered table, as the tool names
// it given the same columns, and the button goes to that row.
void TVarOrderTest::comparisonNamesRowsInThatOrder() {
    TFormHarness h;
    tavrel::TForm1& f = h.Form;
    const QString first = QStringLiteral("*A AND (*B OR NOT *C)");
    const QString second = QStringLiteral("*A AND *B");
    h.Build(first);
    tavrel::TVarOrderDialog* d = OpenDialog(f);
    QVERIFY(d);
    Arrange(d, {"*C", "*B", "*A"});
    QTest::mouseClick(d->OkButton, Qt::LeftButton);

    const QString tool = Tool({"--equiv=" + second.toStdString(), "--vars=*C,*B,*A"}, first);
    const qsizetype at = tool.indexOf(QStringLiteral("строка "));
    QVERIFY(at >= 0);
    const QString place = tool.mid(at, tool.indexOf(u')', at) + 1 - at);  // "строка N (…)"
    const int row = place.section(u' ', 1, 1).toInt();

    f.CompareClick();
    tavrel::TCompareDialog* compare = f.CompareWindow;
    QVERIFY(compare);
    compare->SecondEdit->SetText(second);
    QTest::mouseClick(compare->CompareButton, Qt::LeftButton);
    QVERIFY2(compare->VerdictText->toPlainText().contains(place),
             qPrintable(compare->VerdictText->toPlainText()));
    QCOMPARE(compare->ShowRowButton->text(), QStringLiteral("Показать строку %1").arg(row));
    QTest::mouseClick(compare->ShowRowButton, Qt::LeftButton);
    QCOMPARE(f.Grid1->CurrentRow(), row);
}

void TVarOrderTest::keysAndAlphabet() {
    TFormHarness h;
    QVERIFY(!h.Form.VarOrder1->isEnabled());
    h.Build(QStringLiteral("*X10 AND *B OR *X2 AND *Ё OR *Е"));
    tavrel::TVarOrderDialog* d = OpenDialog(h.Form);
    QVERIFY(d);
    QTest::mouseClick(d->AlphabetButton, Qt::LeftButton);
    // As a Russian dictionary sorts: Cyrillic first, Ё after Е, and numbers
    // by their value.
    QCOMPARE(d->Columns(), (QStringList{"*Е", "*Ё", "*B", "*X2", "*X10"}));
    d->List->setFocus();
    d->List->setCurrentRow(2);
    QTest::keyClick(d->List, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(d->List, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(d->Columns(), (QStringList{"*Е", "*Ё", "*X2", "*X10", "*B"}));
    QTest::keyClick(d->List, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(d->Columns(), (QStringList{"*Е", "*Ё", "*X2", "*B", "*X10"}));
    QTest::mouseClick(d->AsWrittenButton, Qt::LeftButton);
    QCOMPARE(d->Columns(), (QStringList{"*X10", "*B", "*X2", "*Ё", "*Е"}));
    // Cancel leaves the table as it was.
    d->reject();
    QCOMPARE(h.Header(), QStringLiteral("№ *X10 *B *X2 *Ё *Е F"));
}

QTEST_MAIN(TVarOrderTest)
#include "TVarOrderTest.moc"
