#pragma once

#include <QString>

class QDialog;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class QWidget;

namespace tavrel {

// The dark red sentence under a dialog's fields that says why its input is
// refused, named "Error", wrapped to the dialog's width.
QLabel* RefusalLabel(QWidget* parent);

// A dialog's own button and "Отмена", of our own making: the standard ones
// would speak English, as no Qt translation is loaded. The first is the
// default and accepts the dialog, through its own accept() when it has one;
// it is named `name`.
QDialogButtonBox* AcceptCancelButtons(QDialog* dialog, const QString& caption, const QString& name,
                                      QPushButton*& accept);

}  // namespace tavrel
