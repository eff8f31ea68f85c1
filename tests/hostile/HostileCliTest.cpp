// What a user may paste or pipe into the command-line tool, each case with
// the one outcome it must have: a table or a clear refusal, never a crash,
// a hang or half an answer.

#include <gtest/gtest.h>

#include <sstream>

#include "RunTool.h"

namespace {

using namespace tavrel::test;

std::string Repeat(const std::string& s, size_t times) {
    std::string out;
    out.reserve(s.size() * times);
    for (size_t i = 0; i < times; ++i) out += s;
    return out;
}

std::string Variables(int count, const char* joiner) {
    std::string out = "*V1";
    for (int i = 2; i <= count; ++i) out += joiner + ("*V" + std::to_string(i));
    return out;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The value column of a csv table, top to bottom.
std::string CsvValues(const std::string& csv) {
    std::string values;
    const auto lines = Lines(csv);
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const size_t end = line.size() - (line.ends_with('\r') ? 1 : 0);
        values += line.substr(line.rfind(',', end - 1) + 1, end - line.rfind(',', end - 1) - 1);
    }
    return values;
}

const char* const kUnknownOperator = "Неизвестный оператор.";
const char* const kReservedName = "Логическая переменная имеет не допустимое имя.";
const char* const kTooMany = "Слишком много логических переменных.";
const char* const kBadCharacter = "Выражение содержит недопустимый символ";
const char* const kNotUtf8 = "Текст выражения не в кодировке UTF-8";

struct TCase {
    const char* name;
    std::optional<std::string> arg;    // the expression as an argument
    std::optional<std::string> input;  // else on standard input
    int status;
    const char* values;   // for a table: the value column (the run uses csv)
    const char* errHead;  // for a refusal: how standard error starts
    const char* errHas;   // and what else it must name
};

TEST(HostileInput, EndsInATableOrAClearRefusal) {
    // A megabyte pasted: (*A AND NOT *B) OR ... OR *C, rows 000 to 111.
    const std::string megabyte = Repeat("(*A AND NOT *B) OR ", 1 << 16) + "*C";
    const std::string deep = Repeat("(", 100000) + "*A" + Repeat(")", 100000);
    const std::string longName = "*" + std::string(9999, 'X');
    const TCase cases[] = {
        {"a megabyte", {}, megabyte, 0, "01011101", "", ""},
        {"100000 bracket pairs", {}, deep, 0, "01", "", ""},
        {"33 names", Variables(33, " OR "), {}, 1, "", kTooMany, "32"},
        {"31 variables", Variables(31, " OR "), {}, 1, "", kTooMany, "30"},
        {"emoji at the end", "*A OR \U0001F600", {}, 1, "", kBadCharacter, "\U0001F600"},
        {"emoji in a name", {}, "*A\U0001F600 OR *B", 1, "", kBadCharacter, "U+1F600"},
        {"Greek at the start", "\u03B1 *A", {}, 1, "", kBadCharacter, "\u03B1"},
        {"CJK on stdin", {}, "*A AND *\u4E2D", 1, "", kBadCharacter, "U+4E2D"},
        {"NUL inside a name", {}, std::string("*A\0 OR *B", 9), 0, "0111", "", ""},
        {"NUL glued to a word", {}, std::string("TRUE\0", 5), 1, "", kUnknownOperator, ""},
        {"control character in a name", "*A\x01 OR *B", {}, 0, "0111", "", ""},
        {"lone CR joins no words", "*A\rOR *B", {}, 1, "", kReservedName, "\"OR\""},
        {"lone CR inside operators", "TRUE\rOR FALSE", {}, 1, "", kUnknownOperator, ""},
        {"CR LF joins lines", "*A\r\nOR\r\n*B", {}, 0, "0111", "", ""},
        {"LF lines of a file", {}, "*A\nOR\n*B\n", 0, "0111", "", ""},
        {"tab in a name", "*A\tOR *B", {}, 1, "", kReservedName, "\"OR\""},
        {"tab between words", "TRUE\tOR FALSE", {}, 1, "", kUnknownOperator, ""},
        {"invalid UTF-8 argument", "*A OR \xFF", {}, 2, "", kNotUtf8, "0xFF"},
        {"invalid UTF-8 on stdin", {}, "*A OR *B\xC3", 2, "", kNotUtf8, "0xC3"},
        {"overlong UTF-8 on stdin", {}, "*A OR \xC0\xAF", 2, "", kNotUtf8, ""},
        {"UTF-8 surrogate argument", "*A OR \xED\xA0\x80", {}, 2, "", kNotUtf8, ""},
        {"10000-character name", longName + " OR TRUE", {}, 0, "11", "", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"--format=csv"};
        if (c.arg) args.insert(args.end(), {"--", *c.arg});
        const TRun r = RunTool(args, c.input);
        ASSERT_FALSE(r.hung);
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.status == 0) {
            EXPECT_EQ(CsvValues(r.out), c.values);
            EXPECT_EQ(r.err, "");
        } else {
            EXPECT_EQ(r.out, "") << "no partial output";
            EXPECT_TRUE(r.err.starts_with(c.errHead)) << r.err.substr(0, 300);
            EXPECT_NE(r.err.find(c.errHas), std::string::npos) << r.err.substr(0, 300);
        }
    }
}

