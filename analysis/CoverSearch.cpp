// The cheapest covers of the rows of 1 by prime implicants, by branch and
// bound: essential primes taken, dominated rows and primes dropped, and a
// branch cut off when its cost plus a lower bound (disjoint rows, or each
// row's cheapest share of a prime) cannot beat the best cover.
//
// Listing every cheapest cover is the same search with the bound held at
// that cost plus one, so that ties are explored instead of cut; a prime
// is then dropped only when another covers as much for strictly less, as
// one of equal cost may stand in another cheapest cover.

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>

#include "analysis/Cover.h"

namespace tavrel::analysis::detail {
namespace {

// Every function of eight variables tried so far was proven within it, the
// hardest being random ones that are nearly all 1 or all 0; past it the best
// cover found is returned, unproven, after a second or two at most.
constexpr int64_t kNodeCap = 5000;
// Ties cannot be cut, so listing them takes more nodes than finding one
// cover: of 2,000 random functions of eight variables one needed more than
// the bound above, and none more than this, each well within a second.
constexpr int64_t kListingNodeCap = 40000;
constexpr int kRootSubgradientRounds = 2000;
constexpr int kSubgradientRounds = 100;

using TPrices = std::array<double, 256>;  // per row; negative for none yet

class TCoverSearch {
public:
    explicit TCoverSearch(const std::vector<TPrime>& primes) : primes_(primes) {}

    std::vector<int> Solve(const TRows& rows, bool& proven) {
        std::vector<int> all(primes_.size());
        for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
        Greedy(rows, all);
        TPrices prices;
        prices.fill(-1);
        Search(rows, all, 0, prices);
        proven = nodes_ <= kNodeCap || bestCost_ <= rootBound_;
        return best_;
    }

    std::vector<std::vector<int>> SolveAll(const TRows& rows, int cost, size_t limit,
                                           bool& complete) {
        listing_ = true;
        limit_ = limit;
        bestCost_ = cost + 1;
        std::vector<int> all(primes_.size());
        for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
        TPrices prices;
        prices.fill(-1);
        Search(rows, all, 0, prices);
        complete = nodes_ <= Cap() || found_.size() >= limit_;
        for (auto& cover : found_) std::sort(cover.begin(), cover.end());
        return found_;
    }

private:
    const std::vector<TPrime>& primes_;
    std::vector<int> chosen_, best_;
    int bestCost_ = INT_MAX;  // listing: one more than the cost listed
    int64_t nodes_ = 0;
    int rootBound_ = 0;  // a cover this cheap ends the search
    bool listing_ = false;
    size_t limit_ = 0;
    std::vector<std::vector<int>> found_;

    void Record(int cost) {
        if (listing_) {
            if (cost < bestCost_ && found_.size() < limit_) found_.push_back(chosen_);
            return;
        }
        if (cost < bestCost_) {
            bestCost_ = cost;
            best_ = chosen_;
        }
    }

    // A first cover to bound the search: the best rows per literal each
    // time, then any prime the others make redundant dropped.
    void Greedy(const TRows& rows, const std::vector<int>& cols) {
        std::vector<int> pick;
        for (TRows left = rows; !left.Empty();) {
            int bestCol = -1;
            double bestRatio = 0;
            for (int c : cols) {
                const TPrime& p = primes_[static_cast<size_t>(c)];
                const double ratio = (p.rows & left).Count() / static_cast<double>(p.cost);
                if (ratio > bestRatio) bestRatio = ratio, bestCol = c;
            }
            pick.push_back(bestCol);
            left = left.Minus(primes_[static_cast<size_t>(bestCol)].rows);
        }
        for (size_t i = pick.size(); i-- > 0;) {
            TRows left = rows;
            for (size_t j = 0; j < pick.size(); ++j)
                if (j != i) left = left.Minus(primes_[static_cast<size_t>(pick[j])].rows);
            if (left.Empty()) pick.erase(pick.begin() + static_cast<std::ptrdiff_t>(i));
        }
        chosen_ = pick;
        int cost = 0;
        for (int c : pick) cost += primes_[static_cast<size_t>(c)].cost;
        Record(cost);
        chosen_.clear();
    }

