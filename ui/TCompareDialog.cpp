/*
 * Builds the comparison dialog, keeps its verdict tied to the table the main grid shows, and runs
 * a comparison. Compare takes the grid's table, builds the second field through TFieldOps with the
 * dialog's own build state, and stops at any union of names that analysis refuses. Otherwise it
 * finds the first differing row and shows the verdict. SetVerdict clears all result state at once,
 * so the show-row and prove offers come only from the comparison that set them. TableChanged,
 * fired by the grid, wipes a verdict about any other table.
 */
#include "ui/TCompareDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "analysis/Equivalence.h"
#include "engine/Cp1251.h"
#include "ui/TForm1.h"
#include "ui/TFormWindowOps.h"
#include "ui/TLawProofWindow.h"
#include "ui/TLogEdit.h"
#include "ui/TTableGrid.h"
#include "writers/WorkingText.h"

namespace tavrel {

namespace {

// Selectable and copyable but not editable; the object name lets the widget be found by name.
QPlainTextEdit* ReadOnlyText(QWidget* parent, const char* name) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return edit;
}

// Line spacing times the line count, plus the frame on both sides, plus 8 pixels of margin:
// spacing 16, frame 1 and two lines give 32 + 2 + 8 = 42.
int LinesHigh(const QPlainTextEdit* edit, int lines) {
    return edit->fontMetrics().lineSpacing() * lines + 2 * edit->frameWidth() + 8;
}

}  // namespace

