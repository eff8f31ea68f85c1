#include <bit>

#include "analysis/Internal.h"
#include "analysis/Minimal.h"
#include "analysis/Solution.h"

namespace tavrel::analysis {

std::optional<TMinimizeWorking> MinimizeWorking(const TPartialFunction& pf, bool dnf) {
    const auto all = dnf ? AllMinimalDnf(pf.f) : AllMinimalCnf(pf.f);
    if (!all) return std::nullopt;
    TMinimizeWorking w;
    w.dnf = dnf;
    w.workingShown = false;
    const auto bit = [](const TBitWords& bits, int64_t r) {
        return !bits.empty() && (bits[static_cast<size_t>(r >> 6)] >> (r & 63) & 1);
    };
    for (int64_t r = 0; r < detail::RowCount(pf.f.n); ++r) {
        if (bit(pf.free, r))
            w.dontCare.push_back(r + 1);
        else if (bit(pf.f.bits, r) == dnf)
            w.rows.push_back(r + 1);
    }
    for (const auto& form : all->forms) w.minimal.push_back({{}, form.text, form.literals});
    w.more = all->more || !all->complete;
    return w;
}

TKarnaughWorking KarnaughWorking(const TPartialFunction&) { return {}; }

}  // namespace tavrel::analysis
