#pragma once

// The window as a user meets it: shown offscreen, typed into, its buttons
// pressed, its grid read as the view displays it. Message boxes, help and
// web requests are recorded instead of shown or started.

#include <QAbstractItemModel>
#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QToolButton>
#include <cstdint>
#include <vector>

#include "ui/TForm1.h"
#include "ui/TLogEdit.h"
#include "ui/TPropertiesDialog.h"
#include "ui/TTableGrid.h"

namespace tavrel::test {

struct TBox {
    QString Text;
    QString Caption;
    int Flags;
    bool BusyCursor;  // a busy cursor would hang over the box
};

// "*X1 OR *X2 OR ... OR *Xn": n variables, every row but the first true.
inline QString OrOfVariables(int n) {
    QString expression = QStringLiteral("*X1");
    for (int v = 2; v <= n; ++v) expression += QStringLiteral(" OR *X%1").arg(v);
    return expression;
}

class TFormHarness {
public:
    TFormHarness() : Form(Desktop()) {
        Form.MessageBoxHandler = [this](const QString& text, const QString& caption, int flags) {
            Boxes.push_back({text, caption, flags, QApplication::overrideCursor() != nullptr});
        };
        Form.show();
        Form.activateWindow();
        Shown = QTest::qWaitForWindowActive(&Form);
    }

    // Types as a user does, one key at a time; the text form of the key
    // event also carries Cyrillic and symbols, which keyClicks cannot.
    void Type(const QString& text) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'\n') {
                QTest::keyClick(Form.LogEdit, Qt::Key_Return);
                continue;
            }
            QString key(text[i]);
            if (text[i].isHighSurrogate() && i + 1 < text.size()) key += text[++i];
            QTest::sendKeyEvent(QTest::Click, Form.LogEdit, Qt::Key_unknown, key, Qt::NoModifier);
        }
    }
    void Retype(const QString& text) {
        Form.LogEdit->selectAll();
        QTest::keyClick(Form.LogEdit, Qt::Key_Delete);
        Type(text);
    }
    void PressEquals() { QTest::mouseClick(Form.SpeedButton9, Qt::LeftButton); }
    void Build(const QString& text) {
        Retype(text);
        PressEquals();
    }
    // "Свойства функции" from the grid's menu, once its solution tab, if it
    // has one, holds the document; null when no window opened or the
    // document never came.
    TPropertiesDialog* OpenProperties() {
        Form.Properties1->trigger();
        TPropertiesDialog* d = Form.PropertiesWindow;
        // A solution of 16 variables runs to megabytes, slowly under the
        // sanitizers.
        if (d && d->SolutionText &&
            !QTest::qWaitFor([d] { return d->Solution() != nullptr; }, 60000))
            return nullptr;
        return d;
    }

    // The grid as it shows: column 0 the labels, then the variables, the
    // parts' columns when shown, and F; rows numbered as the "№" column
    // numbers them, wherever the view is scrolled.
    int ColCount() const { return Form.Grid1->ShownColCount(); }
    int64_t RowCount() const { return Form.Grid1->RowCount(); }
    QString Cell(int col, int64_t row) const { return Form.Grid1->ShownCell(col, row); }
    // A cell of a row the view has in its window, read through the view's
    // model and headers as they paint it; empty when the row is not there.
    QString InView(int col, int64_t row) const {
        const QAbstractItemModel* model = Form.Grid1->model();
        if (row == 0)
            return col == 0 ? Form.Grid1->Cell(0, 0)
                            : model->headerData(col - 1, Qt::Horizontal).toString();
        const int64_t shown = row - 1 - Form.Grid1->FirstRow();
        if (shown < 0 || shown >= model->rowCount()) return {};
        if (col == 0) return model->headerData(int(shown), Qt::Vertical).toString();
        return model->data(model->index(int(shown), col - 1)).toString();
    }
    QString Header() const { return RowText(0, u" "); }
    // The value column top to bottom: "1101" for *A -> *B.
    QString Values() const {
        QString values;
        for (int64_t row = 1; row < RowCount(); ++row) values += Cell(ColCount() - 1, row);
        return values;
    }
    QString RowText(int64_t row, QStringView separator = u" ") const {
        QStringList cells;
        for (int col = 0; col < ColCount(); ++col) cells << Cell(col, row);
        return cells.join(separator);
    }
    bool GridIsEmpty2x2() const {
        return ColCount() == 2 && RowCount() == 2 && RowText(0).trimmed().isEmpty() &&
               RowText(1).trimmed().isEmpty();
    }
    std::vector<int> ColWidths() const {
        std::vector<int> widths;
        for (int col = 0; col < Form.Grid1->ColCount(); ++col)
            widths.push_back(Form.Grid1->ColWidth(col));
        return widths;
    }

    TDesktop Desktop() {
        TDesktop desktop;
        desktop.ShowHelp = [this](const QString& file, int command) {
            HelpCalls << QStringLiteral("%1 %2").arg(file).arg(command);
        };
        desktop.Open = [this](const QString& verb, const QUrl& url) {
            OpenCalls << verb + u' ' + url.toString();
        };
        return desktop;
    }

    std::vector<TBox> Boxes;
    QStringList HelpCalls;
    QStringList OpenCalls;
    TForm1 Form;
    bool Shown = false;
};

}  // namespace tavrel::test
