/*
 * Carries one run of the tool from argv to an exit status. It puts the caller's streams behind
 * std::cin, std::cout and std::cerr, parses the options, and answers --system and conversion at
 * once. Otherwise it builds a TSource from row numbers, a value vector or an expression, refuses
 * free rows where every row must be defined, and dispatches to summary, equivalence, law chains,
 * solution or table writing. Each answer goes through a TOutput and ends in Finish, which turns a
 * failed write into status 3.
 */
#include "cli/Run.h"

#include <unistd.h>

#include <cstring>
#include <iostream>
#include <iterator>

#include "analysis/Equivalence.h"
#include "analysis/Summary.h"
#include "cli/Laws.h"
#include "cli/Options.h"
#include "cli/Source.h"
#include "cli/System.h"
#include "cli/Working.h"
#include "engine/Cp1251.h"
#include "engine/Parts.h"
#include "engine/Utf8.h"
#include "writers/Json.h"
#include "writers/Notation.h"
#include "writers/SolutionText.h"
#include "writers/WorkingText.h"

namespace tavrel::cli {
namespace {

using namespace tavrel::writers;

// Standard input read whole, or nullopt once its refusal is written (status 2).
std::optional<std::string> StandardInput(const TStreams& streams) {
    // With no descriptor, std::cin is read to its end with no size cap; for the length of Run it
    // is the caller's stream.
    if (streams.inFd < 0) return std::string(std::istreambuf_iterator<char>(std::cin), {});
    TInput input = ReadInput(streams.inFd);
    // The refusal is written here, so a caller that gets nullopt only returns 2.
    if (!input.text) std::cerr << "tavrel-cli: " << input.error << "\n";
    return std::move(input.text);
}

// Thrown out of the analysis when the output has failed, so that gigabytes
// of a perfect form are not computed for nobody. Only the first call
// throws, as the analysis may still hand on what it holds.
struct TOutputStopped {};

// Wraps the TOutput for the streamed text summary; thrown_ is the once-flag, and later pieces
// still go to out_, whose state stays not Ok.
class TStoppingSink {
public:
    explicit TStoppingSink(TOutput& out) : out_(out) {}
    void operator()(std::string_view text) {
        out_.Write(text);
        if (out_.state() != TOutput::State::Ok && !thrown_) {
            thrown_ = true;
            throw TOutputStopped{};
        }
    }

private:
    TOutput& out_;
    bool thrown_ = false;
};

int Finish(TOutput& out, int status, const char* what) {
    // The flush comes first so that a failure of text still buffered shows in state(); only Failed
    // turns the status into 3.
    out.Flush();
    if (out.state() == TOutput::State::Failed) {
        std::cerr << "tavrel-cli: не удалось записать " << what << ": "
                  << std::strerror(out.error()) << "\n";
        return 3;
    }
    return status;  // a reader that went early is no failure, and --equiv's answer stands
}

int Summary(const TTruthTable& table, const TFormula* formula, const TOptions& options,
            TOutput& out) {
    const auto f = analysis::FunctionOf(table);
    // FunctionOf gives nothing when column F holds digits other than 0 and 1, which is status 1.
    if (!f) {
        std::cerr << "tavrel-cli: свойства определены для функции со значениями 0 и 1, "
                     "а в столбце F есть другие цифры\n";
        return 1;
    }
    // JSON is built whole in memory and written with one Write, while the text report streams
    // through the sink; hence the cap applies only to JSON with --full.
    if (options.json && options.full && f->n > kMaxFullJsonVars)
        return UsageError("--full с --format=json выводится для функций не более чем " +
                          std::to_string(kMaxFullJsonVars) + " переменных (здесь " +
                          std::to_string(f->n) +
                          "): длинные формы пришлось бы держать в памяти; "
                          "текстовый вывод пишется по частям и не ограничен");
    // When the function comes from an expression, the formula pointer is passed wrapped, and it
    // may be null when the grammar did not read one; values give nullopt.
    const analysis::TSummary summary = analysis::Summarize(
        *f, options.full,
        GivenByValues(options) ? std::nullopt : std::optional<const TFormula*>(formula));
    if (options.json) {
        out.Write(JsonText(SummaryJson(*f, summary, NotationOf(options))));
    } else {
        TStoppingSink sink(out);
        // Every piece of the report goes through the stopping sink; with --symbols each formula is
        // first passed through SymbolText.
        analysis::TReportSink report{[&sink](std::string_view text) { sink(text); }, {}};
        if (options.symbols)
            report.formula = [](std::string_view text) { return SymbolText(text); };
        // A TOutputStopped cuts the report short; Finish then decides between 3 and 0 from the
        // output's state.
        try {
            analysis::WriteSummary(*f, summary, report,
                                   "tavrel-cli выводит их с параметром --full.");
        } catch (const TOutputStopped&) {
        }
    }
    return Finish(out, 0, "ответ");
}

int Solve(const TSource& source, const std::string& expression, const TOptions& options,
          TNameOrder order, TOutput& out) {
    // nullopt when there is no table or its values are not 0, 1 and "-".
    auto partial = PartialFunctionOf(source);
    if (!partial) {
        std::cerr << "tavrel-cli: решение строится для функции со значениями 0 и 1, "
                     "а в столбце F есть другие цифры\n";
        return 1;
    }
    if (partial->f.n > analysis::kMaxSolutionVars) {
        std::cerr << "tavrel-cli: решение строится для функций не более чем "
                  << analysis::kMaxSolutionVars << " переменных (здесь " << partial->f.n << ")\n";
        return 1;
    }
    // The expression goes in Windows-1251 only when a formula was read; without --vars the order
    // is an empty vector.
    analysis::TSolutionSource from{std::move(*partial), source.table, source.formula,
                                   source.formula ? Cp1251FromUtf8(expression) : std::string(),
                                   order ? *order : std::vector<std::string>()};
    // No chosen sections is nullopt; the Zhegalkin method defaults to Triangle.
    const analysis::TWorkedSolution worked = analysis::SolutionOf(
        from, options.sections.empty() ? std::nullopt : std::make_optional(options.sections),
        options.zhegalkin.value_or(analysis::TZhegalkinMethod::Triangle));
    if (options.json)
        out.Write(JsonText(SolutionJson(worked, NotationOf(options))));
    else
        writers::WriteSolution(worked, NotationOf(options), options.document, out);
    return Finish(out, 0, "решение");
}

// The expression in the language: as given, or read from textbook notation,
// the refusal reported under `lead` (which names the expression, or is "").
// `signs`, when given, gets where the student's own ⊕ | ↓ stand.
std::optional<std::string> InLanguage(const std::string& utf8, const TOptions& options,
                                      const char* lead, int& status,
                                      std::vector<TStudentSign>* signs = nullptr) {
    // Without textbook notation the text passes unchanged and `signs` is left as it was.
    if (!options.textbook) return utf8;
    TConverted converted = FromTextbook(utf8);
    if (!converted.text) {
        std::cerr << lead << converted.error;
        status = converted.status;
    }
    // Moved even on refusal, when it carries whatever the failed reading held.
    if (signs) *signs = std::move(converted.signs);
    return converted.text;
}

int Equivalence(const TTruthTable& first, const std::string& firstText, const TOptions& options,
                const TSourceRequest& request, TOutput& out) {
    int status = 0;
    // The second expression gets the same notation but keeps no signs, and is built with the
    // --vars order, no formula and the default variable cap.
    const auto text = InLanguage(*options.second, options, "ВЫРАЖЕНИЕ2 (--equiv):\n", status);
    if (!text) return status;
    const TSource second = TableOfExpression(*text, {request.order, false});
    if (!second.table) {
        std::cerr << "ВЫРАЖЕНИЕ2 (--equiv):\n" << second.error;
        return second.status;
    }
    // Both tables are compared over the union of their names; a refusal there is status 1.
    const auto names = analysis::UnionOfNames(first, *second.table);
    if (const auto refusal = analysis::ComparisonRefusal(names)) {
        std::cerr << "tavrel-cli: " << *refusal << "\n";
        return 1;
    }
    if (options.all)
        return Finish(out, WriteAllDifferences(first, *second.table, names, options, out), "ответ");
    const analysis::TDifference d = analysis::FirstDifference(first, *second.table);
    // Row 0 means no differing row; --laws then proves the equivalence instead, built whole so
    // that a refused proof writes nothing.
    if (options.laws && d.row == 0) {
        std::string proof;
        if (const int status = WriteLawProof(firstText, *text, options, request.order, proof))
            return status;
        out.Write(proof);
        return Finish(out, 0, "ответ");
    }
    if (options.json) {
        out.Write(JsonText(EquivalenceJson(names, d)));
    } else {
        out.Write(ComparisonVerdict(names, d.row, d.first, d.second, kArgumentSides));
    }
    // Differing expressions end with status 4 after the verdict is written.
    return Finish(out, d.row == 0 ? 0 : 4, "ответ");
}

// The other parts of the tool read std::cin and report on std::cerr; for
// the length of a run those are the caller's streams.
class TRedirect {
public:
    // The old buffer is kept and restored in the destructor, so every return from Run, and an
    // exception leaving it, gives the streams back; copying is deleted so that no buffer is
    // restored twice.
    TRedirect(std::ios& stream, std::streambuf* to) : stream_(stream), old_(stream.rdbuf(to)) {}
    ~TRedirect() { stream_.rdbuf(old_); }
    TRedirect(const TRedirect&) = delete;
    TRedirect& operator=(const TRedirect&) = delete;

private:
    std::ios& stream_;
    std::streambuf* old_;
};

// A vector's or row numbers' refusal: unusable input, or too many
// variables for what was asked.
int Refusal(const TSource& source) {
    // Status 2 goes through UsageError; any other status writes the message as it is.
    if (source.status == 2) return UsageError(source.error);
    std::cerr << source.error;
    return source.status;
}

}  // namespace

int Run(int argc, char** argv, const TStreams& streams) {
    const TRedirect input(std::cin, streams.in.rdbuf()), text(std::cout, streams.out.rdbuf()),
        errors(std::cerr, streams.err.rdbuf());
    TOptions options;
    // ParseOptions hands back a status when the run ends there.
    if (const auto status = ParseOptions(argc, argv, options, streams.write)) return *status;
    if (options.mode == TMode::System) {
        std::string answer;
        // The answer is built whole before anything is written.
        if (const int status = SystemAnswer(options, answer)) return status;
        TOutput out(streams.write);
        out.Write(answer);
        return Finish(out, 0, "ответ");
    }
    if (options.mode == TMode::Convert) {
        if (!options.expression && streams.inIsTerminal)
            return UsageError("не задано ВЫРАЖЕНИЕ: дайте его аргументом или на стандартный ввод");
        const auto typed = options.expression ? options.expression : StandardInput(streams);
        if (!typed) return 2;
        const TConverted converted = FromTextbook(*typed);
        if (!converted.text) {
            std::cerr << converted.error;
            return converted.status;
        }
        TOutput out(streams.write);
        // With --symbols the text that keeps the student's own signs is shown in symbols;
        // otherwise the language text. Both pass through TerminalText.
        out.Write(
            TerminalText(options.symbols ? SymbolText(converted.signedText) : *converted.text) +
            "\n");
        return Finish(out, 0, "ответ");
    }

    std::optional<std::vector<std::string>> order;
    if (options.vars) {
        int status = 0;
        // VariableOrder sets status when the list is refused.
        if (!(order = VariableOrder(*options.vars, status))) return status;
    }
    std::vector<TStudentSign> signs;
    // A formula is asked for only where one is used. --solve caps the variables at
    // kMaxSolutionVars so that 2^n rows are not built for a function it would refuse.
    const TSourceRequest request{
        order ? &*order : nullptr,
        options.showParts || options.explain || options.mode == TMode::Summary ||
            options.mode == TMode::Solve,
        options.mode == TMode::Solve ? analysis::kMaxSolutionVars : kEngineMaxVarCount, &signs};

    TSource source;
    std::string expressionText;  // in the language, UTF-8, when the function comes from one
    // Row numbers take precedence over a vector, and both over an expression.
    if (options.minterms || options.maxterms) {
        // An absent option becomes a null pointer, which TRowNumbers reads as not given.
        const auto text = [](const std::optional<std::string>& list) {
            return list ? &*list : nullptr;
        };
        source =
            TableOfNumbers({text(options.minterms), text(options.maxterms), text(options.dontCare)},
                           request.order, request.solvableUpTo);
        if (!source.table) return Refusal(source);
    } else if (options.vector) {
        std::string digits = *options.vector;
        // "-" reads the vector from standard input, and trailing line breaks are stripped:
        // "0110\r\n" becomes "0110".
        if (digits == "-") {
            auto typed = StandardInput(streams);
            if (!typed) return 2;
            digits = std::move(*typed);
            while (!digits.empty() && (digits.back() == '\n' || digits.back() == '\r'))
                digits.pop_back();
        }
        source = TableOfVector(digits, request.order, request.solvableUpTo);
        if (!source.table) return Refusal(source);
    } else {
        // Someone at a terminal who gave no expression would otherwise wait
        // at a silent prompt; a pipe or a file is read whole.
        if (!options.expression && streams.inIsTerminal)
            return UsageError("не задано ВЫРАЖЕНИЕ: дайте его аргументом или на стандартный ввод");
        // Only --equiv labels the first expression's errors, since there a second expression can
        // be refused too.
        const char* lead = options.mode == TMode::Equiv ? "ВЫРАЖЕНИЕ:\n" : "";
        int status = 0;
        const auto typed = options.expression ? options.expression : StandardInput(streams);
        if (!typed) return 2;
        const auto text = InLanguage(*typed, options, lead, status, &signs);
        if (!text) return status;
        // Left empty when the function comes from values, which sends --laws to
        // WriteFunctionLawChain.
        expressionText = *text;
        source = TableOfExpression(*text, request);
        if (!source.table) {
            std::cerr << lead << source.error;
            return source.status;
        }
    }

    // Free rows pass only for the table and --solve; the refusal names the option asked for.
    if (!source.free.empty() && options.mode != TMode::Table && options.mode != TMode::Solve)
        return UsageError(FreeRowsRefusal(options.mode == TMode::Summary ? "--summary"
                                          : options.mode == TMode::Laws  ? "--laws"
                                                                         : "--equiv",
                                          source));

    TOutput out(streams.write);
    // Analysis modes return from the switch; --system and conversion have returned earlier, so
    // only Table falls through to the table writers.
    switch (options.mode) {
        case TMode::Summary:
            return Summary(*source.table, source.formula.get(), options, out);
        case TMode::Equiv:
            return Equivalence(*source.table, expressionText, options, request, out);
        case TMode::Laws: {
            std::string chain;
            if (const int status =
                    expressionText.empty()
                        ? WriteFunctionLawChain(*source.table, options, request.order, chain)
                        : WriteLawChain(expressionText, options, request.order, chain, signs))
                return status;
            out.Write(chain);
            return Finish(out, 0, "ответ");
        }
        case TMode::Solve:
            return Solve(source, expressionText, options, request.order, out);
        case TMode::Table:
        case TMode::System:
        case TMode::Convert:
            break;
    }
    if (options.explain)
        return Finish(out, WriteWorkedRow(source, *options.explain, NotationOf(options), out),
                      "ответ");
    // The byte order mark is written before any table text, and not for --explain.
    if (options.bom) out.Write(kUtf8ByteOrderMark);
    // Parts, a chosen subset or symbols need the chosen-table writer; otherwise the plain table
    // goes out in options.format.
    if (options.showParts || options.only || options.symbols)
        return Finish(out, WriteChosenTable(source, options, out), "таблицу");
    WriteTable(*source.table, options.format, out);
    return Finish(out, 0, "таблицу");
}

}  // namespace tavrel::cli
