// Arbitrary bytes as the text of the input field. Every input must end in
// exactly one table or exactly one message, the grid untouched by a refusal
// of the checks, and, where the table is small enough to reduce row by row,
// the builder must agree with the literal reduction cell for cell and
// failure for failure. Any disagreement aborts, so libFuzzer keeps the input.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "FakeWindow.h"
#include "analysis/Analysis.h"
#include "analysis/Dual.h"
#include "analysis/Laws.h"
#include "analysis/Solution.h"
#include "engine/Build.h"
#include "engine/Cp1251.h"
#include "engine/MyFunc.h"
#include "engine/Parts.h"
#include "engine/Textbook.h"
#include "engine/VarOrder.h"
#include "engine/WorkedRow.h"
#include "form/WindowOps.h"
#include "writers/SolutionText.h"

namespace tavrel {
namespace {

// Tables above this many variables are refused rather than built, which
// keeps a run in milliseconds and exercises the refusal as well.
constexpr int kMaxVarsBuilt = 16;
constexpr int kMaxVarsCompared = 10;
// The literal reduction costs about the square of the compact text's length
// per row; past this budget only rows spread over the table are compared.
constexpr size_t kLiteralBudget = size_t{1} << 25;

[[noreturn]] void Disagree(const char* what, const std::string& input) {
    std::fprintf(stderr, "\n*** %s\n*** input (UTF-8 where it maps): %s\n", what,
                 Cp1251ToUtf8(input).c_str());
    std::abort();
}

bool TouchesGrid(const std::string& call) {
    for (const char* prefix : {"ColCount", "RowCount", "Cell", "Width", "Rows"})
        if (call.rfind(prefix, 0) == 0) return true;
    return false;
}

// What the literal pipeline says, stage by stage, without the builder.
struct TLiteral {
    enum Stage { Normalize, Collect, Tokens, Bound, Evaluate, Table } stage = Table;
    std::string message;  // Windows-1251
    std::string normalized;
    TBuildState state;
    std::string compact;
};

TLiteral RunChecks(const std::string& input) {
    TLiteral out;
    TBuildState& state = out.state;
    test::TFakeWindow scratch;
    state.WorkExpr = input;
    NormalizeExpression(state, scratch, out.message);
    if (!out.message.empty()) return out.stage = TLiteral::Normalize, out;
    out.normalized = state.WorkExpr;

    state.WorkExpr = UpperCaseCyr("(" + state.WorkExpr + ")");
    CollectVariables(state, out.message);
    if (!out.message.empty()) return out.stage = TLiteral::Collect, out;
    CheckTokens(state, out.message);
    if (!out.message.empty()) return out.stage = TLiteral::Tokens, out;
    if (state.VarCount > kMaxVarsBuilt) {
        out.message = msg::TooManyVariables(kMaxVarsBuilt);
        return out.stage = TLiteral::Bound, out;
    }
    CompactExpression(state);
    out.compact = state.WorkExpr;
    return out;
}

void CheckCodec(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string text;
    TCodecError error;
    if (Utf8ToCp1251(bytes, text, error)) {
        if (Cp1251ToUtf8(text) != bytes) Disagree("UTF-8 did not survive the round trip", text);
    } else if (CodecErrorMessage(error, bytes).empty() || error.offset >= size) {
        Disagree("codec refusal without a message or a place", std::string(bytes));
    }
}

// The analysis of a small table must agree with the table and with itself:
// every witness shows what it claims, the polynomial transforms back into
// the column, and the perfect and minimal forms build the same column again.
constexpr int kMaxVarsAnalysed = 8;
constexpr int kMaxVarsRebuilt = 5;

bool At(const analysis::TFunction& f, int64_t row) {
    return f.bits[static_cast<size_t>(row >> 6)] >> (row & 63) & 1;
}

std::string Column(const TTruthTable& table) {
    std::string values;
    for (int32_t r = 0; r < table.RowCount(); ++r) values += table.Value(r);
    return values;
}

// The column `formula` builds over f's variables, in f's order.
std::string Rebuilt(const analysis::TFunction& f, const std::string& formula) {
    std::string text;
    for (const auto& name : f.names) text += "(" + name + " OR NOT " + name + ") AND ";
    test::TFakeWindow window(text + "(" + formula + ")");
    TBuildState state;
    BuildTruthTable(state, window);
    if (!window.table || window.table->VarCount() != f.n) return "no table";
    return Column(*window.table);
}

void CheckAnalysis(const TTruthTable& table, const std::string& input) {
    using namespace analysis;
    const auto made = FunctionOf(table);
    const std::string values = Column(table);
    // Digits other than 0 and 1 come from contrived names such as *"5".
    const bool binary = values.find_first_not_of("01") == std::string::npos;
    if (made.has_value() != binary)
        Disagree("a table's function exists exactly when its digits are binary", input);
    if (!made) return;
    const TFunction& f = *made;
    const int64_t rows = int64_t{1} << f.n;
    if (Collect([&](const TSink& out) { WriteVector(f, out); }) != values)
        Disagree("the vector differs from the column", input);

    const TBitWords coeffs = ZhegalkinCoefficients(f);
    TFunction back = f;
    back.bits.assign(coeffs.begin(), coeffs.end());
    if (!std::equal(f.bits.begin(), f.bits.end(), ZhegalkinCoefficients(back).begin()))
        Disagree("the polynomial does not transform back into the column", input);

    TPostClasses classes;
    std::vector<TVariableRole> roles;
    PostClassesAndRoles(f, coeffs, classes, roles);
    if (classes.T0.holds == At(f, 0) || classes.T1.holds != At(f, rows - 1))
        Disagree("T0 or T1 is wrong", input);
    bool selfDual = true;
    for (int64_t r = 0; r < rows; ++r) selfDual = selfDual && At(f, r) != At(f, rows - 1 - r);
    if (classes.S.holds != selfDual) Disagree("S is wrong", input);
    if (!classes.S.holds) {
        const int64_t r = classes.S.rows.at(0) - 1;
        if (classes.S.rows.at(1) != rows - r || At(f, r) != At(f, rows - 1 - r))
            Disagree("the S witness does not show a failure", input);
    }
    bool monotone = true;
    for (int64_t r = 0; r < rows; ++r)
        for (int j = 0; j < f.n; ++j)
            if (!(r >> j & 1) && At(f, r) && !At(f, r | int64_t{1} << j)) monotone = false;
    if (classes.M.holds != monotone) Disagree("M is wrong", input);
    if (!monotone) {
        const int64_t a = classes.M.rows.at(0) - 1, b = classes.M.rows.at(1) - 1;
        if (!std::has_single_bit(static_cast<uint64_t>(b - a)) || (a & (b - a)) || !At(f, a) ||
            At(f, b))
            Disagree("the M witness does not show a fall", input);
    }
    const int degree = ZhegalkinDegree(f, coeffs);
    if (classes.L.holds != (degree <= 1) ||
        (!classes.L.holds && std::popcount(classes.L.monomial) < 2))
        Disagree("L disagrees with the degree", input);
    for (const TVariableRole& role : roles) {
        const int64_t bit = int64_t{1} << (f.n - role.var);
        bool matters = false;
        for (int64_t r = 0; r < rows; ++r) matters = matters || At(f, r) != At(f, r ^ bit);
        if (role.essential != matters) Disagree("a variable's role is wrong", input);
        if (role.essential &&
            (role.row2 - role.row1 != bit || At(f, role.row1 - 1) == At(f, role.row2 - 1)))
            Disagree("an essential variable's witness does not show it", input);
    }

    if (f.n > kMaxVarsRebuilt) return;
    // A name holding a byte Windows-1251 leaves unassigned has no UTF-8 form
    // to paste back.
    for (const auto& name : table.VarNames()) {
        std::string back;
        TCodecError error;
        if (!Utf8ToCp1251(Cp1251ToUtf8(name), back, error) || back != name) return;
    }
    for (const bool dnf : {true, false}) {
        bool exists = false;
        const std::string form = Collect([&](const TSink& out) {
            exists = dnf ? WritePerfectDnf(f, out) : WritePerfectCnf(f, out);
        });
        if (exists && Rebuilt(f, form) != values)
            Disagree("a perfect form builds another column", input);
        const auto minimal = dnf ? MinimalDnf(f) : MinimalCnf(f);
        if (!minimal || !minimal->proven || Rebuilt(f, minimal->text) != values)
            Disagree("a minimal form builds another column", input);
        // Held here: a range over a member of the temporary would outlive it.
        const auto all = dnf ? AllMinimalDnf(f) : AllMinimalCnf(f);
        if (!all) Disagree("a function small enough has no list of minimal forms", input);
        for (const auto& form : all->forms)
            if (form.literals != minimal->literals || Rebuilt(f, form.text) != values)
                Disagree("a listed minimal form is longer or builds another column", input);
    }
    // The solution's working: its forms build the column, its minimal forms
    // are as short as the library's, and every format writes it.
    if (f.n <= kSolutionWorkingVars) {
        const std::vector<TSection> sections = {
            TSection::Table, TSection::Sdnf, TSection::Sknf, TSection::Zhegalkin,
            TSection::Post,  TSection::Dnf,  TSection::Cnf,  TSection::Karnaugh};
        const TSolution solution = Solve({f, {}}, sections);
        for (const auto* perfect : {&solution.sdnf, &solution.sknf})
            if (!*perfect || ((*perfect)->formula != "FALSE" && (*perfect)->formula != "TRUE" &&
                              Rebuilt(f, (*perfect)->formula) != values))
                Disagree("a solution's perfect form builds another column", input);
        for (const auto* working : {&solution.dnf, &solution.cnf}) {
            const auto shortest = working == &solution.dnf ? MinimalDnf(f) : MinimalCnf(f);
            if (!*working || (*working)->minimal.empty() || !shortest)
                Disagree("a solution has no minimal forms", input);
            for (const auto& form : (*working)->minimal)
                if (form.literals != shortest->literals || Rebuilt(f, form.formula) != values)
                    Disagree("a solution's minimal form is longer or builds another column", input);
        }
        for (const auto format :
             {writers::TDocumentFormat::Text, writers::TDocumentFormat::Markdown,
              writers::TDocumentFormat::Latex, writers::TDocumentFormat::Html}) {
            size_t written = 0;
            writers::TOutput out([&written](const char*, size_t size) -> ssize_t {
                written += size;
                return ssize_t(size);
            });
            // The worked solution shares its table; this one is borrowed.
            const std::shared_ptr<const TTruthTable> borrowed(std::shared_ptr<void>(), &table);
            writers::WriteSolution({sections, solution, borrowed, nullptr},
                                   writers::TNotation::Words, format, out);
            out.Flush();
            if (written == 0) Disagree("a solution document is empty", input);
        }
    }
    // The chains of laws: every step builds the column, and each ends at a
    // form as short as the library's minimal one.
    if (f.n <= kMaxLawVars && FormulaOf(input))
        for (const auto target : {TLawTarget::MinimalDnf, TLawTarget::MinimalCnf}) {
            const TLawChain chain = LawChain(input, target);
            if (!chain.ok) {
                if (chain.message.empty()) Disagree("a chain of laws is refused in silence", input);
                continue;
            }
            for (const auto& step : chain.steps)
                if (step.formula != "TRUE" && step.formula != "FALSE" &&
                    Rebuilt(f, step.formula) != values)
                    Disagree("a step of a chain of laws builds another column", input);
            const auto shortest = target == TLawTarget::MinimalDnf ? MinimalDnf(f) : MinimalCnf(f);
            if (!shortest || chain.literals != shortest->literals)
                Disagree("a chain of laws ends longer or shorter than the minimal form", input);
        }
    // What the grammar reads has a formula by duality that builds the dual
    // column.
    if (const auto formula = FormulaOf(input)) {
        const TFunction dual = DualFunction(f);
        if (Rebuilt(f, DualFormulaText(*formula)) !=
            Collect([&](const TSink& out) { WriteVector(dual, out); }))
            Disagree("the dual formula builds another column than the dual", input);
    }
}

void CheckBuild(const std::string& input) {
    test::TFakeWindow window;
    window.text = input;
    TBuildState built;
    BuildTruthTable(built, window, kMaxVarsBuilt);

    TLiteral lit = RunChecks(input);
    const std::vector<std::string> noMessage;
    if (lit.stage != TLiteral::Table) {
        if (window.messages != std::vector<std::string>{Cp1251ToUtf8(lit.message)})
            Disagree("a refusal of the checks differs", input);
        if (std::any_of(window.calls.begin(), window.calls.end(), TouchesGrid))
            Disagree("a refusal of the checks touched the grid", input);
        const std::string& shown = lit.stage == TLiteral::Normalize ? input : lit.normalized;
        if (window.text != shown) Disagree("the input field shows the wrong text", input);
        return;
    }
    if (window.text != lit.normalized) Disagree("the input field shows the wrong text", input);
    {
        // Normalising what the field now shows must change nothing.
        TBuildState again;
        test::TFakeWindow scratch;
        std::string message;
        again.WorkExpr = lit.normalized;
        NormalizeExpression(again, scratch, message);
        if (!message.empty() || again.WorkExpr != lit.normalized)
            Disagree("normalising twice changed the text", input);
    }

    TBuildState& state = lit.state;
    const int32_t rows = int32_t{1} << state.VarCount;
    if (window.messages.empty()) {
        if (!window.table || window.table->RowCount() != rows ||
            window.colCount != state.VarCount + 2 || window.rowCount != rows + 1)
            Disagree("a table of the wrong shape", input);
        for (int i = 0; i < state.VarCount; ++i)
            if (window.table->VarNames()[static_cast<size_t>(i)] !=
                state.VarNames[static_cast<size_t>(i)])
                Disagree("a header name differs", input);
        if (state.VarCount <= kMaxVarsAnalysed) CheckAnalysis(*window.table, input);
    } else if (window.messages != std::vector<std::string>{Cp1251ToUtf8(msg::BadlyFormed())} ||
               window.table || window.colCount != 2 || window.rowCount != 2) {
        Disagree("a failed evaluation did not reset the grid with one message", input);
    }
    if (state.VarCount > kMaxVarsCompared) return;

    const size_t length = std::max<size_t>(lit.compact.size(), 1);
    const int32_t compared = static_cast<int32_t>(
        std::clamp<size_t>(kLiteralBudget / (length * length), 2, static_cast<size_t>(rows)));
    for (int32_t n = 0; n < compared; ++n) {
        // All rows when the budget allows, else rows spread from first to last.
        state.RowIndex =
            compared == rows ? n : static_cast<int32_t>(int64_t{n} * (rows - 1) / (compared - 1));
        char value = 0;
        const bool reduced = EvaluateRowLiteral(state, lit.compact, value);
        if (reduced != window.messages.empty())
            Disagree(reduced ? "the builder failed where a row reduces"
                             : "the builder made a table where a row fails",
                     input);
        if (!reduced) return;
        if (window.table->Value(state.RowIndex) != value) Disagree("a value differs", input);
    }
}

// The grammar against the reduction: a text the grammar reads as a formula
// must build, its parts' whole must be the table's column, its canonical
// text must build the same column, and a worked row must end in the row's
// value. The texts the reduction takes and the grammar does not are
// printed when TAVREL_FUZZ_NONFORMULA is set, to see what kinds there are.
void CheckParts(const std::string& input) {
    TBuildState state;
    TBuildOutcome outcome = CheckExpression(state, input, kMaxVarsCompared);
    if (outcome.Status != TBuildOutcome::TStatus::Checked) return;
    const auto formula = ReadFormula(state, *outcome.TidiedText);
    EvaluateRows(state, outcome);
    if (!formula) {
        if (std::getenv("TAVREL_FUZZ_NONFORMULA"))
            std::fprintf(stderr, "non-formula: %s\n", Cp1251ToUtf8(input).c_str());
        return;
    }
    if (outcome.Status != TBuildOutcome::TStatus::Built || outcome.Table->Bits().empty())
        Disagree("a formula has no table of 0 and 1", input);
    const TTruthTable& table = *outcome.Table;
    TPartColumns parts(*formula);
    const auto words = static_cast<size_t>((table.RowCount() + 63) / 64);
    for (size_t first = 0; first < words; first += parts.BlockWords()) {
        const size_t n = std::min(parts.BlockWords(), words - first);
        parts.Evaluate(static_cast<int64_t>(first), n);
        for (size_t w = 0; w < n; ++w) {
            const uint64_t mask =
                table.RowCount() < 64 ? (uint64_t{1} << table.RowCount()) - 1 : ~uint64_t{0};
            if ((parts.ValueWords()[w] ^ table.Bits()[first + w]) & mask)
                Disagree("the parts' whole differs from the table", input);
        }
    }
    const std::string canonical = CanonicalText(*formula, formula->root);
    TBuildState again;
    TBuildOutcome reread = CheckExpression(again, canonical);
    // The canonical text names the same variables, perhaps in another order
    // (a part dropped with its brackets never drops a variable): put them
    // back in the first text's order.
    if (reread.Status == TBuildOutcome::TStatus::Checked &&
        OrderVariables(again, reread, outcome.VarNames))
        Disagree("the canonical text lost a variable", input);
    EvaluateRows(again, reread);
    if (reread.Status != TBuildOutcome::TStatus::Built ||
        !std::equal(table.Bits().begin(), table.Bits().end(), reread.Table->Bits().begin()))
        Disagree("the canonical text builds another column", input);
    for (int32_t row : {0, table.RowCount() / 2, table.RowCount() - 1}) {
        const auto worked = WorkRow(*formula, row);
        if (!worked || worked->value != table.Value(row) ||
            worked->lines.back() != std::string(1, worked->value))
            Disagree("a worked row does not end in the row's value", input);
    }
}

// Byte-level mutation rarely turns a table into another table: most of its
// offspring fail the checks. Half the mutations therefore work on words, so
// that deep, well-formed expressions of several variables keep coming.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    const auto flush = [&] {
        if (!word.empty()) words.push_back(std::move(word));
        word.clear();
    };
    for (char c : text) {
        if (c == ' ') {
            flush();
        } else if (c == '(' || c == ')') {
            flush();
            words.emplace_back(1, c);
        } else {
            word += c;
        }
    }
    flush();
    return words;
}