    int64_t Cap() const { return listing_ ? kListingNodeCap : kNodeCap; }

    bool Stopped() const {
        return nodes_ > Cap() || (listing_ ? found_.size() >= limit_ : bestCost_ <= rootBound_);
    }

    // Prices come down from the parent, a good start for the child's bound.
    void Search(TRows left, std::vector<int> cols, int cost, TPrices prices) {
        if (++nodes_ > Cap()) return;
        const bool root = nodes_ == 1;
        const size_t depth = chosen_.size();
        Reduce(left, cols, cost);
        if (left.Empty()) {
            Record(cost);
        } else {
            const int bound = LowerBound(left, cols, bestCost_ - cost, prices,
                                         root ? kRootSubgradientRounds : kSubgradientRounds);
            if (root) rootBound_ = cost + bound;
            if (cost + bound < bestCost_) Branch(left, cols, cost, prices);
        }
        chosen_.resize(depth);
    }

    // Column sets per row, over the surviving columns by position in cols.
    struct TRowCols {
        std::vector<int> rows;                    // the rows left
        std::vector<std::vector<uint64_t>> cols;  // per row, a bit per position in cols
        std::vector<int> count;
    };
    TRowCols RowCols(const TRows& left, const std::vector<int>& cols) const {
        TRowCols rc;
        std::array<int, 256> index{};
        left.ForEach([&](int r) {
            index[static_cast<size_t>(r)] = static_cast<int>(rc.rows.size());
            rc.rows.push_back(r);
        });
        const size_t words = (cols.size() + 63) / 64;
        rc.cols.assign(rc.rows.size(), std::vector<uint64_t>(words, 0));
        rc.count.assign(rc.rows.size(), 0);
        for (size_t i = 0; i < cols.size(); ++i)
            (primes_[static_cast<size_t>(cols[i])].rows & left).ForEach([&](int r) {
                const auto at = static_cast<size_t>(index[static_cast<size_t>(r)]);
                rc.cols[at][i >> 6] |= uint64_t{1} << (i & 63);
                ++rc.count[at];
            });
        return rc;
    }

    void Reduce(TRows& left, std::vector<int>& cols, int& cost) {
        for (bool changed = true; changed && !left.Empty();) {
            changed = false;
            // Columns that no longer cover anything, or that another at no
            // greater cost covers as well.
            std::vector<std::pair<TRows, int>> eff;
            for (int c : cols) {
                const TRows e = primes_[static_cast<size_t>(c)].rows & left;
                if (!e.Empty()) eff.push_back({e, c});
            }
            std::sort(eff.begin(), eff.end(), [](const auto& a, const auto& b) {
                return a.first.Count() > b.first.Count();
            });
            std::vector<int> kept;
            std::vector<const std::pair<TRows, int>*> keptEff;
            for (const auto& e : eff) {
                const int cst = primes_[static_cast<size_t>(e.second)].cost;
                const bool dominated =
                    std::any_of(keptEff.begin(), keptEff.end(), [&](const auto* k) {
                        const int other = primes_[static_cast<size_t>(k->second)].cost;
                        return e.first.SubsetOf(k->first) &&
                               (listing_ ? other < cst : other <= cst);
                    });
                if (!dominated) {
                    kept.push_back(e.second);
                    keptEff.push_back(&e);
                }
            }
            changed = kept.size() != cols.size();
            cols = std::move(kept);

            const TRowCols rc = RowCols(left, cols);
            // A row only one column covers makes that column essential.
            for (size_t r = 0; r < rc.rows.size(); ++r) {
                if (rc.count[r] != 1) continue;
                for (size_t i = 0; i < rc.cols[r].size(); ++i) {
                    if (!rc.cols[r][i]) continue;
                    const int c =
                        cols[i * 64 + static_cast<size_t>(std::countr_zero(rc.cols[r][i]))];
                    if (left.Has(rc.rows[r])) {
                        chosen_.push_back(c);
                        cost += primes_[static_cast<size_t>(c)].cost;
                        left = left.Minus(primes_[static_cast<size_t>(c)].rows);
                        changed = true;
                    }
                    break;
                }
            }
            if (changed) continue;
            // A row whose columns include all of another's is covered
            // whenever that other is.
            for (size_t a = 0; a < rc.rows.size(); ++a) {
                if (!left.Has(rc.rows[a])) continue;
                for (size_t b = 0; b < rc.rows.size(); ++b) {
                    if (a == b || !left.Has(rc.rows[b]) || rc.count[b] > rc.count[a]) continue;
                    if (rc.count[b] == rc.count[a] && b > a)
                        continue;  // of equal rows keep the first
                    bool subset = true;
                    for (size_t i = 0; i < rc.cols[b].size() && subset; ++i)
                        subset = !(rc.cols[b][i] & ~rc.cols[a][i]);
                    if (subset) {
                        left.w[static_cast<size_t>(rc.rows[a] >> 6)] &=
                            ~(uint64_t{1} << (rc.rows[a] & 63));
                        changed = true;
                        break;
                    }
                }
            }
        }
    }

