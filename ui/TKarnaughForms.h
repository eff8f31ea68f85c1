#pragma once

#include <QWidget>
#include <optional>

#include "analysis/Minimal.h"
#include "writers/Notation.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace tavrel {

class TKarnaughView;

// The map tab: the Karnaugh map with the groups of one minimal form, a
// choice of ДНФ or КНФ, and buttons that go through every minimal form of
// that kind, the formula shown above the map.
class TKarnaughForms : public QWidget {
    Q_OBJECT
public:
    TKarnaughForms(const analysis::TFunction& function, const TBitWords& free,
                   std::optional<analysis::TMinimalForms> dnf,
                   std::optional<analysis::TMinimalForms> cnf,
                   const std::vector<analysis::TCube>& groups, QWidget* parent = nullptr);

    QRadioButton* DnfChoice;
    QRadioButton* CnfChoice;
    QPushButton* PreviousButton;
    QPushButton* NextButton;
    QLabel* FormNumber;
    QLabel* FormText;
    QScrollArea* Scroll;
    TKarnaughView* View;

    // The form shown, from 0, of the kind chosen.
    int Shown() const { return Index; }
    const analysis::TMinimalForms* Forms() const;
    void SetNotation(writers::TNotation notation);

private:
    void Step(int by);
    void ShowForm();

    std::optional<analysis::TMinimalForms> Dnf, Cnf;
    int Index = 0;
    writers::TNotation Notation = writers::TNotation::Words;
};

}  // namespace tavrel
