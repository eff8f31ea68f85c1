#pragma once

#include <QStringList>
#include <QWidget>
#include <vector>

#include "analysis/Analysis.h"
#include "analysis/Karnaugh.h"
#include "writers/Notation.h"

namespace tavrel {

// The Karnaugh map of a function of 2 to 6 variables with the groups of a
// minimal form outlined, one colour each: groups of ones for a ДНФ, of
// zeros for a КНФ. Free rows show "-". Everything is measured from the
// font, so the picture grows with the screen's font and stays sharp.
class TKarnaughView : public QWidget {
    Q_OBJECT
public:
    TKarnaughView(const analysis::TFunction& function, std::vector<analysis::TCube> groups,
                  QWidget* parent = nullptr, const TBitWords& free = {});

    // The terms of a form: products, or with `sums` the sums of a КНФ as
    // analysis::TMinimalForm holds them. A constant form has no terms; the
    // one that fills the map (TRUE of a ДНФ, FALSE of a КНФ) is one group.
    void ShowForm(const std::vector<analysis::TCube>& terms, bool sums);

    const analysis::TKarnaughLayout& Layout() const { return MapLayout; }
    // The cells each group outlines: where the product is 1, or the sum 0.
    const std::vector<analysis::TCube>& Groups() const { return GroupCubes; }
    bool ShowsSums() const { return Sums; }
    // How the names and the groups' terms are written, as the rest of the
    // properties window writes its formulas.
    void SetNotation(writers::TNotation notation);
    // What the cell of table row `row` (from 0) shows: '0', '1' or '-'.
    char ValueAt(uint32_t row) const { return row < Values.size() ? Values[row] : 0; }
    static QColor GroupColour(int group);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct TMetrics;
    TMetrics Measure() const;
    QString TermText(analysis::TCube cube) const;
    QString MapTitle(int map) const;
    QString AxisNames(int first, int count) const;
    QString NameText(int v) const;

    analysis::TKarnaughLayout MapLayout;
    std::vector<char> Values;  // per table row, '0', '1' or '-'
    QStringList Names;
    std::vector<analysis::TCube> GroupCubes;
    bool Sums = false;
    writers::TNotation Notation = writers::TNotation::Words;
};

}  // namespace tavrel