    // A lower bound on the cost of covering `left`, worked on only until it
    // reaches `enough`. First, rows no column shares each need their own
    // column: such rows are picked greedily in the graph of rows sharing a
    // column, best cost for fewest neighbours first. Then the Lagrangian
    // bound of the covering program, by subgradient rounds from the prices
    // where every row pays its cheapest share of a column's cost; it comes
    // close to the linear relaxation, which the symmetric functions need.
    //
    // When the bound falls short, the columns whose reduced cost would lift
    // it to `enough` are dropped from cols: no cheaper cover takes them.
    int LowerBound(const TRows& left, std::vector<int>& cols, int enough, TPrices& price,
                   int rounds) const {
        std::array<TRows, 256> adjacent{};
        std::array<int, 256> cheapest;
        TPrices share;
        cheapest.fill(INT_MAX);
        share.fill(1e9);
        std::vector<std::vector<uint8_t>> colRows(cols.size());
        for (size_t i = 0; i < cols.size(); ++i) {
            const TPrime& p = primes_[static_cast<size_t>(cols[i])];
            const TRows e = p.rows & left;
            const int count = e.Count();
            e.ForEach([&](int r) {
                const auto at = static_cast<size_t>(r);
                for (size_t k = 0; k < 4; ++k) adjacent[at].w[k] |= e.w[k];
                cheapest[at] = std::min(cheapest[at], p.cost);
                share[at] = std::min(share[at], p.cost / static_cast<double>(count));
                colRows[i].push_back(static_cast<uint8_t>(r));
            });
        }

        int disjoint = 0;
        for (TRows candidates = left; !candidates.Empty();) {
            int pick = -1;
            double bestScore = -1;
            candidates.ForEach([&](int r) {
                const auto at = static_cast<size_t>(r);
                const double score =
                    cheapest[at] / static_cast<double>((adjacent[at] & candidates).Count());
                if (score > bestScore) bestScore = score, pick = r;
            });
            disjoint += cheapest[static_cast<size_t>(pick)];
            candidates = candidates.Minus(adjacent[static_cast<size_t>(pick)]);
        }
        if (disjoint >= enough) return disjoint;

        double shares = 0;
        left.ForEach([&](int r) {
            shares += share[static_cast<size_t>(r)];
            if (price[static_cast<size_t>(r)] < 0)
                price[static_cast<size_t>(r)] = share[static_cast<size_t>(r)];
        });
        const auto rounded = [](double x) { return static_cast<int>(std::ceil(x - 1e-6)); };
        int bound = std::max(disjoint, rounded(shares));
        double bestLagrangian = -1;
        TPrices bestPrice = price;
        std::array<int, 256> covers;
        double scale = 2.0;
        int sinceBetter = 0;
        for (int iteration = 0; iteration < rounds && bound < enough; ++iteration) {
            covers.fill(0);
            double value = 0;
            left.ForEach([&](int r) { value += price[static_cast<size_t>(r)]; });
            for (size_t i = 0; i < cols.size(); ++i) {
                double reduced = primes_[static_cast<size_t>(cols[i])].cost;
                for (uint8_t r : colRows[i]) reduced -= price[r];
                if (reduced < 0) {
                    value += reduced;
                    for (uint8_t r : colRows[i]) ++covers[r];
                }
            }
            bound = std::max(bound, rounded(value));
            if (value > bestLagrangian + 1e-9) {
                bestLagrangian = value;
                bestPrice = price;
                sinceBetter = 0;
            } else if (++sinceBetter >= 20) {
                scale /= 2;
                sinceBetter = 0;
                if (scale < 1e-3) break;
            }
            double norm = 0;
            left.ForEach([&](int r) {
                norm += (1 - covers[static_cast<size_t>(r)]) * (1 - covers[static_cast<size_t>(r)]);
            });
            if (norm == 0) break;  // the prices price an exact cover: nothing to gain
            const double move = scale * (enough - value) / norm;
            left.ForEach([&](int r) {
                const auto at = static_cast<size_t>(r);
                price[at] = std::max(0.0, price[at] + move * (1 - covers[at]));
            });
        }
        if (bound >= enough || bestLagrangian < 0) return bound;
        std::vector<int> kept;
        for (size_t i = 0; i < cols.size(); ++i) {
            double reduced = primes_[static_cast<size_t>(cols[i])].cost;
            for (uint8_t r : colRows[i]) reduced -= bestPrice[r];
            if (reduced <= 0 || rounded(bestLagrangian + reduced) < enough) kept.push_back(cols[i]);
        }
        cols = std::move(kept);
        return bound;
    }

