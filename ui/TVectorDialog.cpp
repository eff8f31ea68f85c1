/*
 * Builds a dialog that takes a Boolean function as a vector of values or as the numbers of the
 * rows where F = 1 and where it is «-», with optional variable names, and passes the result on
 * through FunctionChosen. Two radio buttons choose the way; typing in a field checks its button,
 * and ShowChoice then records the choice in LastByNumbers and moves focus. accept reads the names
 * first, then the chosen input, through the analysis readers. A refusal goes to Refuse, which
 * shows the reason and selects the field or character at fault, and the dialog stays open.
 */
#include "ui/TVectorDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/TDialogParts.h"
#include "ui/TEngineText.h"

namespace tavrel {

namespace {

// The refusals name the fields as the dialog captions them.
constexpr analysis::TInputLabels kFieldLabels{"списке имён", "списке наборов с F = 1",
                                              "списке наборов с F = 0", "списке наборов с «-»"};

// Which way the user gave the function last, for the next time the dialog
// opens; nothing is kept between runs.
bool LastByNumbers = false;

}  // namespace

TVectorDialog::TVectorDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("VectorDialog"));
    setWindowTitle(QStringLiteral("Функция по вектору"));
    setFont(QApplication::font());

    auto* layout = new QVBoxLayout(this);
    ByVector = new QRadioButton(QStringLiteral("&Вектор значений"), this);
    ByVector->setObjectName(QStringLiteral("ByVector"));
    ByNumbers = new QRadioButton(QStringLiteral("&Номера наборов, от 0"), this);
    ByNumbers->setObjectName(QStringLiteral("ByNumbers"));
    (LastByNumbers ? ByNumbers : ByVector)->setChecked(true);

    const auto field = [this](const char* name, const QString& placeholder) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setPlaceholderText(placeholder);
        return edit;
    };
    VectorInput = field("VectorInput", QStringLiteral("например, 0110 1--1"));
    OnesInput = field("OnesInput", QStringLiteral("например, 1, 2, 7"));
    FreeInput = field("FreeInput", QStringLiteral("например, 0, 5"));
    NamesInput = field("NamesInput", QStringLiteral("*X1, *X2, …"));

    const auto row = [this](QFormLayout* form, const char* caption, QLineEdit* edit) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(edit);
        form->addRow(label, edit);
    };
    // One form, so that the fields line up under each other.
    auto* form = new QFormLayout;
    form->addRow(ByVector);
    row(form, "&Значения (0, 1, «-»):", VectorInput);
    form->addRow(ByNumbers);
    row(form, "Наборы с F = &1:", OnesInput);
    row(form, "Наборы с «&-»:", FreeInput);
    row(form, "&Имена переменных:", NamesInput);
    layout->addLayout(form);

    Error = RefusalLabel(this);
    // Hidden until a refusal, so no empty line stands in the dialog.
    Error->hide();
    layout->addWidget(Error);

    QDialogButtonBox* buttons = AcceptCancelButtons(this, QStringLiteral("Открыть"),
                                                    QStringLiteral("OpenButton"), OpenButton);
    layout->addStretch(1);
    layout->addWidget(buttons);

    for (QRadioButton* choice : {ByVector, ByNumbers})
        connect(choice, &QRadioButton::toggled, this, [this](bool on) {
            // toggled fires for both buttons, one off and one on; only the one turned on acts, so
            // ShowChoice runs once per change.
            if (on) ShowChoice();
        });
    // Typing in a field chooses its way of giving the function.
    connect(VectorInput, &QLineEdit::textEdited, this, [this] { ByVector->setChecked(true); });
    for (QLineEdit* edit : {OnesInput, FreeInput})
        connect(edit, &QLineEdit::textEdited, this, [this] { ByNumbers->setChecked(true); });
    ShowChoice();
    setMinimumWidth(fontMetrics().averageCharWidth() * 60);
}

void TVectorDialog::ShowChoice() {
    LastByNumbers = ByNumbers->isChecked();
    Error->hide();
    // Shrinks the dialog once the error is hidden; before the dialog is shown its size is still
    // being laid out.
    if (isVisible()) adjustSize();
    QLineEdit* first = ByNumbers->isChecked() ? OnesInput : VectorInput;
    // Focus moves only when the user is not already in a field of the chosen way, so typing in the
    // «-» field is not pulled back to the ones field.
    if (!first->hasFocus() && !FreeInput->hasFocus()) first->setFocus(Qt::OtherFocusReason);
}

void TVectorDialog::Refuse(const std::string& why, QLineEdit* field, std::optional<size_t> at) {
    Error->setText(Sentence(why));
    Error->show();
    // Grown to the reason, wrapped to the dialog's width.
    adjustSize();
    field->setFocus(Qt::OtherFocusReason);
    // With `at` inside the text, only that one character is selected; an `at` past the end, or
    // none, selects the whole field.
    if (at && *at < size_t(field->text().size()))
        field->setSelection(int(*at), 1);
    else
        field->selectAll();
}

void TVectorDialog::accept() {
    std::optional<std::vector<std::string>> names;
    // A blank names field means no names are given, and the readers get a null pointer.
    if (!NamesInput->text().trimmed().isEmpty()) {
        analysis::TNamesInput read =
            analysis::ReadVariableNames(NamesInput->text().toStdString(), kFieldLabels);
        // Returns before reading the function, and the dialog stays open.
        if (!read.names) return Refuse(read.error, NamesInput, std::nullopt);
        names = std::move(read.names);
    }
    const std::vector<std::string>* given = names ? &*names : nullptr;
    analysis::TFunctionInput read;
    QString shown;
    QLineEdit* field = VectorInput;
    if (ByNumbers->isChecked()) {
        const std::string ones = OnesInput->text().toStdString();
        const std::string free = FreeInput->text().toStdString();
        // The middle piece, the rows with F = 0, is not asked for by this dialog, so it goes as
        // null.
        read = analysis::ReadRowNumbers({&ones, nullptr, &free}, given, kFieldLabels);
        shown = QStringLiteral("F = 1 на наборах: %1").arg(OnesInput->text().trimmed());
        if (!FreeInput->text().trimmed().isEmpty())
            shown += QStringLiteral("; «-» на наборах: %1").arg(FreeInput->text().trimmed());
        // Focus goes to the «-» field when the refusal is about that piece, otherwise to the ones
        // field.
        field = read.refused == analysis::TInputPiece::DontCare ? FreeInput : OnesInput;
    } else {
        read = analysis::ReadVector(VectorInput->text().toStdString(), given, kFieldLabels);
        shown = QStringLiteral("вектор значений %1").arg(VectorInput->text().trimmed());
    }
    // A refusal about the names overrides either input field.
    if (read.refused == analysis::TInputPiece::Names) field = NamesInput;
    if (!read.table) return Refuse(read.error, field, read.errorAt);
    if (names) {
        QStringList list;
        for (const std::string& name : *names) list << FromEngine(name);
        shown += QStringLiteral(" (переменные %1)").arg(list.join(QStringLiteral(", ")));
    }
    // Emitted before the dialog closes, with the text describing what the user gave.
    emit FunctionChosen(read, shown);
    QDialog::accept();
}

}  // namespace tavrel
