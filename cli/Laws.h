#pragma once

#include <string>
#include <vector>

#include "analysis/Laws.h"
#include "cli/Options.h"
#include "engine/TruthTable.h"

namespace tavrel::cli {

// `order` is --vars read, or null: the order of the literals of the form
// reached.
using TNameOrder = const std::vector<std::string>*;

// The chain of an expression (UTF-8, in the language), or why there is none.
// `signs`: where the student's own ⊕ | ↓ stand in it, for the first line.
analysis::TLawChain LawChainOf(const std::string& expression, analysis::TLawTarget target,
                               TNameOrder order, const std::vector<TStudentSign>& signs = {});

// The chain of an expression (UTF-8, in the language) on standard output
// in the asked format, or the refusal on standard error with status 1.
int WriteLawChain(const std::string& expression, const TOptions& options, TNameOrder order,
                  std::string& out, const std::vector<TStudentSign>& signs = {});

// The same for a function given by its values: the chain starts from its
// СДНФ.
int WriteFunctionLawChain(const TTruthTable& table, const TOptions& options, TNameOrder order,
                          std::string& out);

// Both expressions brought to their сокращённая ДНФ, for equivalent ones.
int WriteLawProof(const std::string& first, const std::string& second, const TOptions& options,
                  TNameOrder order, std::string& out);

}  // namespace tavrel::cli
