/*
 * Builds chains of laws from UTF-8 expression text, from a truth table's function, or from two
 * expressions for a proof, and writes them as JSON or a document into out. Each entry returns 0 on
 * success; on failure it prints the message to standard error, returns 1 and leaves out untouched.
 */
#include "cli/Laws.h"

#include <iostream>

#include "analysis/Analysis.h"
#include "cli/Working.h"
#include "engine/Cp1251.h"
#include "writers/Json.h"
#include "writers/LawsText.h"

namespace tavrel::cli {

analysis::TLawChain LawChainOf(const std::string& utf8, analysis::TLawTarget target,
                               TNameOrder order, const std::vector<TStudentSign>& signs) {
    std::string text = Cp1251FromUtf8(utf8);
    // Turns line breaks into spaces so the analysis reads a multi-line expression as one line;
    // each character is replaced in place, so the length is unchanged.
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return analysis::LawChain(text, target, order, signs);
}

namespace {

int WriteChain(const analysis::TLawChain& chain, const TOptions& options, std::string& out) {
    if (!chain.ok) {
        std::cerr << "tavrel-cli: " << chain.message << "\n";
        return 1;
    }
    // Both branches dereference options.laws, so callers must set it first.
    out = options.json ? writers::JsonText(writers::LawChainJson(chain, *options.laws))
                       : writers::LawChainDocument(chain, *options.laws, options.document,
                                                   NotationOf(options));
    return 0;
}

}  // namespace

int WriteLawChain(const std::string& expression, const TOptions& options, TNameOrder order,
                  std::string& out, const std::vector<TStudentSign>& signs) {
    return WriteChain(LawChainOf(expression, *options.laws, order, signs), options, out);
}

int WriteFunctionLawChain(const TTruthTable& table, const TOptions& options, TNameOrder order,
                          std::string& out) {
    const auto f = analysis::FunctionOf(table);
    // An empty result ends here with the message and 1, and no chain is built.
    if (!f) {
        std::cerr << "tavrel-cli: --laws строится для функции со значениями 0 и 1\n";
        return 1;
    }
    return WriteChain(analysis::LawChainOfFunction(*f, *options.laws, order), options, out);
}

int WriteLawProof(const std::string& first, const std::string& second, const TOptions& options,
                  TNameOrder order, std::string& out) {
    const auto a = LawChainOf(first, analysis::TLawTarget::ReducedDnf, order);
    // The second expression is read only when the first succeeded; otherwise b is a copy of a, so
    // the message printed is the first one's.
    const auto b = a.ok ? LawChainOf(second, analysis::TLawTarget::ReducedDnf, order) : a;
    if (!a.ok || !b.ok) {
        std::cerr << "tavrel-cli: " << (a.ok ? b.message : a.message) << "\n";
        return 1;
    }
    if (options.json) {
        out = writers::JsonText(writers::LawProofJson(a, b));
        return 0;
    }
    out = writers::LawProofText(a, b, NotationOf(options));
    return 0;
}

}  // namespace tavrel::cli
