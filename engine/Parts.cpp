#include "engine/Parts.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_set>

#include "engine/Words.h"

namespace tavrel {
namespace {

// The words of all parts of a block stay under this many, so a pasted
// megabyte of operators still evaluates in a few megabytes.
constexpr size_t kBlockBudgetWords = size_t{1} << 18;

}  // namespace

TPartColumns::TPartColumns(const TFormula& formula)
    : signs_(formula.HasSigns()), varCount_(static_cast<int32_t>(formula.varNames.size())) {
    // Equal trees are evaluated once, found by their operands' identities.
    std::map<std::tuple<char, int32_t, int32_t>, size_t> known;
    std::vector<size_t> uniqueOf(formula.nodes.size());
    for (size_t i = 0; i < formula.nodes.size(); ++i) {
        const auto& n = formula.nodes[i];
        std::tuple<char, int32_t, int32_t> key{n.code, n.var, -1};
        if (n.left >= 0)
            std::get<1>(key) = static_cast<int32_t>(uniqueOf[static_cast<size_t>(n.left)]);
        if (n.right >= 0)
            std::get<2>(key) = static_cast<int32_t>(uniqueOf[static_cast<size_t>(n.right)]);
        const auto [it, added] = known.emplace(key, unique_.size());
        if (added) {
            unique_.push_back({n.code, std::get<1>(key), std::get<2>(key)});
        }
        uniqueOf[i] = it->second;
    }
    root_ = uniqueOf[static_cast<size_t>(formula.root)];

    // Nodes come in the order their tokens are finished, each after its
    // parts, left part before right: the columns' order, first occurrence
    // first. Parts written alike are one part.
    const std::vector<int32_t> parents = formula.Parents();
    std::unordered_set<std::string> written;
    for (size_t i = 0; i < formula.nodes.size(); ++i) {
        const auto node = static_cast<int32_t>(i);
        if (uniqueOf[i] == root_ || !formula.IsOperator(node) || formula.nodes[i].inSign ||
            formula.InsideChain(node, parents))
            continue;
        std::string header = WrittenText(formula, node);
        // Two parts alike in the language's words may differ in the signs
        // the student wrote them with.
        std::string withSigns = formula.HasSigns() ? SignedText(formula, node) : std::string();
        if (!written.insert(formula.HasSigns() ? withSigns : header).second) continue;
        columns_.push_back(uniqueOf[i]);
        headers_.push_back(std::move(header));
        if (formula.HasSigns()) signedHeaders_.push_back(std::move(withSigns));
    }
    blockWords_ = std::clamp<size_t>(kBlockBudgetWords / unique_.size(), 1, 64);
    words_.resize(unique_.size() * blockWords_);
}

uint64_t TPartColumns::HeaderBytes(const TFormula& formula) {
    const std::vector<int32_t> parents = formula.Parents();
    uint64_t bytes = 0;
    for (size_t i = 0; i < formula.nodes.size(); ++i) {
        const auto node = static_cast<int32_t>(i);
        if (node != formula.root && formula.IsOperator(node) && !formula.nodes[i].inSign &&
            !formula.InsideChain(node, parents))
            bytes += WrittenBytes(formula, node);
    }
    return bytes;
}

void TPartColumns::Evaluate(int64_t firstWord, size_t count) {
    const auto first = static_cast<uint64_t>(firstWord);
    for (size_t u = 0; u < unique_.size(); ++u) {
        const TUnique& p = unique_[u];
        uint64_t* d = words_.data() + u * blockWords_;
        const uint64_t* a = p.a >= 0 && p.code != 'v' ? Unique(static_cast<size_t>(p.a)) : nullptr;
        const uint64_t* b = p.b >= 0 ? Unique(static_cast<size_t>(p.b)) : nullptr;
        if (p.code == 'v')
            FillVariableWords(d, varCount_ - 1 - p.a, first, count);
        else if (p.code == '0' || p.code == '1')
            std::fill_n(d, count, p.code == '1' ? ~uint64_t{0} : 0);
        else
            ApplyWordOp(p.code, d, a, b ? b : a, count);
    }
}

std::string TPartColumns::Digits(size_t column, int64_t firstRow, int64_t count) {
    std::string out;
    out.reserve(static_cast<size_t>(std::max<int64_t>(count, 0)));
    for (int64_t row = firstRow; row < firstRow + count;) {
        const int64_t word = row / 64;
        const size_t n = std::min<size_t>(
            blockWords_, static_cast<size_t>((firstRow + count - 1) / 64 - word + 1));
        Evaluate(word, n);
        const uint64_t* words = Words(column);
        for (; row < firstRow + count && row < (word + static_cast<int64_t>(n)) * 64; ++row)
            out += ((words[row / 64 - word] >> (row & 63)) & 1) ? '1' : '0';
    }
    return out;
}

}  // namespace tavrel
