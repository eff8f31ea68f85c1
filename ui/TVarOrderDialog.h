#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tavrel {

// A variable the user typed for a column the expression ignores, as the
// engine names it, or why the text names none (Russian, for the dialog).
struct TDummyAnswer {
    QString Name;
    QString Error;
};
// Upper-cased, with "*" put before a name that begins with a letter; refused
// when it is no variable name, is one of `columns`, or would make more than
// maxVarCount columns.
TDummyAnswer DummyOfText(const QString& text, const QStringList& columns, int maxVarCount);

// "Порядок переменных": the table's variable columns, put in the order
// the user wants, with columns of their own for variables the expression
// does not name. The window rebuilds the table in the order accepted.
class TVarOrderDialog : public QDialog {
    Q_OBJECT
public:
    // columns: the table's variables as they stand; own: those the
    // expression names, in the order it names them.
    TVarOrderDialog(const QStringList& columns, const QStringList& own, int maxVarCount,
                    QWidget* parent = nullptr);

    QStringList Columns() const;

    QListWidget* List;
    QPushButton *UpButton, *DownButton, *AlphabetButton, *AsWrittenButton;
    QLineEdit* DummyEdit;
    QPushButton *AddButton, *RemoveButton;
    QLabel* Error;
    QPushButton* OkButton;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Move(int by);
    void SortByName();
    void AsWritten();
    void AddDummy();
    void RemoveDummy();
    void SetColumns(const QStringList& columns, int current);
    void UpdateButtons();

    QStringList Own;
    int MaxVarCount;
};

}  // namespace tavrel
