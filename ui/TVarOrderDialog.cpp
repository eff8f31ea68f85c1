/*
 * Implements the variable-order dialog: a list of column names the user reorders, sorts, or
 * extends with variables the expression does not use. Every change builds a new QStringList and
 * passes it to SetColumns, which refills the list, sets names outside Own in italics, picks the
 * current row and refreshes the buttons through UpdateButtons. DummyOfText checks a typed name
 * before AddDummy appends it, and Columns reads the order back for the caller. An event filter on
 * the list and the name field turns Ctrl+Up/Down and Return into the dialog's own actions.
 */
#include "ui/TVarOrderDialog.h"

#include <QApplication>
#include <QCollator>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/MyFunc.h"
#include "engine/VarOrder.h"
#include "ui/TDialogParts.h"
#include "ui/TEngineText.h"

namespace tavrel {

namespace {

bool StartsWithLetter(const QString& text) { return !text.isEmpty() && text.front().isLetter(); }

}  // namespace

// Checks run in order (empty, not a name, already a column, too many columns), and the first that
// fails returns an Error with an empty Name; for example "T" becomes "*T" and, if that is new and
// there is room, comes back as the Name.
TDummyAnswer DummyOfText(const QString& text, const QStringList& columns, int maxVarCount) {
    QString typed = text.trimmed();
    if (typed.isEmpty())
        return {{},
                QStringLiteral("Введите имя переменной, которой нет в выражении, например *T.")};
    // As the tool's list of columns reads it: "*" may be left out before a
    // letter.
    if (StartsWithLetter(typed)) typed.prepend(u'*');
    // The engine's names are in cp1251: the text goes through UTF-8, and a failed conversion is
    // refused like a malformed name.
    const QByteArray utf8 = typed.toUtf8();
    std::string name;
    TCodecError error;
    // The assignment inside the condition keeps the upper-cased name, so the checks below use that
    // form and not the typed one.
    if (!Utf8ToCp1251(std::string_view(utf8.constData(), size_t(utf8.size())), name, error) ||
        !IsVariableName(name = UpperCaseCyr(name)))
        return {{},
                QStringLiteral("«%1» — не имя переменной: имя начинается со звёздочки, в нём нет "
                               "пробелов, скобок и слов операций.")
                    .arg(text.trimmed())};
    // Compared in display form, as `columns` holds the list's texts.
    const QString shown = FromEngine(name);
    if (columns.contains(shown))
        return {{}, QStringLiteral("Переменная %1 уже есть в таблице.").arg(shown)};
    // With maxVarCount 10 and 10 columns, a new one would be the eleventh, so it is refused; a
    // name already present is reported as a duplicate first.
    if (columns.size() >= maxVarCount)
        return {
            {},
            QStringLiteral("Таблица строится не более чем для %1 переменных.").arg(maxVarCount)};
    return {shown, {}};
}

TVarOrderDialog::TVarOrderDialog(const QStringList& columns, const QStringList& own,
                                 int maxVarCount, QWidget* parent)
    : QDialog(parent), Own(own), MaxVarCount(maxVarCount) {
    setObjectName(QStringLiteral("VarOrderDialog"));
    setWindowTitle(QStringLiteral("Порядок переменных"));
    setFont(QApplication::font());

    auto* listLabel = new QLabel(QStringLiteral("&Столбцы переменных, слева направо:"), this);
    List = new QListWidget(this);
    List->setObjectName(QStringLiteral("VarList"));
    listLabel->setBuddy(List);

    const auto button = [this](const char* name, const QString& caption, const QString& tip) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tip);
        // A push button in a dialog is otherwise auto-default and would take Return when focused,
        // instead of OK.
        b->setAutoDefault(false);
        return b;
    };
    UpButton = button("UpButton", QStringLiteral("&Вверх"), QStringLiteral("Ctrl+↑"));
    DownButton = button("DownButton", QStringLiteral("В&низ"), QStringLiteral("Ctrl+↓"));
    AlphabetButton = button("AlphabetButton", QStringLiteral("По &алфавиту"), QString());
    AsWrittenButton = button("AsWrittenButton", QStringLiteral("Как в &выражении"),
                             QStringLiteral("Порядок первого появления, без фиктивных"));
    RemoveButton = button("RemoveButton", QStringLiteral("&Убрать фиктивную"), QString());
    auto* dummyLabel =
        new QLabel(QStringLiteral("&Фиктивная переменная — её нет в выражении:"), this);
    DummyEdit = new QLineEdit(this);
    DummyEdit->setObjectName(QStringLiteral("DummyEdit"));
    DummyEdit->setPlaceholderText(QStringLiteral("например, *T"));
    dummyLabel->setBuddy(DummyEdit);
    // Both filters go to eventFilter, which gives Return and Ctrl+Up/Down their meaning here.
    DummyEdit->installEventFilter(this);
    List->installEventFilter(this);
    AddButton = button("AddButton", QStringLiteral("&Добавить фиктивную"), QString());
    Error = RefusalLabel(this);

    auto* grid = new QGridLayout;
    // The list spans six grid rows; the stretch on the sixth takes the spare height, so the
    // buttons stay together at the top.
    grid->addWidget(List, 0, 0, 6, 1);
    grid->addWidget(UpButton, 0, 1);
    grid->addWidget(DownButton, 1, 1);
    grid->addWidget(AlphabetButton, 2, 1);
    grid->addWidget(AsWrittenButton, 3, 1);
    grid->addWidget(RemoveButton, 4, 1);
    grid->setRowStretch(5, 1);
    auto* addRow = new QHBoxLayout;
    addRow->addWidget(DummyEdit, 1);
    addRow->addWidget(AddButton);

    QDialogButtonBox* buttons =
        AcceptCancelButtons(this, QStringLiteral("OK"), QStringLiteral("OkButton"), OkButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listLabel);
    layout->addLayout(grid, 1);
    layout->addWidget(dummyLabel);
    layout->addLayout(addRow);
    layout->addWidget(Error);
    layout->addWidget(buttons);

    connect(UpButton, &QPushButton::clicked, this, [this] { Move(-1); });
    connect(DownButton, &QPushButton::clicked, this, [this] { Move(+1); });
    connect(AlphabetButton, &QPushButton::clicked, this, &TVarOrderDialog::SortByName);
    connect(AsWrittenButton, &QPushButton::clicked, this, &TVarOrderDialog::AsWritten);
    connect(AddButton, &QPushButton::clicked, this, &TVarOrderDialog::AddDummy);
    connect(RemoveButton, &QPushButton::clicked, this, &TVarOrderDialog::RemoveDummy);
    // textEdited fires only for the user's typing, so clearing the field in AddDummy does not wipe
    // a message.
    connect(DummyEdit, &QLineEdit::textEdited, Error, &QLabel::clear);
    connect(List, &QListWidget::currentRowChanged, this, &TVarOrderDialog::UpdateButtons);

    SetColumns(columns, 0);
    List->setFocus(Qt::OtherFocusReason);
    resize(fontMetrics().averageCharWidth() * 64, sizeHint().height());
}

