#pragma once

#include <QDialog>
#include <cstdint>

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
    // Where the report shows row `row` of a witness as a link; the first
    // such place, or an empty range.
    std::pair<qsizetype, qsizetype> RowLinkRange(int64_t row) const;

    QPlainTextEdit* ExpressionText;
    QPlainTextEdit* ReportText;
    QPushButton* CopyButton;
    QTabWidget* Tabs;
    TKarnaughView* Map = nullptr;

signals:
    // A row number of a witness was clicked.
    void RowLinkActivated(int64_t row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LinkRows(const std::vector<TFunctionProperties::TRowLink>& links);

    std::vector<TFunctionProperties::TRowLink> Links;
    QString PressedAnchor;
};

}  // namespace tavrel
