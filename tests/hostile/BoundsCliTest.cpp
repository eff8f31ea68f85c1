// Inputs of a few bytes that once aborted the tool, took gigabytes or took
// minutes: each must end in its answer or its refusal, with the tool's exit
// status and a Russian sentence, inside 256 MiB of address space. How long
// they take is measured in bench/hostile_bounds.sh, not here.

#include <gtest/gtest.h>

#include "RunTool.h"

namespace {

using namespace tavrel::test;

constexpr rlim_t kAddressSpace = rlim_t{256} << 20;

// Joined by OR: *X1 … *Xn, or n names of 250 letters, whose perfect forms
// run to tens of megabytes and are held several times over.
std::string Disjunction(int n, bool longNames) {
    std::string text;
    for (int i = 1; i <= n; ++i)
        text +=
            (i > 1 ? " OR *" : "*") + (longNames ? std::string(250, 'N') : "X") + std::to_string(i);
    return text;
}

const std::string kMore = "\nПодробнее: tavrel-cli --help\n";
const std::string kDirectory = "tavrel-cli: стандартный ввод не читается: это каталог\n";
const std::string kOutOfMemory =
    "tavrel-cli: не хватило памяти: процессу дано не больше 256 МиБ адресного пространства "
    "(ulimit -v)\n";
const std::string kThirtyToSolve =
    "tavrel-cli: решение строится для функций не более чем 16 переменных (здесь 30)\n";

struct TCase {
    const char* name;
    std::vector<std::string> args;
    TSource source;
    TSink sink;
    int status;
    std::string err;         // standard error, whole
    std::string outStarts;   // what standard output starts with
    std::string input = {};  // fed to a Pipe
};

TEST(HostileBounds, EndsInItsAnswerOrRefusal) {
    if (kToolSanitized)
        GTEST_SKIP() << "AddressSanitizer needs the address space the cap would take";
    const std::string thirtyRowsHeader =
        "№           *X1 *X2 *X3 *X4 *X5 *X6 *X7 *X8 *X9 *X10 *X11 *X12 *X13 *X14 *X15 *X16 *X17 "
        "*X18 *X19 *X20 *X21 *X22 *X23 *X24 *X25 *X26 *X27 *X28 *X29 *X30 F\n"
        "1)          0   0   0   0   0   0   0   0   0   0    0    0    0    0    0    0    0    "
        "0    0    0    0    0    0    0    0    0    0    0    0    0    0\n";
    std::string twentyFive = "№         ";
    for (int i = 1; i <= 25; ++i) twentyFive += "*X" + std::to_string(i) + " ";
    twentyFive += "F\n1)        ";
    for (int i = 1; i <= 25; ++i) twentyFive += i < 10 ? "0   " : "0    ";
    twentyFive += "0\n";
    const TCase cases[] = {
        // Standard input that cannot be read.
        {"a directory on stdin", {}, TSource::Directory, TSink::Capture, 2, kDirectory, ""},
        {"--vector=- from a directory",
         {"--vector=-"},
         TSource::Directory,
         TSink::Capture,
         2,
         kDirectory,
         ""},
        {"--system from a directory",
         {"--system"},
         TSource::Directory,
         TSink::Capture,
         2,
         kDirectory,
         ""},
        {"stdin closed",
         {"--summary"},
         TSource::Closed,
         TSink::Capture,
         2,
         "tavrel-cli: стандартный ввод не читается: он закрыт\n",
         ""},
        {"stdin without end",
         {},
         TSource::Zero,
         TSink::Capture,
         2,
         "tavrel-cli: на стандартном вводе больше 16 МиБ, а tavrel-cli читает не больше\n",
         ""},
        // Memory running out inside a solution: a sentence, not an abort,
        // and no figure for a column that was not the cause.
        {"--solve of 16 long names",
         {"--solve", Disjunction(16, true)},
         TSource::Pipe,
         TSink::Capture,
         1,
         kOutOfMemory,
         ""},
        {"--solve=sdnf of 16 long names",
         {"--solve=sdnf", Disjunction(16, true)},
         TSource::Pipe,
         TSink::Capture,
         1,
         kOutOfMemory,
         ""},
        {"--summary --full json of 16 long names",
         {"--summary", "--full", "--format=json", Disjunction(16, true)},
         TSource::Pipe,
         TSink::Capture,
         1,
         kOutOfMemory,
         ""},
        // A table of 2^30 rows from a few characters: packed bits, 128 MiB.
        {"row 2^30 - 1",
         {"--minterms=1073741823"},
         TSource::Pipe,
         TSink::Head,
         0,
         "",
         thirtyRowsHeader},
        // Refused before any row is built.
        {"--solve of row 2^30 - 1",
         {"--solve", "--minterms=1073741823"},
         TSource::Pipe,
         TSink::Capture,
         1,
         kThirtyToSolve,
         ""},
        {"--solve of 30 variables",
         {"--solve", Disjunction(30, false)},
         TSource::Pipe,
         TSink::Capture,
         1,
         kThirtyToSolve,
         ""},
        {"--solve of a 2^17 vector",
         {"--solve", "--vector=-"},
         TSource::Pipe,
         TSink::Capture,
         1,
         "tavrel-cli: решение строится для функций не более чем 16 переменных (здесь 17)\n",
         "",
         std::string(1 << 17, '1')},
        // 2^25 rows with a free one walked whole, only row 1 written.
        {"a free row past 33 million",
         {"--maxterms=0", "--dont-care=33554431", "--only=0"},
         TSource::Pipe,
         TSink::Capture,
         0,
         "",
         twentyFive},
        // An empty item named as empty, not the list after it.
        {"empty first number",
         {"--minterms=,1"},
         TSource::Pipe,
         TSink::Capture,
         2,
         "tavrel-cli: в --minterms перед первой запятой пропущен номер" + kMore,
         ""},
        {"empty last number",
         {"--maxterms=1,"},
         TSource::Pipe,
         TSink::Capture,
         2,
         "tavrel-cli: в --maxterms после последней запятой пропущен номер" + kMore,
         ""},
        {"empty first name",
         {"--vars=,*A", "*A"},
         TSource::Pipe,
         TSink::Capture,
         2,
         "tavrel-cli: в --vars перед первой запятой пропущено имя" + kMore,
         ""},
        {"no names at all",
         {"--vars=", "*A"},
         TSource::Pipe,
         TSink::Capture,
         2,
         "tavrel-cli: в --vars не названо ни одной переменной" + kMore,
         ""},
        // Help and version go out like every answer.
        {"--help to a full disk",
         {"--help"},
         TSource::Pipe,
         TSink::DevFull,
         3,
         "tavrel-cli: не удалось записать справку: No space left on device\n",
         ""},
        {"--version to a full disk",
         {"--version"},
         TSource::Pipe,
         TSink::DevFull,
         3,
         "tavrel-cli: не удалось записать версию: No space left on device\n",
         ""},
        {"--convert --symbols",
         {"--convert", "--symbols", "x̄y ∨ z"},
         TSource::Pipe,
         TSink::Capture,
         0,
         "",
         "¬X ∧ Y ∨ Z\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TRun r = RunTool(c.args, c.input, c.sink, c.source, kAddressSpace);
        ASSERT_FALSE(r.hung);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out.substr(0, c.outStarts.size()), c.outStarts);
        // A solution that ran out of memory may have written its start.
        if (c.status != 0 && c.err != kOutOfMemory) {
            EXPECT_EQ(r.out, "") << "no partial output";
        }
    }
}

// The cap on standard input is a cap, not a guess: 16 MiB is read whole,
// a byte more is refused.
TEST(HostileBounds, StandardInputIsReadUpToSixteenMebibytes) {
    const size_t cap = size_t{16} << 20;
    const std::string vector = "0110";
    const TRun whole = RunTool({"--vector=-"}, vector + std::string(cap - vector.size(), '\n'));
    EXPECT_EQ(whole.status, 0) << whole.err;
    EXPECT_EQ(whole.out, "№  *X1 *X2 F\n1) 0   0   0\n2) 0   1   1\n3) 1   0   1\n4) 1   1   0\n");
    const TRun over = RunTool({"--vector=-"}, vector + std::string(cap + 1 - vector.size(), '\n'));
    EXPECT_EQ(over.status, 2);
    EXPECT_EQ(over.err,
              "tavrel-cli: на стандартном вводе больше 16 МиБ, а tavrel-cli читает не больше\n");
}

}  // namespace
