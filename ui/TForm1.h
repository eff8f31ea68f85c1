#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/BuildState.h"
#include "engine/Formula.h"
#include "engine/Parts.h"
#include "engine/TruthTable.h"
#include "form/WindowOps.h"
#include "ui/TDesktop.h"

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;
class QToolButton;

namespace tavrel {

class TCompareDialog;
struct TFunctionProperties;
class TFormWindowOps;
class TGoToRowDialog;
class TLogEdit;
class TMenuKeysFilter;
class TNotationSetting;
class TPropertiesDialog;
class TTextbookDialog;
class TVectorDialog;
class TTableGrid;
class TTableWindow;
class TVarOrderDialog;
class TWorkedRowWindow;

// The program's one window: the expression field, the truth-table grid, the
// word buttons, the menu and the status bar. Every control is a public
// member under its name, which is also its objectName.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // The most variables the window builds, as many as the engine: the
    // grid holds only the rows in view and counts its scroll bar in rows,
    // so no height in pixels limits the table.
    static constexpr int kMaxVarCount = kEngineMaxVarCount;

    // How long a build runs before the cursor shows the window busy, and
    // before a progress box offers to cancel it. Tests shorten them.
    int BusyCursorAfterMs = 500;
    int ProgressAfterMs = 1500;
    // How long the properties window, shown, waits for its solution before
    // it paints without it; the solution then comes to its tab. Painting
    // while the solution is worked out slows both on two cores, and a
    // window that opens whole does not flash "Решение строится…".
    int SolutionWaitMs = 50;

    explicit TForm1(TDesktop desktop = TDesktop::System(), QWidget* parent = nullptr);
    ~TForm1() override;

    TLogEdit* LogEdit;
    QGroupBox* GroupBox1;
    TTableGrid* Grid1;
    QGroupBox* GroupBox2;
    QToolButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4;
    QToolButton *SpeedButton5, *SpeedButton7, *SpeedButton8, *SpeedButton9;
    QStatusBar* StatusBar1;
    QLabel *StatusPanel0, *StatusPanel1;
    QMenuBar* MainMenu1;
    QMenu *Edit6, *Help1;
    QAction *Reset1, *N2, *Copy1, *Paste1, *FromTextbook1, *N3, *Exit1;
    QAction* FromVector1;
    QAction *Helptopic1, *N1, *AboutCalculator1;
    // The grid's context menu; its items act on the table last built.
    QMenu* GridMenu;
    QAction *CopyTable1, *SaveTable1, *N4, *Properties1, *Compare1, *N5;
    QMenu* ShowRows1;
    QAction *PartColumns1, *WorkedRow1, *GoToRow1, *VarOrder1, *TableWindow1;
    QPointer<TPropertiesDialog> PropertiesWindow;
    QPointer<TTextbookDialog> TextbookWindow;
    QPointer<TVectorDialog> VectorWindow;
    QPointer<TWorkedRowWindow> WorkedRowWindow;
    QPointer<TGoToRowDialog> GoToRowWindow;
    QPointer<TCompareDialog> CompareWindow;
    QPointer<TVarOrderDialog> VarOrderWindow;
    QPointer<TTableWindow> TableWindow;
    // The variable columns the user chose; "=" keeps them while the
    // expression names the same variables.
    TColumnOrder VarOrder;
    // How the properties window and the worked row write formulas.
    TNotationSetting* Notation = nullptr;
    // The row "Как получена строка N..." acts on: the one under the mouse
    // when the menu opened, or the current cell's from the keyboard; 0 for
    // none.
    int64_t MenuRow = 0;
    // The field's text when the grid's rows were last filled.
    QString BuiltExpression;

    // Asks where to save the table: the filters as the file dialog takes
    // them, and the one chosen. Returns the path, empty when cancelled. A
    // test replaces it to save without a dialog.
    std::function<QString(const QString& filters, QString& filter)> SaveDialog;
    // The same for the properties window's solution.
    std::function<QString(const QString& filters, QString& filter)> SolutionSaveDialog;

    // Every message box of the window passes through MessageBox; a test
    // replaces MessageBoxHandler to see the boxes instead of blocking on them.
    std::function<void(const QString& text, const QString& caption, int flags)> MessageBoxHandler;
    void MessageBox(const QString& text, const QString& caption, int flags);
    // A field's text in the engine's code page; unset, once its box has said
    // why, when the text holds a character the code page has not.
    std::optional<std::string> EngineText(const QString& text);

    TDesktop Desktop;

    void InsertKeyword(int number);
    void SpeedButton9Click();
    void Reset1Click();
    void Copy1Click();
    void Paste1Click();
    // Opens "Вставить из учебника"; its text goes in at the caret.
    void FromTextbookClick();
    // Opens the properties window for the function the dialog reads; the
    // table in the window stays as it is.
    void FromVectorClick();
    void Exit1Click();
    void Helptopic1Click();
    void AboutCalculator1Click();
    void StatusBar1Click();
    // Opens the grid's menu; `row` is the table row its working items act on,
    // 0 for none.
    void ShowGridMenu(const QPoint& globalPos, int64_t row = 0);
    void UpdateGridMenu();
    void CopyTableClick();
    void SaveTableClick();
    void PropertiesClick();
    void CompareClick();
    void PartColumnsClick(bool checked);
    void WorkedRowClick();
    void GoToRowClick();
    void VarOrderClick();
    // Rebuilds the table the grid shows with its variable columns in this
    // order (engine names), as "=" builds.
    void BuildInOrder(const std::vector<std::string>& columns);
    void TableWindowClick();
    // Opens, or fills again, the window that works row `row` by hand.
    void ShowWorkedRow(int64_t row);
    // Scrolls the grid to the row, selects its F cell and brings the
    // window forward, from wherever the row was named.
    void GoToTableRow(int64_t row);

    QString CopyrightNotice() const;
    QString AboutText() const;
    QUrl MakerPage() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The formula of the text the field holds after a build, checked again
    // on a state of its own; nullptr when it does not read as one.
    std::shared_ptr<const TFormula> FormulaOfField() const;
    // The tool's reason for a text that has no parts to show, as a sentence.
    static QString NotAFormulaSentence(const char* what);
    // The parts' columns as the grid shows them, for copying and saving;
    // nullptr while they are not shown.
    std::unique_ptr<TPartColumns> ShownParts() const;
    void CreateControls();
    void CreateButtons();
    void CreateMenu();
    void CreateStatusBar();
    void CreateGridMenu();
    void CreateWorkingItems();
    // "=" with this order; the window keeps it once the grid shows its table.
    void BuildWithOrder(TColumnOrder order);
    void UpdateWorkingItems();
    void AimWorkingItems(int64_t row);
    void LinkWitnesses(TPropertiesDialog* dialog, std::shared_ptr<const TTruthTable> table);
    // Whether `window` is open; if so, it is brought to the front, as a
    // second click on the item that opened it asks.
    static bool BroughtToFront(QWidget* window);
    // Opens the properties window for `properties`, in place of one open.
    void ShowProperties(TFunctionProperties properties);
    void ShowProperties(TPropertiesDialog* window);  // one of the form's, not yet shown
    void FormCreate();
    void FormShow();

    TBuildState State;
    std::unique_ptr<TFormWindowOps> WindowOps;
    TMenuKeysFilter* MenuKeys;
};

// Shows a box the way the platform's message box did: the icon comes from
// the flags, and LF CR breaks are drawn as the line breaks they meant.
void ShowPlatformMessageBox(QWidget* owner, const QString& text, const QString& caption, int flags);

}  // namespace tavrel
