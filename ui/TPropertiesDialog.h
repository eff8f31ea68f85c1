#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "ui/TFunctionProperties.h"

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextBrowser;
class QTextDocument;
class QTimer;

namespace tavrel {

class TKarnaughForms;
class TKarnaughView;
class TNotationSetting;

// "Свойства функции": the expression, the report with a button that copies
// it, for 2 to 6 variables the Karnaugh map on a second tab, and the
// solution of `tavrel-cli --solve` with its sections to choose. Formulas are
// written as the notation setting says, words or symbols, and the window's
// "Запись:" switch sets it; without a setting the window keeps one of its own.
class TPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    explicit TPropertiesDialog(const TFunctionProperties& properties, QWidget* parent = nullptr,
                               TNotationSetting* notation = nullptr);
    ~TPropertiesDialog() override;

    // Everything the report tab shows, as the copy button puts it on the
    // clipboard.
    QString AllText() const;
    // Where the report shows row `row` of a witness as a link; the first
    // such place, or an empty range.
    std::pair<qsizetype, qsizetype> RowLinkRange(int64_t row) const;

    QPlainTextEdit* ExpressionText;
    // "Запись:" the notation of every formula the window shows.
    QRadioButton* WordsButton;
    QRadioButton* SymbolsButton;
    QPlainTextEdit* ReportText;
    QPushButton* CopyButton;
    QTabWidget* Tabs;
    TKarnaughView* Map = nullptr;
    TKarnaughForms* MapForms = nullptr;  // the map's tab, with its choice of forms

    // The solution tab; all null when the tool gives no solution.
    QTextBrowser* SolutionText = nullptr;
    std::vector<std::pair<analysis::TSection, QCheckBox*>> SectionBoxes;
    // Beside the Zhegalkin box: the way the polynomial is found, in the
    // order of analysis::ZhegalkinMethods(); null without that section.
    QComboBox* ZhegalkinMethodBox = nullptr;
    QPushButton* CopySolutionButton = nullptr;
    QPushButton* SaveSolutionButton = nullptr;
    // The document shown, as the save button writes it.
    const TSolutionDocument* Solution() const { return Shown ? &*Shown : nullptr; }
    // The tab says the solution is being worked out until its document
    // comes, then shows the first sections of a long page while the whole
    // is read; true until it is in.
    bool SolutionLoading() const {
        return (SolutionText && !Shown) || Reading.valid() || !UnreadPage.isEmpty();
    }
    const TSolutionSource* SolutionSource() const { return Source.get(); }
    // The document for a window opened before its solution was worked out;
    // its sections become the boxes checked. Or why there is none.
    void SetSolution(TSolutionDocument document);
    void SolutionFailed(const QString& sentence);

    // How the solution asks for a file and reports a failure; the save
    // button does nothing without SaveDialog.
    std::function<QString(const QString& filters, QString& filter)> SaveDialog;
    std::function<void(const QString& error)> ShowError;
    int BusyCursorAfterMs = 500;
    int ProgressAfterMs = 1500;

signals:
    // A row number of a witness was clicked.
    void RowLinkActivated(int64_t row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Writes the expression, the report and the solution again in the
    // setting's notation.
    void NotationChanged();
    void LinkRows(const std::vector<TFunctionProperties::TRowLink>& links);
    void AddSolutionTab(std::optional<TSolutionDocument> document);
    // Shows `Shown`, its sections to be chosen, copied and saved.
    void ShowShownDocument();
    void SetSolutionEnabled(bool enabled);
    // Rebuilds the document for the sections checked; a cancelled build
    // leaves the boxes and the document as they were.
    void SectionsChanged(QCheckBox* toggled);
    void ZhegalkinMethodChanged(int index);
    // Works the document out again for the choices made; `undo` puts back
    // the one that changed when the work is cancelled.
    void Rebuild(const std::function<void()>& undo);
    // Sets the page in the tab: a short one at once, a long one first as
    // its leading sections, then whole, its longest paragraphs cut, once a
    // thread has read it.
    void ShowSolutionHtml(const QString& html);
    void StartReading();
    void AbandonReading();
    void TakeReadPage();
    void CopySolution();
    void SaveSolutionClick();

    TNotationSetting* Notation;
    QString Expression;
    std::shared_ptr<const TReportSource> Report;
    std::shared_ptr<const TSolutionSource> Source;
    std::optional<TSolutionDocument> Shown;
    int ZhegalkinMethodShown = 0;  // the combo box's index the document was built for
    QString UnreadPage;            // a long page until its reading starts
    bool Painted = false;
    std::future<QTextDocument*> Reading;
    QTimer* ReadingPoll = nullptr;

    QString ExpressionCaption;
    std::vector<TFunctionProperties::TRowLink> Links;
    QString PressedAnchor;
};

}  // namespace tavrel
