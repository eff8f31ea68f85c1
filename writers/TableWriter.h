#pragma once

#include "engine/TruthTable.h"
#include "writers/Output.h"

namespace tavrel::writers {

enum class TFormat { Table, Csv, Markdown, Tsv, Html, Latex };

// Writes the grid's cells, header first: "№", the names, "F", then per row
// "1)", the digits and the value. csv is RFC 4180 with CR LF record ends;
// markdown is a GitHub table; table aligns the columns for a terminal; tsv
// joins cells by tabs; html is one standalone <table>; latex is a tabular
// that needs no package. A control character in a name is shown as ^X
// where the format has no other way to carry it.
void WriteTable(const TTruthTable& table, TFormat format, TOutput& out);

}  // namespace tavrel::writers