    // Every cover takes one of the columns of the row with fewest; the i-th
    // branch takes the i-th of them and leaves out those tried before it.
    void Branch(const TRows& left, std::vector<int> cols, int cost, const TPrices& prices) {
        const TRowCols rc = RowCols(left, cols);
        size_t row = 0;
        for (size_t r = 1; r < rc.rows.size(); ++r)
            if (rc.count[r] < rc.count[row]) row = r;
        std::vector<int> options;
        for (size_t i = 0; i < cols.size(); ++i)
            if (rc.cols[row][i >> 6] >> (i & 63) & 1) options.push_back(cols[i]);
        std::sort(options.begin(), options.end(), [&](int a, int b) {
            const auto& pa = primes_[static_cast<size_t>(a)];
            const auto& pb = primes_[static_cast<size_t>(b)];
            return (pa.rows & left).Count() * pb.cost > (pb.rows & left).Count() * pa.cost;
        });
        for (int c : options) {
            chosen_.push_back(c);
            Search(left.Minus(primes_[static_cast<size_t>(c)].rows), cols,
                   cost + primes_[static_cast<size_t>(c)].cost, prices);
            chosen_.pop_back();
            cols.erase(std::find(cols.begin(), cols.end(), c));
            if (Stopped()) return;
        }
    }
};

}  // namespace

std::vector<int> CheapestCover(const std::vector<TPrime>& primes, const TRows& rows, bool& proven) {
    TCoverSearch search(primes);
    return search.Solve(rows, proven);
}

std::vector<std::vector<int>> CoversOfCost(const std::vector<TPrime>& primes, const TRows& rows,
                                           int cost, size_t limit, bool& complete) {
    TCoverSearch search(primes);
    return search.SolveAll(rows, cost, limit, complete);
}

}  // namespace tavrel::analysis::detail
