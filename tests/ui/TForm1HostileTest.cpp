// Pasted text no user would type: it must end in a table or a message, with
// the window answering at once.

#include <sys/resource.h>

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTest>

#include "FormHarness.h"
#include "ui/TWorkedRowWindow.h"

using tavrel::test::TFormHarness;

class TForm1HostileTest : public QObject {
    Q_OBJECT
private slots:
    void pasted_data();
    void pasted();
    void workingPastItsLimit();
    void outOfMemory();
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

// 50,000 NOTs build at once, but their parts' headers and a worked row
// would be gigabytes of text: both are refused, and say how much.
void TForm1HostileTest::workingPastItsLimit() {
    TFormHarness h;
    QVERIFY(h.Shown);
    QGuiApplication::clipboard()->setText(QStringLiteral("NOT ").repeated(50000) +
                                          QStringLiteral("*A"));
    h.Form.LogEdit->setFocus();
    h.Form.Paste1Click();
    h.PressEquals();
    QVERIFY(h.Boxes.empty());
    QCOMPARE(h.Values(), QStringLiteral("01"));
    h.Form.UpdateGridMenu();
    QVERIFY(!h.Form.PartColumns1->isEnabled());
    const QRegularExpression refusal(
        QStringLiteral("^Промежуточные столбцы заняли бы \\d+,\\d ГиБ текста, а можно не больше "
                       "64 МиБ\\.$"));
    QVERIFY2(refusal.match(h.Form.PartColumns1->toolTip()).hasMatch(),
             qPrintable(h.Form.PartColumns1->toolTip()));
    h.Form.ShowWorkedRow(2);
    QCOMPARE(h.Boxes.size(), size_t(1));
    QVERIFY2(h.Boxes[0].Text.startsWith(QStringLiteral("Шаги вычисления заняли бы ")),
             qPrintable(h.Boxes[0].Text));
    QVERIFY(!h.Form.WorkedRowWindow);
}

// A table larger than the memory left is a message, with the field and the
// last table kept. The address space is capped for this test alone; under
// AddressSanitizer, which reserves terabytes of it, the cap cannot be set.
void TForm1HostileTest::outOfMemory() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer needs the address space the cap would take away");
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    QSKIP("AddressSanitizer needs the address space the cap would take away");
#endif
#endif
    TFormHarness h;
    QVERIFY(h.Shown);
    h.Build(QStringLiteral("*A -> *B"));
    QStringList names;
    for (int i = 1; i <= 30; ++i) names << QStringLiteral("*X%1").arg(i);
    const QString typed = names.join(QStringLiteral("  OR "));
    h.Retype(typed);

    // What the process has mapped now, and 64 MiB more: not the 128 MiB
    // that the column of 2^30 rows takes.
    QFile status(QStringLiteral("/proc/self/status"));
    QVERIFY(status.open(QIODevice::ReadOnly));
    qint64 mappedKiB = 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:"))
            mappedKiB = line.mid(7).trimmed().split(' ')[0].toLongLong();
    QVERIFY(mappedKiB > 0);
    rlimit before{};
    QVERIFY(getrlimit(RLIMIT_AS, &before) == 0);
    rlimit capped = before;
    capped.rlim_cur = rlim_t(mappedKiB + (64 << 10)) * 1024;
    QVERIFY(setrlimit(RLIMIT_AS, &capped) == 0);
    h.PressEquals();
    QVERIFY(setrlimit(RLIMIT_AS, &before) == 0);

    QCOMPARE(h.Boxes.size(), size_t(1));
    QCOMPARE(h.Boxes[0].Text,
             QStringLiteral("Не хватает памяти: одному столбцу таблицы нужно 128 МиБ."));
    QCOMPARE(h.Form.LogEdit->Text(), typed);
    QCOMPARE(h.Header(), QStringLiteral("№ *A *B F"));
    QCOMPARE(h.Values(), QStringLiteral("1101"));
}

QTEST_MAIN(TForm1HostileTest)
#include "TForm1HostileTest.moc"
