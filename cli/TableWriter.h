#pragma once

#include "cli/Output.h"
#include "engine/TruthTable.h"

namespace tavrel::cli {

enum class TFormat { Table, Csv, Markdown };

// Writes the grid's cells, header first: "№", the names, "F", then per row
// "1)", the digits and the value. csv is RFC 4180 with CR LF record ends;
// markdown is a GitHub table; table aligns the columns for a terminal.
void WriteTable(const TTruthTable& table, TFormat format, TOutput& out);

}  // namespace tavrel::cli
