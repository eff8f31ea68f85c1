/*
 * Gives dialogs a common look. One helper makes a word-wrapped dark red label named Error for
 * refusals. The other makes a button box whose accept button takes the caller's caption and object
 * name, is the default, and is handed back through the reference argument; the box's accepted and
 * rejected signals go to the dialog's accept and reject slots.
 */
#include "ui/TDialogParts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

namespace tavrel {

QLabel* RefusalLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("Error"));
    label->setWordWrap(true);
    QPalette red = label->palette();
    red.setColor(QPalette::WindowText, QColor(0xB0, 0, 0));
    label->setPalette(red);
    return label;
}

QDialogButtonBox* AcceptCancelButtons(QDialog* dialog, const QString& caption, const QString& name,
                                      QPushButton*& accept) {
    auto* buttons = new QDialogButtonBox(dialog);
    accept = buttons->addButton(caption, QDialogButtonBox::AcceptRole);
    accept->setObjectName(name);
    accept->setDefault(true);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    // accept() is virtual: a dialog's own check runs first.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

}  // namespace tavrel
