// Minimal two-level forms.

#include <bit>

#include "analysis/Internal.h"

namespace tavrel::analysis {

using namespace detail;

namespace {

std::string FormText(const TFunction& f, const std::vector<TCube>& terms, bool dnf) {
    std::string text;
    for (size_t i = 0; i < terms.size(); ++i) {
        if (i) text += dnf ? " OR " : " AND ";
        AppendTerm(text, f, terms[i], dnf, terms.size() > 1);
    }
    return text;
}

// Builds one canonical form, not a searched one: each row of 1 (ДНФ) or of 0 (КНФ) becomes a full
// term of f.n literals, so proven is left false; e.g. n = 3 with two such rows gives 6 literals.
std::optional<TMinimalForm> Minimal(const TFunction& f, bool dnf) {
    if (f.n > kMaxMinimizeVars) return std::nullopt;
    TMinimalForm form;
    const TClass c = Classify(f);
    if (c != TClass::Satisfiable) {
        form.text = c == TClass::Tautology ? "TRUE" : "FALSE";
        return form;
    }
    const uint32_t all = (1u << f.n) - 1;
    for (uint32_t r = 0; r < (1u << f.n); ++r) {
        const bool one = f.bits[r >> 6] >> (r & 63) & 1;
        // A КНФ sum stores its row complemented within the n bits, so that it is 0 only on that
        // row: n = 3, r = 5 (101) stores 010.
        if (one == dnf) form.terms.push_back({all, dnf ? r : ~r & all});
    }
    form.literals = static_cast<int>(form.terms.size()) * f.n;
    form.text = FormText(f, form.terms, dnf);
    form.proven = false;
    return form;
}

}  // namespace

std::optional<TMinimalForm> MinimalDnf(const TFunction& f) { return Minimal(f, true); }
std::optional<TMinimalForm> MinimalCnf(const TFunction& f) { return Minimal(f, false); }

}  // namespace tavrel::analysis
