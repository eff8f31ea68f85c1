#pragma once

// The table's text as the writers must produce it, made the slow and
// obvious way: every row's cells as strings, joined by the format's rules.
// Values come from the formula's tree, evaluated here, or from the table's
// own digits when there is no formula; nothing is taken from the writers.
// Window tests compare what the window copies or saves with the same text.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Cp1251.h"
#include "engine/Formula.h"
#include "engine/TruthTable.h"
#include "writers/TableWriter.h"

namespace tavrel::test {

using writers::TFormat;

// Every node's value on a row, row counting from 0; the first variable is
// the row number's highest bit. Nodes come after their operands.
inline std::vector<bool> PlainValues(const TFormula& f, uint64_t row) {
    std::vector<bool> v(f.nodes.size());
    for (size_t i = 0; i < f.nodes.size(); ++i) {
        const TFormula::TNode& n = f.nodes[i];
        const auto at = [&](int32_t child) { return bool(v[static_cast<size_t>(child)]); };
        switch (n.code) {
            case 'v':
                v[i] = (row >> (f.varNames.size() - 1 - static_cast<size_t>(n.var))) & 1;
                break;
            case '0':
                v[i] = false;
                break;
            case '1':
                v[i] = true;
                break;
            case '!':
                v[i] = !at(n.left);
                break;
            case '&':
                v[i] = at(n.left) && at(n.right);
                break;
            case '|':
                v[i] = at(n.left) || at(n.right);
                break;
            case '>':
                v[i] = !at(n.left) || at(n.right);
                break;
            case '?':
                v[i] = at(n.left) == at(n.right);
                break;
        }
    }
    return v;
}

// A part's header: its tokens as the parser spanned them, one space apart
// but none inside brackets.
inline std::string PlainHeader(const TFormula& f, int32_t node) {
    const auto& n = f.nodes[static_cast<size_t>(node)];
    std::string text;
    for (int32_t t = n.first; t <= n.last; ++t) {
        const std::string& token = f.tokens[static_cast<size_t>(t)];
        if (!text.empty() && text.back() != '(' && token != ")") text += ' ';
        text += token;
    }
    return text;
}

// The parts shown as columns: every operator application but the whole
// expression and the links of a chain of AND, or of OR, written without
// brackets, once per distinct text, in the order of first appearance.
inline std::vector<int32_t> PlainParts(const TFormula& f) {
    std::vector<int32_t> parent(f.nodes.size(), -1);
    for (int32_t i = 0; i < static_cast<int32_t>(f.nodes.size()); ++i)
        for (int32_t child :
             {f.nodes[static_cast<size_t>(i)].left, f.nodes[static_cast<size_t>(i)].right})
            if (child >= 0) parent[static_cast<size_t>(child)] = i;
    std::vector<int32_t> parts;
    std::set<std::string> seen;
    for (int32_t i = 0; i < static_cast<int32_t>(f.nodes.size()); ++i) {
        const auto& n = f.nodes[static_cast<size_t>(i)];
        const int32_t p = parent[static_cast<size_t>(i)];
        const bool link = (n.code == '&' || n.code == '|') && !n.bracketed && p >= 0 &&
                          f.nodes[static_cast<size_t>(p)].code == n.code;
        if (i != f.root && f.IsOperator(i) && !link && seen.insert(PlainHeader(f, i)).second)
            parts.push_back(i);
    }
    return parts;
}

// Whether a text of names and formulas holds a mark c that stands after a
// character other than a space or a bracket, where Markdown could read it
// as the end of emphasis.
inline bool Closes(std::string_view s, char c) {
    for (size_t i = 1; i < s.size(); ++i)
        if (s[i] == c && s[i - 1] != c && s[i - 1] != ' ' && s[i - 1] != '(') return true;
    return false;
}

// A name's UTF-8 text made safe for the format. The names here come from
// Windows-1251, so the only characters a terminal acts on are C0 and DEL.
inline std::string PlainEscape(std::string_view s, TFormat format) {
    if (format == TFormat::Csv || format == TFormat::Tsv) {
        std::string text;
        for (char c : s) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte == 0x7F) {
                const char* hex = "0123456789abcdef";
                text += std::string("\\x") + hex[byte >> 4] + hex[byte & 15];
            } else {
                text += c;
            }
        }
        // A spreadsheet program would compute it; the apostrophe makes it text.
        if (!text.empty() && text != "-" &&
            std::string_view("=+-@").find(text[0]) != std::string_view::npos)
            text.insert(0, "'");
        if (format == TFormat::Tsv || text.find_first_of(",\"") == std::string::npos) return text;
        std::string out = "\"";
        for (char c : text) {
            if (c == '"') out += '"';
            out += c;
        }
        return out + "\"";
    }
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        const auto byte = static_cast<unsigned char>(c);
        const bool control = byte < 0x20 || byte == 0x7F;
        const char letter = byte == 0x7F ? '?' : static_cast<char>(byte + 0x40);
        switch (format) {
            case TFormat::Markdown:
                // A name's "*" after a space or a bracket opens nothing that
                // could close; "&" before a letter or "#" would start a reference.
                if (std::string_view("|\\`[<").find(c) != std::string_view::npos ||
                    (std::string_view("*_~").find(c) != std::string_view::npos &&
                     std::count(s.begin(), s.end(), c) > 1 && Closes(s, c)) ||
                    (c == '&' && i + 1 < s.size() &&
                     (s[i + 1] == '#' || std::isalpha(static_cast<unsigned char>(s[i + 1])))))
                    out += std::string("\\") + c;
                else if (control && std::ispunct(static_cast<unsigned char>(letter)))
                    out += std::string("^\\") + letter;
                else if (control)
                    out += std::string("^") + letter;
                else
                    out += c;
                break;
            case TFormat::Html:
                if (c == '&')
                    out += "&amp;";
                else if (c == '<')
                    out += "&lt;";
                else if (c == '>')
                    out += "&gt;";
                else if (c == '"')
                    out += "&quot;";
                else if (c == '\'')
                    out += "&#39;";
                else if (control)
                    out += std::string("^") + letter;
                else
                    out += c;
                break;
            case TFormat::Latex:
                // Two hyphens, quotes or commas would join into one mark.
                if (i > 0 && s[i - 1] == c &&
                    std::string_view("-`',").find(c) != std::string_view::npos)
                    out += "{}";
                if (s.substr(i, 3) == "№") {
                    out += "\\textnumero{}";
                    i += 2;
                } else if (std::string_view("#$%&_{}").find(c) != std::string_view::npos)
                    out += std::string("\\") + c;
                else if (c == '\\')
                    out += "\\textbackslash{}";
                else if (c == '~')
                    out += "\\textasciitilde{}";
                else if (c == '^')
                    out += "\\textasciicircum{}";
                else if (c == '<')
                    out += "\\textless{}";
                else if (c == '>')
                    out += "\\textgreater{}";
                else if (c == '|')
                    out += "\\textbar{}";
                else if (control)
                    out += "\\textasciicircum{}" + PlainEscape(std::string(1, letter), format);
                else
                    out += c;
                break;
            default:  // table
                if (control) {
                    const char* hex = "0123456789abcdef";
                    out += std::string("\\x") + hex[byte >> 4] + hex[byte & 15];
                } else {
                    out += c;
                }
        }
    }
    return out;
}

