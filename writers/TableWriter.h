#pragma once

#include <string>
#include <string_view>

#include "engine/Parts.h"
#include "engine/TruthTable.h"
#include "writers/Notation.h"
#include "writers/Output.h"

namespace tavrel::writers {

enum class TFormat { Table, Csv, Markdown, Tsv, Html, Latex };

// Spreadsheet programs read CSV without it in the local code page, and the
// Cyrillic names and "№" come out garbled. Only where asked for: a pipe
// into another tool wants the bytes alone.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Writes the grid's cells, header first: "№", the names, "F", then per row
// "1)", the digits and the value. csv is RFC 4180 with CR LF record ends;
// markdown is a GitHub table; table aligns the columns for a terminal; tsv
// joins cells by tabs; html is one standalone <table>; latex is a longtable,
// for \usepackage{longtable}, that breaks across pages with its header on
// each. In table, csv and tsv a name's control or direction mark is shown
// as the terminal's escaper shows it ("\x1b", "U+202E"), and a csv or tsv
// cell that would start with = + - @ gets a leading apostrophe so that a
// spreadsheet program reads it as text; in markdown, html and latex a
// control character is shown as ^X.
void WriteTable(const TTruthTable& table, TFormat format, TOutput& out);

// A control character as a terminal shows it: ^I for a tab, ^? for DEL.
std::string ControlText(unsigned char byte);

// What a table may show besides every row of the plain table.
struct TRowChoice {
    // The columns of the expression's parts, between the variables and F,
    // made a block of rows at a time as they are written.
    TPartColumns* parts = nullptr;
    // '0' or '1': only the rows where F is that digit, each with its number.
    char only = 0;
    // How the header writes the names and the parts' formulas.
    TNotation notation = TNotation::Words;
    // LaTeX: a table wider than an A4 article's line heads its parts'
    // columns by numbers, with a key under it, so that it fits; a fragment
    // for any page keeps the formulas over the columns.
    bool fitLine = false;
    // Each row labelled as the set it is, from 0, under "№ набора", as a
    // solution numbers them; the plain table counts its rows from 1.
    bool sets = false;
};
void WriteTable(const TTruthTable& table, TFormat format, TOutput& out, const TRowChoice& choice);

}  // namespace tavrel::writers
