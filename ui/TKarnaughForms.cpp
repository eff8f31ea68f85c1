/*
 * Lets the user browse the minimal DNF or CNF forms of a function drawn on a Karnaugh map. The
 * constructor keeps both optional sets of forms and builds the radio choice, the previous and next
 * buttons, and a scrolled TKarnaughView. Forms picks the set for the checked choice, and Step
 * moves Index through it cyclically. ShowForm sends the current form's terms to the view, and its
 * number and text, in the chosen Notation, to the labels. Switching between DNF and CNF resets
 * Index to 0.
 */
#include "ui/TKarnaughForms.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/TKarnaughView.h"

namespace tavrel {

TKarnaughForms::TKarnaughForms(const analysis::TFunction& function, const TBitWords& free,
                               std::optional<analysis::TMinimalForms> dnf,
                               std::optional<analysis::TMinimalForms> cnf,
                               const std::vector<analysis::TCube>& groups, QWidget* parent)
    : QWidget(parent), Dnf(std::move(dnf)), Cnf(std::move(cnf)) {
    setObjectName(QStringLiteral("KarnaughForms"));
    auto* layout = new QVBoxLayout(this);
    auto* controls = new QHBoxLayout;
    DnfChoice = new QRadioButton(QStringLiteral("&ДНФ"), this);
    DnfChoice->setObjectName(QStringLiteral("DnfChoice"));
    CnfChoice = new QRadioButton(QStringLiteral("КН&Ф"), this);
    CnfChoice->setObjectName(QStringLiteral("CnfChoice"));
    DnfChoice->setChecked(true);
    // CNF can be chosen only when its forms were given; DNF is checked first whether or not its
    // forms exist.
    CnfChoice->setEnabled(Cnf.has_value());
    PreviousButton = new QPushButton(QStringLiteral("П&редыдущая"), this);
    PreviousButton->setObjectName(QStringLiteral("PreviousForm"));
    NextButton = new QPushButton(QStringLiteral("С&ледующая"), this);
    NextButton->setObjectName(QStringLiteral("NextForm"));
    FormNumber = new QLabel(this);
    FormNumber->setObjectName(QStringLiteral("FormNumber"));
    for (QWidget* widget : {static_cast<QWidget*>(DnfChoice), static_cast<QWidget*>(CnfChoice),
                            static_cast<QWidget*>(PreviousButton),
                            static_cast<QWidget*>(NextButton), static_cast<QWidget*>(FormNumber)})
        controls->addWidget(widget);
    controls->addStretch(1);
    layout->addLayout(controls);

    FormText = new QLabel(this);
    FormText->setObjectName(QStringLiteral("FormText"));
    FormText->setWordWrap(true);
    FormText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(FormText);

    Scroll = new QScrollArea(this);
    Scroll->setObjectName(QStringLiteral("KarnaughScroll"));
    Scroll->setBackgroundRole(QPalette::Base);
    View = new TKarnaughView(function, groups, Scroll, free);
    Scroll->setWidget(View);
    Scroll->setAlignment(Qt::AlignCenter);
    layout->addWidget(Scroll, 1);

    connect(PreviousButton, &QPushButton::clicked, this, [this] { Step(-1); });
    connect(NextButton, &QPushButton::clicked, this, [this] { Step(1); });
    // toggled fires for DnfChoice both on and off, so this one connection covers a switch to CNF
    // and back.
    connect(DnfChoice, &QRadioButton::toggled, this, [this] {
        Index = 0;
        ShowForm();
    });
    // Without DNF forms, the labels stay empty until a choice shows a form.
    if (Dnf) ShowForm();
}

const analysis::TMinimalForms* TKarnaughForms::Forms() const {
    const auto& forms = DnfChoice->isChecked() ? Dnf : Cnf;
    // Null when the chosen set was not given.
    return forms ? &*forms : nullptr;
}

void TKarnaughForms::SetNotation(writers::TNotation notation) {
    Notation = notation;
    View->SetNotation(notation);
    ShowForm();
}

void TKarnaughForms::Step(int by) {
    const analysis::TMinimalForms* forms = Forms();
    if (!forms || forms->forms.empty()) return;
    const int count = int(forms->forms.size());
    // Past the last form comes the first again.
    Index = (Index + by + count) % count;
    ShowForm();
}

void TKarnaughForms::ShowForm() {
    const analysis::TMinimalForms* forms = Forms();
    // The CNF choice tells the view to draw sums rather than products.
    const bool sums = CnfChoice->isChecked();
    if (!forms || forms->forms.empty()) return;
    const analysis::TMinimalForm& form = forms->forms[size_t(Index)];
    std::vector<analysis::TCube> terms = form.terms;
    // A constant form has no terms. One empty cube stands in for it so that the view still gets a
    // term: TRUE for DNF, FALSE for CNF.
    if (terms.empty() && form.text == (sums ? "FALSE" : "TRUE")) terms = {analysis::TCube{}};
    View->ShowForm(terms, sums);
    const int count = int(forms->forms.size());
    QString number = QStringLiteral("форма %1 из %2").arg(Index + 1).arg(count);
    // The note is added when the set says there are more forms or was not found in full.
    if (forms->more || !forms->complete) number += QStringLiteral(" (есть и другие)");
    FormNumber->setText(number);
    // With a single form there is nothing to step to, so both buttons are disabled.
    PreviousButton->setEnabled(count > 1);
    NextButton->setEnabled(count > 1);
    FormText->setText(QStringLiteral("F = ") +
                      QString::fromStdString(writers::InNotation(form.text, Notation)));
    // The view is resized to its new content, so the scroll area scrolls over the whole map.
    View->adjustSize();
}

}  // namespace tavrel