size_t MutateWords(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    static const char* const vars[] = {"*A", "*B", "*C", "*D", "*E", "*b", "*AB", "*\xFF"};
    static const char* const ops[] = {"AND", "OR", "->", "<->", "and"};
    static const char* const others[] = {"NOT", "TRUE", "FALSE", "(", ")", "*\"1\"", "1"};
    std::minstd_rand rng(seed);
    const auto pick = [&](const auto& from) { return std::string(from[rng() % std::size(from)]); };
    std::vector<std::string> w = Words({reinterpret_cast<const char*>(data), size});
    const size_t at = rng() % (w.size() + 1);
    const size_t end = at + rng() % (w.size() - at + 1);
    switch (rng() % 6) {
        case 0:  // an operand grows an operator and a new operand
            w.insert(w.begin() + at, {pick(ops), pick(vars)});
            break;
        case 1:
            w.insert(w.begin() + at, "NOT");
            break;
        case 2:
            w.insert(w.begin() + end, ")");
            w.insert(w.begin() + at, "(");
            break;
        case 3:  // a copy of a stretch, spliced in elsewhere
            w.insert(w.begin() + rng() % (w.size() + 1), w.begin() + at, w.begin() + end);
            break;
        case 4:
            if (at < w.size()) w[at] = rng() % 2 ? pick(vars) : pick(ops);
            break;
        default:
            if (at < w.size())
                w[at] = pick(others);
            else
                w.push_back(pick(others));
    }
    std::string out;
    for (const auto& word : w) out += (out.empty() ? "" : " ") + word;
    if (out.size() > maxSize) return 0;
    std::memcpy(data, out.data(), out.size());
    return out.size();
}

}  // namespace
}  // namespace tavrel