TEST(HostileInput, ALongNameKeepsTheRowsNarrow) {
    const std::string name = "*" + std::string(9999, 'X');
    const TRun r = RunTool({"--", name + " OR TRUE"}, {});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 3u);
    // The header may be as long as the name; the rows of digits must not be
    // padded out to it.
    for (size_t i = 1; i < lines.size(); ++i) EXPECT_LT(lines[i].size(), 200u) << i;
}

TEST(HostileOutput, AFullDeviceIsAnErrorAndAClosedPipeIsNot) {
    const TRun full = RunTool({"*A OR *B"}, {}, TSink::DevFull);
    EXPECT_EQ(full.status, 3);
    EXPECT_NE(full.err, "");

    // About a million rows, far more than any pipe buffer holds.
    const TRun closed = RunTool({Variables(20, " AND ")}, {}, TSink::ClosedPipe);
    EXPECT_EQ(closed.status, 0);
    EXPECT_EQ(closed.err, "");
}

// Parts' headers and worked lines grow with the square of a text of nested
// NOTs: past the limit they are refused before any is made, saying how much.
TEST(HostileInput, WorkingPastItsLimitIsRefusedUpFront) {
    std::string nots;
    for (int i = 0; i < 50000; ++i) nots += "NOT ";
    nots += "*A";
    const struct {
        const char* option;
        const char* subject;
    } cases[] = {{"--steps", "промежуточные столбцы заняли бы "},
                 {"--explain=2", "шаги вычисления заняли бы "}};
    for (const auto& c : cases) {
        const TRun r = RunTool({c.option}, nots);
        EXPECT_EQ(r.status, 1) << c.option;
        EXPECT_EQ(r.out, "") << c.option;
        EXPECT_EQ(r.err.rfind(std::string("tavrel-cli: ") + c.subject, 0), 0u) << r.err;
        EXPECT_NE(r.err.find(" ГиБ текста, а можно не больше 64 МиБ\n"), std::string::npos)
            << r.err;
    }
    // The plain table of the same text is two rows.
    EXPECT_EQ(RunTool({}, nots).out, "№  *A F\n1) 0  0\n2) 1  1\n");
}

// A table larger than the memory the tool may have is an answer, not a
// crash. AddressSanitizer reserves terabytes of address space, so there the
// cap cannot be set.
TEST(HostileInput, RunningOutOfMemoryIsAMessage) {
    if (kToolSanitized)
        GTEST_SKIP() << "AddressSanitizer needs the address space the cap would take";
    std::string thirty = "*X1";
    for (int i = 2; i <= 30; ++i) thirty += " OR *X" + std::to_string(i);
    for (const char* option : {"--summary", "--format=csv"}) {
        const TRun r = RunTool({option, thirty}, std::nullopt, TSink::Capture, TSource::Pipe,
                               rlim_t{100} << 20);
        EXPECT_EQ(r.status, 1) << option;
        EXPECT_EQ(r.err, "tavrel-cli: не хватает памяти: одному столбцу таблицы нужно 128 МиБ\n")
            << option;
    }
}

}  // namespace
