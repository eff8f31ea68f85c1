// Pasted text no user would type: it must end in a table or a message, with
// the window answering at once.

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "FormHarness.h"

using tavrel::test::TFormHarness;

class TForm1HostileTest : public QObject {
    Q_OBJECT
private slots:
    void pasted_data();
    void pasted();
};

void TForm1HostileTest::pasted_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("values");   // the table's value column, or
    QTest::addColumn<QString>("message");  // the start of the one message

    const QString reserved = QStringLiteral("Логическая переменная имеет не допустимое имя.");
    const QString unknown = QStringLiteral("Неизвестный оператор.");
    QTest::newRow("a megabyte") << QStringLiteral("(*A AND NOT *B) OR ").repeated(1 << 16) +
                                       QStringLiteral("*C")
                                << "01011101"
                                << "";
    QTest::newRow("100000 bracket pairs")
        << QString(100000, u'(') + QStringLiteral("*A") + QString(100000, u')') << "01"
        << "";
    QTest::newRow("tab in a name") << "*A\tOR *B"
                                   << "" << reserved;
    QTest::newRow("tab between words") << "TRUE\tOR FALSE"
                                       << "" << unknown;
    QTest::newRow("control character in a name") << "*A\x01 OR *B"
                                                 << "0111"
                                                 << "";
    QTest::newRow("NUL glued to a word") << QStringLiteral("TRUE") + QChar(0) << "" << unknown;
    QTest::newRow("lines of a file") << "*A\nOR\r\n*B\n"
                                     << "0111"
                                     << "";
}

void TForm1HostileTest::pasted() {
    QFETCH(QString, pasted);
    QFETCH(QString, values);
    QFETCH(QString, message);
    TFormHarness h;
    QVERIFY(h.Shown);
    QGuiApplication::clipboard()->setText(pasted);
    h.Form.LogEdit->setFocus();
    h.Form.Paste1Click();
    h.PressEquals();
    if (message.isEmpty()) {
        QVERIFY2(h.Boxes.empty(), qPrintable(h.Boxes.empty() ? QString() : h.Boxes[0].Text));
        QCOMPARE(h.Values(), values);
    } else {
        QCOMPARE(h.Boxes.size(), size_t(1));
        QVERIFY2(h.Boxes[0].Text.startsWith(message), qPrintable(h.Boxes[0].Text));
    }
}

QTEST_MAIN(TForm1HostileTest)
#include "TForm1HostileTest.moc"