inline size_t PlainColumns(std::string_view utf8) {
    size_t n = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

struct TPlainRequest {
    // Values from this tree; without it, the table's own digits.
    const TFormula* formula = nullptr;
    // The columns of the formula's parts.
    bool parts = false;
    // '0' or '1': only the rows of that value.
    char only = 0;
};

inline std::string PlainTable(const TTruthTable& table, TFormat format,
                              const TPlainRequest& request = {}) {
    const int vars = table.VarCount();
    const std::vector<int32_t> parts =
        request.parts ? PlainParts(*request.formula) : std::vector<int32_t>{};

    std::vector<std::string> header;
    header.push_back(format == TFormat::Latex ? "\\textnumero{}" : "№");
    for (const auto& name : table.VarNames())
        header.push_back(PlainEscape(Cp1251ToUtf8(name), format));
    for (int32_t p : parts)
        header.push_back(PlainEscape(Cp1251ToUtf8(PlainHeader(*request.formula, p)), format));
    header.push_back("F");

    // A terminal's columns: the widest label, and each name, a long one cut
    // to 39 characters and an ellipsis.
    std::vector<size_t> widths(header.size(), 0);
    if (format == TFormat::Table) {
        widths[0] = std::to_string(table.RowCount()).size() + 1;
        for (size_t i = 1; i < header.size(); ++i) {
            if (PlainColumns(header[i]) > 40) {
                size_t at = 0;
                for (size_t kept = 0; at < header[i].size(); ++at)
                    if ((static_cast<unsigned char>(header[i][at]) & 0xC0) != 0x80 && kept++ == 39)
                        break;
                header[i] = header[i].substr(0, at) + "…";
            }
            widths[i] = std::max<size_t>(1, PlainColumns(header[i]));
        }
    }

    const auto line = [&](const std::vector<std::string>& cells, bool isHeader) {
        std::string text;
        for (size_t i = 0; i < cells.size(); ++i) {
            const bool last = i + 1 == cells.size();
            switch (format) {
                case TFormat::Table:
                    text += cells[i];
                    if (!last)
                        text += std::string(widths[i] - std::min(widths[i], PlainColumns(cells[i])),
                                            ' ') +
                                " ";
                    break;
                case TFormat::Csv:
                    text += cells[i] + (last ? "\r\n" : ",");
                    break;
                case TFormat::Tsv:
                    text += cells[i] + (last ? "\n" : "\t");
                    break;
                case TFormat::Markdown:
                    text += (i == 0 ? "| " : "") + cells[i] + (last ? " |\n" : " | ");
                    break;
                case TFormat::Html: {
                    const std::string tag = isHeader ? "th" : "td";
                    text += (i == 0 ? "<tr>" : "") + ("<" + tag + ">") + cells[i] +
                            ("</" + tag + ">") + (last ? "</tr>\n" : "");
                    break;
                }
                case TFormat::Latex:
                    text += cells[i] + (last ? " \\\\\n" : " & ");
                    break;
            }
        }
        if (format == TFormat::Table) text += "\n";
        return text;
    };

    std::string out;
    if (format == TFormat::Html) out += "<table>\n";
    if (format == TFormat::Latex)
        out += "\\begin{longtable}{r|" + std::string(static_cast<size_t>(vars), 'c') +
               (vars > 0 ? "|" : "") + std::string(parts.size(), 'c') +
               (parts.empty() ? "c}\n" : "|c}\n");
    out += line(header, true);
    if (format == TFormat::Markdown) {
        out += "|";
        for (size_t i = 0; i < header.size(); ++i) out += " --- |";
        out += "\n";
    }
    if (format == TFormat::Latex) out += "\\hline\n\\endhead\n";

    for (int64_t row = 0; row < table.RowCount(); ++row) {
        const auto r = static_cast<uint64_t>(row);
        const std::vector<bool> nodes =
            request.formula ? PlainValues(*request.formula, r) : std::vector<bool>{};
        const char value = request.formula
                               ? (nodes[static_cast<size_t>(request.formula->root)] ? '1' : '0')
                               : table.Value(static_cast<int32_t>(row));
        if (request.only != 0 && value != request.only) continue;
        std::vector<std::string> cells{std::to_string(row + 1) + ")"};
        for (int v = vars - 1; v >= 0; --v) cells.push_back((r >> v) & 1 ? "1" : "0");
        for (int32_t p : parts) cells.push_back(nodes[static_cast<size_t>(p)] ? "1" : "0");
        cells.push_back(std::string(1, value));
        out += line(cells, false);
    }
    if (format == TFormat::Html) out += "</table>\n";
    if (format == TFormat::Latex) out += "\\end{longtable}\n";
    return out;
}

}  // namespace tavrel::test
