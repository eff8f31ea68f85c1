// The map's tab goes through every minimal ДНФ and КНФ the tool lists for
// the function (`tavrel-cli --solve=dnf,cnf --format=json`), outlining each
// form's groups: groups of a ДНФ cover every 1 and no 0, groups of a КНФ
// every 0 and no 1, "-" cells either way.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "FormHarness.h"
#include "RunTool.h"
#include "ui/TKarnaughForms.h"
#include "ui/TKarnaughView.h"
#include "ui/TPropertiesDialog.h"
#include "ui/TVectorDialog.h"

using tavrel::test::RunTool;
using tavrel::test::TFormHarness;

namespace {

// The formulas of every minimal form the tool lists, ДНФ or КНФ.
QStringList ToolForms(const QString& vector, const char* kind) {
    const auto run =
        RunTool({"--vector=" + vector.toStdString(), "--solve=dnf,cnf", "--format=json"});
    if (run.status != 0) qWarning("tavrel-cli: %s", run.err.c_str());
    const QJsonObject solution =
        QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    QStringList forms;
    for (const QJsonValue form : solution[QLatin1String(kind)][QStringLiteral("minimal")].toArray())
        forms << form[QStringLiteral("formula")].toString();
    return forms;
}

bool Inside(tavrel::analysis::TCube cube, uint32_t row) { return (row & cube.care) == cube.value; }

void Click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
}

}  // namespace

class TKarnaughFormsTest : public QObject {
    Q_OBJECT
private slots:
    void everyFormOfTheTool_data();
    void everyFormOfTheTool();
};

void TKarnaughFormsTest::everyFormOfTheTool_data() {
    QTest::addColumn<QString>("vector");
    QTest::newRow("one form each") << "01011100";
    QTest::newRow("two cyclic ДНФ") << "11100111";
    QTest::newRow("two cyclic КНФ") << "00011000";
    QTest::newRow("four ДНФ of 4 variables") << "0111111011011110";
    QTest::newRow("free rows, eight ДНФ") << "1-01-01-";
    QTest::newRow("free rows, three of each") << "1--0-11-";
    QTest::newRow("free rows, 5 variables") << "1-0-11--0-0-1-1-0110-1-1--00-1-0";
    QTest::newRow("free rows make it TRUE") << "1-1-";
    QTest::newRow("constant 0") << "0000";
}

void TKarnaughFormsTest::everyFormOfTheTool() {
    QFETCH(QString, vector);
    TFormHarness h;
    QTest::keyClick(h.Form.LogEdit, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    tavrel::TVectorDialog* d = h.Form.VectorWindow;
    QVERIFY(d);
    d->ByVector->setChecked(true);
    QTest::keyClicks(d->VectorInput, vector);
    Click(d->OpenButton);
    tavrel::TPropertiesDialog* p = h.Form.PropertiesWindow;
    QVERIFY(p && p->MapForms);
    tavrel::TKarnaughForms* forms = p->MapForms;
    p->Tabs->setCurrentWidget(forms);

    for (const bool sums : {false, true}) {
        Click(sums ? forms->CnfChoice : forms->DnfChoice);
        QCOMPARE(forms->View->ShowsSums(), sums);
        const QStringList tool = ToolForms(vector, sums ? "cnf" : "dnf");
        QVERIFY(!tool.isEmpty());
        const char gathered = sums ? '0' : '1', against = sums ? '1' : '0';
        // Twice round, so that stepping past the last form comes back to
        // the first.
        for (int step = 0; step < 2 * tool.size(); ++step) {
            const int i = step % tool.size();
            QCOMPARE(forms->FormNumber->text(),
                     QStringLiteral("форма %1 из %2").arg(i + 1).arg(tool.size()));
            QCOMPARE(forms->FormText->text(), QStringLiteral("F = ") + tool[i]);
            const auto& groups = forms->View->Groups();
            // Each variable of the formula is one literal of one group.
            int literals = 0;
            for (const auto& g : groups) literals += std::popcount(g.care);
            if (tool[i] != QLatin1String("TRUE") && tool[i] != QLatin1String("FALSE"))
                QCOMPARE(literals, int(tool[i].count(u'*')));
            for (uint32_t row = 0; row < uint32_t(vector.size()); ++row) {
                const char value = vector[row].toLatin1();
                const bool covered = std::any_of(groups.begin(), groups.end(),
                                                 [&](auto g) { return Inside(g, row); });
                if (value == gathered) QVERIFY2(covered, qPrintable(QString::number(row)));
                if (value == against) QVERIFY2(!covered, qPrintable(QString::number(row)));
                QCOMPARE(forms->View->ValueAt(row), value);
            }
            QCOMPARE(forms->NextButton->isEnabled(), tool.size() > 1);
            Click(forms->NextButton);
        }
        // Back from the first form is the last.
        Click(forms->PreviousButton);
        QCOMPARE(forms->FormText->text(), QStringLiteral("F = ") + tool.back());
    }
}

QTEST_MAIN(TKarnaughFormsTest)
#include "TKarnaughFormsTest.moc"
