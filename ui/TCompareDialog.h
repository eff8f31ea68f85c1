#pragma once

#include <QDialog>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/BuildState.h"
#include "engine/TruthTable.h"

class QPlainTextEdit;
class QPushButton;

namespace tavrel {

class TForm1;
class TLawProofWindow;
class TLogEdit;

// "Сравнить с выражением": a second expression, in a field that takes the
// language as the main one does, against the table the window shows. The
// verdict is the one `tavrel-cli --equiv` prints.
class TCompareDialog : public QDialog {
    Q_OBJECT
public:
    explicit TCompareDialog(TForm1& form);
    ~TCompareDialog() override;

    // Builds the second expression as "=" would, and compares. A refusal is
    // shown as the builder shows it, with the word selected in this field.
    void Compare();

    QPlainTextEdit* FirstText;
    TLogEdit* SecondEdit;
    QPushButton* CompareButton;
    QPlainTextEdit* VerdictText;
    // "Показать строку N": the first difference in the main grid, offered
    // only when the rows compared are the grid's own rows.
    QPushButton* ShowRowButton;
    // "Доказать по законам": offered once the two are found equivalent.
    QPushButton* ProveButton;
    QPointer<TLawProofWindow> ProofWindow;
    // The verdict as the tool prints it, empty before a comparison.
    QString Verdict;
    int64_t DifferingRow = 0;

private:
    void TableChanged();
    void SetVerdict(const QString& text);
    void ProveClick();

    TForm1& Form;
    // The second field's own state: a word it rejected is searched for
    // again, as the main field's is, without touching the main one.
    TBuildState State;
    // The table the verdict is about.
    std::shared_ptr<const TTruthTable> ComparedTable;
    // The two texts found equivalent, in the engine's code page; what the
    // proof is about even once either field has changed.
    std::string ProvedFirst, ProvedSecond;
};

}  // namespace tavrel
