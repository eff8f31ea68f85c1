#pragma once

#include <QStringList>
#include <QWidget>
#include <vector>

#include "analysis/Analysis.h"
#include "analysis/Karnaugh.h"

namespace tavrel {

// The Karnaugh map of a function of 2 to 6 variables with the groups of a
// minimal ДНФ outlined, one colour each. Everything is measured from the
// font, so the picture grows with the screen's font and stays sharp.
class TKarnaughView : public QWidget {
    Q_OBJECT
public:
    TKarnaughView(const analysis::TFunction& function, std::vector<analysis::TCube> groups,
                  QWidget* parent = nullptr);

    const analysis::TKarnaughLayout& Layout() const { return MapLayout; }
    const std::vector<analysis::TCube>& Groups() const { return GroupCubes; }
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

    analysis::TKarnaughLayout MapLayout;
    std::vector<char> Values;  // per table row, '0' or '1'
    QStringList Names;
    std::vector<analysis::TCube> GroupCubes;
};

}  // namespace tavrel