namespace tavrel {
namespace {

// The bytes as textbook notation: a refusal names a symbol of the input
// with a message; a reading is one line of the engine's code page that
// passes the checks, a table too large to build aside.
void CheckTextbook(const std::string& input) {
    const TTextbookReading reading = ReadTextbook(input);
    if (reading.refusal) {
        const TTextbookRefusal& r = *reading.refusal;
        if (r.message.empty() || !reading.text.empty())
            Disagree("textbook refusal is empty", input);
        if (r.offset > input.size() || input.compare(r.offset, r.symbol.size(), r.symbol) != 0)
            Disagree("textbook refusal names no symbol of the input", input);
        return;
    }
    std::string text;
    TCodecError error;
    if (!Utf8ToCp1251(reading.text, text, error))
        Disagree("textbook reading leaves the engine's code page", input);
    if (text.find_first_of("\r\n") != std::string::npos)
        Disagree("textbook reading is more than one line", input);
    const TBuildOutcome outcome = ComputeTruthTable(text, kMaxVarsBuilt);
    if (outcome.Status != TBuildOutcome::TStatus::Refused) return;
    if (outcome.Message.empty()) Disagree("a textbook reading is refused without a message", input);
    if (outcome.Stage != TBuildOutcome::TStage::Limit &&
        outcome.Stage != TBuildOutcome::TStage::Names)
        Disagree("the checks refuse a textbook reading", input);
}

}  // namespace
}  // namespace tavrel

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned seed) {
    if (seed % 2) {
        if (const size_t n = tavrel::MutateWords(data, size, maxSize, seed / 2)) return n;
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tavrel::CheckCodec(data, size);
    tavrel::CheckBuild(std::string(reinterpret_cast<const char*>(data), size));
    tavrel::CheckParts(std::string(reinterpret_cast<const char*>(data), size));
    tavrel::CheckTextbook(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
