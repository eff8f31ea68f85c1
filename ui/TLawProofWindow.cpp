/*
 * Turns two expression texts into a proof that both reduce to the same reduced DNF, and shows it
 * in a read-only window. LawProofText builds the chain of the second text only if the first
 * succeeded. On any failure it returns only that chain's message, as one sentence. Otherwise the
 * writer formats both chains.
 */
#include "ui/TLawProofWindow.h"

#include <QPlainTextEdit>
#include <algorithm>

#include "analysis/Laws.h"
#include "ui/TEngineText.h"
#include "writers/LawsText.h"

namespace tavrel {

namespace {

// A chain of the text as the tool reads its argument: one line.
analysis::TLawChain ReducedChain(std::string text) {
    // Line breaks become spaces, so the chain is built from a single line of text.
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    return analysis::LawChain(text, analysis::TLawTarget::ReducedDnf);
}

}  // namespace

QString LawProofText(const std::string& first, const std::string& second) {
    const analysis::TLawChain a = ReducedChain(first);
    // On failure b repeats a, so the check below reports the first chain's message.
    const analysis::TLawChain b = a.ok ? ReducedChain(second) : a;
    if (!a.ok || !b.ok) return Sentence(a.ok ? b.message : a.message) + u'\n';
    return QString::fromStdString(writers::LawProofText(a, b));
}

TLawProofWindow::TLawProofWindow(QWidget* parent)
    : TLinesWindow(QStringLiteral("ProofLines"), 110, 26, parent) {
    setObjectName(QStringLiteral("LawProofWindow"));
    setWindowTitle(QStringLiteral("Доказать по законам"));
}

void TLawProofWindow::SetText(const QString& text) {
    ShowText(text);
    // The text field takes focus, so keys act on the lines at once.
    Lines->setFocus(Qt::OtherFocusReason);
}

}  // namespace tavrel
