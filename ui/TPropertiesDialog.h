#pragma once

#include <QDialog>

#include "ui/TFunctionProperties.h"

class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace tavrel {

class TKarnaughView;

// "Свойства функции": the expression, the report with a button that copies
// it, and for 2 to 6 variables the Karnaugh map on a second tab.
class TPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    explicit TPropertiesDialog(const TFunctionProperties& properties, QWidget* parent = nullptr);

    // Everything the report tab shows, as the copy button puts it on the
    // clipboard.
    QString AllText() const;

    QPlainTextEdit* ExpressionText;
    QPlainTextEdit* ReportText;
    QPushButton* CopyButton;
    QTabWidget* Tabs;
    TKarnaughView* Map = nullptr;
};

}  // namespace tavrel