TCompareDialog::TCompareDialog(TForm1& form) : QDialog(&form), Form(form) {
    setObjectName(QStringLiteral("CompareDialog"));
    setWindowTitle(QStringLiteral("Сравнить с выражением"));
    setFont(QApplication::font());

    auto* layout = new QVBoxLayout(this);
    auto* firstLabel = new QLabel(QStringLiteral("Выражение таблицы:"), this);
    FirstText = ReadOnlyText(this, "FirstText");
    FirstText->setFixedHeight(LinesHigh(FirstText, 2));
    firstLabel->setBuddy(FirstText);
    auto* secondLabel =
        new QLabel(QStringLiteral("&Второе выражение (Ctrl+Enter — сравнить):"), this);
    SecondEdit = new TLogEdit(this);
    SecondEdit->setObjectName(QStringLiteral("SecondEdit"));
    SecondEdit->setFixedHeight(54);
    secondLabel->setBuddy(SecondEdit);
    CompareButton = new QPushButton(QStringLiteral("&Сравнить"), this);
    CompareButton->setObjectName(QStringLiteral("CompareButton"));
    // Return in the field starts a new line, as in the main one; no button
    // takes it.
    CompareButton->setAutoDefault(false);
    VerdictText = ReadOnlyText(this, "VerdictText");
    VerdictText->setFixedHeight(LinesHigh(VerdictText, 5));
    // Its caption is set only when Compare finds a row to show.
    ShowRowButton = new QPushButton(this);
    ShowRowButton->setObjectName(QStringLiteral("ShowRowButton"));
    ShowRowButton->setAutoDefault(false);
    ShowRowButton->hide();
    ProveButton = new QPushButton(QStringLiteral("&Доказать по законам"), this);
    ProveButton->setObjectName(QStringLiteral("ProveButton"));
    ProveButton->setAutoDefault(false);
    // Only Compare enables it, after an equivalence; SetVerdict disables it again.
    ProveButton->setEnabled(false);

    auto* compareRow = new QHBoxLayout;
    compareRow->addWidget(CompareButton);
    compareRow->addWidget(ProveButton);
    compareRow->addStretch(1);
    auto* verdictRow = new QHBoxLayout;
    verdictRow->addWidget(ShowRowButton);
    verdictRow->addStretch(1);
    for (QWidget* widget : {static_cast<QWidget*>(firstLabel), static_cast<QWidget*>(FirstText),
                            static_cast<QWidget*>(secondLabel), static_cast<QWidget*>(SecondEdit)})
        layout->addWidget(widget);
    layout->addLayout(compareRow);
    layout->addWidget(VerdictText);
    layout->addLayout(verdictRow);
    layout->addStretch(1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close =
        buttons->addButton(QStringLiteral("Закрыть"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("CloseButton"));
    close->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    connect(CompareButton, &QPushButton::clicked, this, &TCompareDialog::Compare);
    connect(SecondEdit, &TLogEdit::SubmitRequested, this, &TCompareDialog::Compare);
    connect(ProveButton, &QPushButton::clicked, this, &TCompareDialog::ProveClick);
    // The grid may have changed table since the comparison, so the jump is made only for a nonzero
    // row while the grid still shows the compared table.
    connect(ShowRowButton, &QPushButton::clicked, this, [this] {
        if (DifferingRow != 0 && ComparedTable == Form.Grid1->Table())
            Form.GoToTableRow(DifferingRow);
    });
    // Keeps the first text and the verdict in step with the grid for as long as the dialog lives.
    connect(Form.Grid1, &TTableGrid::TableChanged, this, &TCompareDialog::TableChanged);

    // About 80 average characters wide, and as tall as the layout asks.
    resize(fontMetrics().averageCharWidth() * 80, sizeHint().height());
    // Fills the first text and enables Compare for whatever table is already shown.
    TableChanged();
    SecondEdit->setFocus(Qt::OtherFocusReason);
}

TCompareDialog::~TCompareDialog() = default;

void TCompareDialog::TableChanged() {
    // A verdict on a table no longer shown would mislead.
    const bool hasTable = Form.Grid1->Table() != nullptr;
    // Pointer identity, not content: a table rebuilt with the same rows still clears the verdict.
    // SetVerdict has reset ComparedTable, so with no table shown nothing more is cleared.
    if (ComparedTable != Form.Grid1->Table()) SetVerdict(QString());
    FirstText->setPlainText(hasTable ? Form.BuiltExpression : QString());
    CompareButton->setEnabled(hasTable);
}

void TCompareDialog::SetVerdict(const QString& text) {
    Verdict = text;
    QString shown = text;
    // The verdict ends with a newline as the tool prints it; the box drops that empty last line
    // while Verdict keeps it.
    if (shown.endsWith(u'\n')) shown.chop(1);
    VerdictText->setPlainText(shown);
    // Every offer that belongs to a verdict is withdrawn here, so Compare sets them again only
    // after this call.
    DifferingRow = 0;
    ComparedTable.reset();
    ShowRowButton->hide();
    ProvedFirst.clear();
    ProvedSecond.clear();
    ProveButton->setEnabled(false);
}

void TCompareDialog::ProveClick() {
    // Nothing has been found equivalent since the last verdict.
    if (ProvedFirst.empty()) return;
    QString proof;
    {
        // A chain of eight variables takes a noticeable moment.
        const TBusyCursor busy;
        proof = LawProofText(ProvedFirst, ProvedSecond);
    }
    // ProofWindow is a QPointer, so once the window closes and deletes itself it reads null and
    // the next click makes a new one; otherwise the open window is reused with the new text.
    if (!ProofWindow) {
        ProofWindow = new TLawProofWindow(this);
        ProofWindow->setAttribute(Qt::WA_DeleteOnClose);
    }
    ProofWindow->SetText(proof);
    ProofWindow->show();
    ProofWindow->raise();
    ProofWindow->activateWindow();
}

void TCompareDialog::Compare() {
    const std::shared_ptr<const TTruthTable> first = Form.Grid1->Table();
    if (!first) return;
    // The first text is refreshed and the old verdict cleared before anything can fail, so a
    // refused second expression leaves no stale verdict.
    FirstText->setPlainText(Form.BuiltExpression);
    SetVerdict(QString());

    // What the engine's code page cannot hold is refused as "=" refuses it.
    const std::optional<std::string> secondText = Form.EngineText(SecondEdit->Text());
    if (!secondText) return;
    TFieldOps ops(Form, *SecondEdit, *this);
    // Built with this dialog's own State and the main window's variable limit; a failed build or a
    // missing table stops here, with nothing compared.
    if (!ops.Build(State, TForm1::kMaxVarCount) || !ops.Table) return;

    // The rows compared run over every variable of either table.
    const std::vector<std::string> names = analysis::UnionOfNames(*first, *ops.Table);
    if (const auto refusal = analysis::ComparisonRefusal(names)) {
        QString sentence = QString::fromStdString(*refusal);
        // The refusal reads as a sentence: first letter raised, then a full stop and the newline
        // the tool ends a verdict with.
        sentence[0] = sentence[0].toUpper();
        SetVerdict(sentence + QStringLiteral(".\n"));
        return;
    }
    analysis::TDifference difference;
    {
        const TBusyCursor busy;
        // difference.row 0 stands for no differing row, the two being equivalent.
        difference = analysis::FirstDifference(*first, *ops.Table);
    }
    SetVerdict(QString::fromStdString(
        writers::ComparisonVerdict(names, difference.row, difference.first, difference.second)));
    // Set after SetVerdict, which resets it; TableChanged and the show-row button both test it.
    ComparedTable = first;
    // A table that came from no expression has no chain to prove it by.
    std::string firstText;
    TCodecError error;
    // A proof is offered only for an equivalence of a table built from a non-empty expression
    // whose text converts to the engine's code page; if the conversion fails, the button stays
    // disabled.
    if (difference.row == 0 && !Form.BuiltExpression.isEmpty() &&
        Utf8ToCp1251(Form.BuiltExpression.toStdString(), firstText, error)) {
        ProvedFirst = std::move(firstText);
        ProvedSecond = *secondText;
        ProveButton->setEnabled(true);
    }
    // The union's rows are the grid's own only when the second expression
    // brings no variable of its own.
    if (difference.row != 0 && names == first->VarNames()) {
        // The button caption names the row, for example "Показать строку 5" when difference.row is
        // 5.
        DifferingRow = difference.row;
        ShowRowButton->setText(QStringLiteral("Показать строку %1").arg(difference.row));
        ShowRowButton->show();
    }
}

}  // namespace tavrel
