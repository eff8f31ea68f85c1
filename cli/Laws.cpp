#include "cli/Laws.h"

#include <iostream>
#include <nlohmann/json.hpp>

#include "cli/Working.h"
#include "engine/Cp1251.h"
#include "writers/LawsText.h"

namespace tavrel::cli {

namespace {

using nlohmann::ordered_json;

ordered_json StepsJson(const analysis::TLawChain& chain) {
    ordered_json steps = ordered_json::array();
    for (const auto& s : chain.steps)
        steps.push_back({{"formula", s.formula},
                         {"law", s.law.empty() ? ordered_json(nullptr) : ordered_json(s.law)},
                         {"count", s.count}});
    return steps;
}

}  // namespace

analysis::TLawChain LawChainOf(const std::string& utf8, analysis::TLawTarget target,
                               TNameOrder order) {
    std::string text = Cp1251FromUtf8(utf8);
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return analysis::LawChain(text, target, order);
}

std::string LawChainJson(const analysis::TLawChain& chain, analysis::TLawTarget target) {
    const char* name = target == analysis::TLawTarget::MinimalDnf   ? "min_dnf"
                       : target == analysis::TLawTarget::MinimalCnf ? "min_cnf"
                                                                    : "reduced_dnf";
    ordered_json j{{"steps", StepsJson(chain)}, {"target", name}, {"literals", chain.literals}};
    return j.dump() + "\n";
}

std::string LawProofJson(const analysis::TLawChain& first, const analysis::TLawChain& second) {
    ordered_json j{{"equivalent", true},
                   {"first", {{"steps", StepsJson(first)}}},
                   {"second", {{"steps", StepsJson(second)}}},
                   {"common", first.steps.back().formula}};
    return j.dump() + "\n";
}

int WriteLawChain(const std::string& expression, const TOptions& options, TNameOrder order,
                  std::string& out) {
    const auto chain = LawChainOf(expression, *options.laws, order);
    if (!chain.ok) {
        std::cerr << "tavrel-cli: " << chain.message << "\n";
        return 1;
    }
    out = options.json ? LawChainJson(chain, *options.laws)
                       : writers::LawChainDocument(chain, *options.laws, options.document,
                                                   NotationOf(options));
    return 0;
}

int WriteLawProof(const std::string& first, const std::string& second, const TOptions& options,
                  TNameOrder order, std::string& out) {
    const auto a = LawChainOf(first, analysis::TLawTarget::ReducedDnf, order);
    const auto b = a.ok ? LawChainOf(second, analysis::TLawTarget::ReducedDnf, order) : a;
    if (!a.ok || !b.ok) {
        std::cerr << "tavrel-cli: " << (a.ok ? b.message : a.message) << "\n";
        return 1;
    }
    if (options.json) {
        out = LawProofJson(a, b);
        return 0;
    }
    out = writers::LawProofText(a, b);
    return 0;
}

}  // namespace tavrel::cli