QStringList TVarOrderDialog::Columns() const {
    QStringList columns;
    for (int i = 0; i < List->count(); ++i) columns << List->item(i)->text();
    return columns;
}

void TVarOrderDialog::SetColumns(const QStringList& columns, int current) {
    List->clear();
    for (const QString& name : columns) {
        auto* item = new QListWidgetItem(name, List);
        if (!Own.contains(name)) {
            // A column the function ignores looks apart from the others.
            QFont font = item->font();
            font.setItalic(true);
            item->setFont(font);
            item->setToolTip(QStringLiteral("Фиктивная: её нет в выражении"));
        }
    }
    // Keeps the current row inside the list: removing the last of four names at index 3 leaves
    // three, and 3 becomes 2; a -1 from SortByName becomes 0.
    List->setCurrentRow(std::clamp(current, 0, int(List->count()) - 1));
    UpdateButtons();
}

void TVarOrderDialog::UpdateButtons() {
    const int at = List->currentRow();
    UpButton->setEnabled(at > 0);
    DownButton->setEnabled(at >= 0 && at + 1 < List->count());
    // Only a column outside Own, one the expression does not use, can be removed.
    RemoveButton->setEnabled(at >= 0 && !Own.contains(List->item(at)->text()));
}

void TVarOrderDialog::Move(int by) {
    const int at = List->currentRow();
    const int to = at + by;
    if (at < 0 || to < 0 || to >= List->count()) return;
    QStringList columns = Columns();
    // The moved name stays current at its new index, so repeated clicks carry it further.
    columns.move(at, to);
    SetColumns(columns, to);
}

void TVarOrderDialog::SortByName() {
    const QString current = List->currentItem() ? List->currentItem()->text() : QString();
    // Numbers inside names go by their value: *X2 before *X10.
    QCollator collator(QLocale(QLocale::Russian, QLocale::Russia));
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QStringList columns = Columns();
    std::stable_sort(
        columns.begin(), columns.end(),
        [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    // The name that was current stays current at its new place.
    SetColumns(columns, int(columns.indexOf(current)));
}

// Own holds only the expression's names, so this drops every added column as well.
void TVarOrderDialog::AsWritten() { SetColumns(Own, 0); }

void TVarOrderDialog::AddDummy() {
    const TDummyAnswer answer = DummyOfText(DummyEdit->text(), Columns(), MaxVarCount);
    // An empty Error clears the label, so a message from an earlier refusal goes on success.
    Error->setText(answer.Error);
    if (!answer.Error.isEmpty()) {
        DummyEdit->setFocus(Qt::OtherFocusReason);
        // On a refusal the text is selected so the user can type over it.
        DummyEdit->selectAll();
        return;
    }
    QStringList columns = Columns();
    columns << answer.Name;
    // The new name goes at the end and becomes current.
    SetColumns(columns, int(columns.size()) - 1);
    DummyEdit->clear();
}

void TVarOrderDialog::RemoveDummy() {
    const int at = List->currentRow();
    // Same rule as UpdateButtons, checked again in case the button's state is stale.
    if (at < 0 || Own.contains(List->item(at)->text())) return;
    QStringList columns = Columns();
    columns.removeAt(at);
    // The current row stays at the same index, so the next name becomes current; removing the last
    // one moves it up through the clamp.
    SetColumns(columns, at);
}

bool TVarOrderDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* keys = static_cast<QKeyEvent*>(event);
    // Return in the name field adds the name; it does not close the dialog.
    if (watched == DummyEdit && (keys->key() == Qt::Key_Return || keys->key() == Qt::Key_Enter)) {
        AddDummy();
        // Consumed, so the dialog's default button does not also close it.
        return true;
    }
    // Ctrl+arrows carry the selected name through the list; the buttons'
    // letters need the Russian layout, these keys work on any. The list
    // would take them to move its cursor alone.
    if (watched == List && keys->modifiers() == Qt::ControlModifier &&
        (keys->key() == Qt::Key_Up || keys->key() == Qt::Key_Down)) {
        Move(keys->key() == Qt::Key_Up ? -1 : +1);
        // Consumed, or the list would move only its own cursor, leaving the order unchanged.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace tavrel
