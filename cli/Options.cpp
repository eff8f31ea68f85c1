/*
 * Turns the command line into a TOptions, or into the exit status that ends the run. Each argument
 * is an expression, the "--" separator, or a name looked up in kOptions, whose apply function sets
 * a field, enters a mode, or ends the run (help, version, a usage error). All of this state lives
 * in one TCommandLine: the options, the --format text, any clash of two modes, and where help
 * goes. After the loop, SettleLaws decides what --laws means, and kRules are checked in order; the
 * first that holds is reported through Refusal and UsageError. Only a command line that passes
 * every rule is moved into the caller's options, with --format mapped to the field its mode reads.
 */
#include "cli/Options.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <string_view>
#include <vector>

#include "engine/Utf8.h"
#include "writers/Output.h"

namespace tavrel::cli {

namespace {

// The synopsis lines that open kUsage, one line per way of running the program, kept apart so
// kUsage can join them to the longer text.
constexpr std::string_view kSynopsis =
    "Использование: tavrel-cli [--format=table|csv|markdown|tsv|html|latex] [--] [ВЫРАЖЕНИЕ]\n"
    "       tavrel-cli --summary [--full] [--format=text|json] [--] [ВЫРАЖЕНИЕ]\n"
    "       tavrel-cli --equiv=ВЫРАЖЕНИЕ2 [--format=text|json] [--] [ВЫРАЖЕНИЕ]\n"
    "       tavrel-cli --vector=ВЕКТОР [--summary [--full]] [--format=…]\n"
    "       tavrel-cli --minterms=НОМЕРА|--maxterms=НОМЕРА [--dont-care=НОМЕРА] [--vars=ИМЕНА]\n"
    "                  [другие параметры]\n"
    "       tavrel-cli [--steps] [--only=0|1] [--vars=ИМЕНА] [--format=…] [--] [ВЫРАЖЕНИЕ]\n"
    "       tavrel-cli --format=csv --bom [--steps] [--only=0|1] [--vars=ИМЕНА] [--] "
    "[ВЫРАЖЕНИЕ]\n"
    "       tavrel-cli --explain=N [--vars=ИМЕНА] [--] [ВЫРАЖЕНИЕ]\n"
    "       tavrel-cli --equiv=ВЫРАЖЕНИЕ2 --all [--vars=ИМЕНА] [--format=text|json] [--] "
    "[ВЫРАЖЕНИЕ]\n"
    "       tavrel-cli --solve[=РАЗДЕЛЫ] [--zhegalkin=triangle|coefficients|sdnf]\n"
    "                  [--format=text|markdown|latex|html|json] [--vars=ИМЕНА] [--] [ВЫРАЖЕНИЕ]\n"
    "       tavrel-cli --laws[=dnf|cnf] [--format=text|markdown|latex|html|json] [--vars=ИМЕНА]\n"
    "                  [--] [ВЫРАЖЕНИЕ]\n"
    "       tavrel-cli --equiv=ВЫРАЖЕНИЕ2 --laws [--format=text|json] [--] [ВЫРАЖЕНИЕ]\n"
    "       tavrel-cli --system [--format=text|json] [--] ВЫРАЖЕНИЕ1 ВЫРАЖЕНИЕ2…\n"
    "       tavrel-cli --notation=textbook [другие параметры] [--] [ВЫРАЖЕНИЕ]\n"
    "       tavrel-cli --convert [--] [ВЫРАЖЕНИЕ]\n"
    "       tavrel-cli --version | --help\n";

}  // namespace

// The whole text of --help, built once at static initialisation. The exit statuses at its end are
// the ones returned here: UsageError gives 2 and Written gives 3 on a failed write.
const std::string kUsage =
    std::string(kSynopsis) +
    "Строит таблицу истинности логического выражения, например:\n"
    "  tavrel-cli '*A -> NOT *B'\n"
    "Без ВЫРАЖЕНИЯ выражением служит весь стандартный ввод (не больше 16 МиБ).\n"
    "Переменные начинаются с «*»; слова: NOT, AND, OR, ->, <->, TRUE, FALSE; скобки ( ).\n"
    "  --summary           свойства функции: СДНФ, СКНФ, полином Жегалкина, двойственная\n"
    "                      функция, классы Поста, существенные переменные, сокращённая ДНФ,\n"
    "                      все минимальные ДНФ и КНФ\n"
    "  --solve[=РАЗДЕЛЫ]   решение по шагам, как его записывают на занятии: разделы через\n"
    "                      запятую из table, sdnf, sknf, zhegalkin, dual, post, dnf, cnf,\n"
    "                      karnaugh, laws (цепочка законов до минимальной ДНФ); без них —\n"
    "                      все, что подходят функции, с цепочкой законов, если функция\n"
    "                      задана выражением; формат text, markdown, latex (документ для\n"
    "                      pdflatex; русский текст PDF копируется с пакетами Debian\n"
    "                      cm-super и texlive-latex-recommended), html или json\n"
    "  --zhegalkin=СПОСОБ  с --solve: полином Жегалкина треугольником (triangle, как и без\n"
    "                      параметра), неопределёнными коэффициентами (coefficients) или\n"
    "                      из СДНФ (sdnf)\n"
    "  --laws[=dnf|cnf]    упрощение по законам алгебры логики: цепочка равносильных формул,\n"
    "                      у каждой закон, который её дал, до минимальной ДНФ (dnf) или КНФ\n"
    "                      (cnf); с --equiv обе формулы приводятся к сокращённой ДНФ; функция,\n"
    "                      заданная значениями (--vector, --minterms…), начинается с СДНФ; не\n"
    "                      более 8 переменных и 1000 литералов в формуле цепочки\n"
    "  --full              с --summary: длинные формы и для функций более 10 переменных\n"
    "  --equiv=ВЫРАЖЕНИЕ2  равносильны ли ВЫРАЖЕНИЕ и ВЫРАЖЕНИЕ2; если нет — первая строка,\n"
    "                      где они различаются\n"
    "  --system            таблица Поста системы функций, её полнота, наименьший базис и\n"
    "                      все базисы (не более 100);\n"
    "                      без ВЫРАЖЕНИЙ — по выражению в строке стандартного ввода\n"
    "  --vector=ВЕКТОР     функция по вектору значений из 2^n цифр 0 и 1, переменные *X1…*Xn;\n"
    "                      --vector=- читает вектор со стандартного ввода; «-» вместо цифры —\n"
    "                      свободная строка (для таблицы, не для --summary, --equiv, --system)\n"
    "  --minterms=НОМЕРА   функция по номерам наборов, где F = 1 (Σ), через запятую; номер\n"
    "                      набора считается от 0 — это его цифры как двоичное число;\n"
    "                      переменных сколько в --vars или сколько нужно для наибольшего\n"
    "                      номера (не меньше одной), имена *X1…*Xn\n"
    "  --maxterms=НОМЕРА   то же по номерам наборов, где F = 0 (Π)\n"
    "  --dont-care=НОМЕРА  с --minterms или --maxterms: свободные наборы («-»)\n"
    "  --steps             промежуточные столбцы между переменными и F\n"
    "  --explain=N         вычисление строки N по шагам, словами\n"
    "  --vars=ИМЕНА        порядок столбцов переменных, через запятую: *X1,*X2,…;\n"
    "                      лишние имена дают фиктивные переменные; с --laws —\n"
    "                      порядок букв в полученной форме\n"
    "  --only=0|1          только строки, где F равно 0 или 1, со своими номерами\n"
    "  --all               с --equiv: все строки, где выражения различаются\n"
    "  --format=ФОРМАТ     таблица: table, csv, markdown, tsv, html, latex;\n"
    "                      свойства, сравнение и система: text, json; решение: text,\n"
    "                      markdown, latex, html, json\n"
    "                      В csv и tsv ячейка, начинающаяся с = + - @ (кроме «-» свободной\n"
    "                      строки), пишется с апострофом «'» впереди: так электронная\n"
    "                      таблица покажет её текстом, а не вычислит как формулу.\n"
    "  --symbols           формулы и имена знаками учебника: ¬ ∧ ∨ → ↔, имена без «*»,\n"
    "                      1 и 0 вместо TRUE и FALSE; в html и latex отрицание имени —\n"
    "                      черта над ним; для таблицы, --explain, --summary, --solve,\n"
    "                      --laws, --system и --equiv с --laws\n"
    "  --bom               с --format=csv: метка порядка байтов UTF-8 в начале, чтобы\n"
    "                      электронные таблицы верно прочли русские буквы и «№»\n"
    "  --notation=textbook ВЫРАЖЕНИЯ записаны значками учебника: ¬ ∧ ∨ → ↔ ⊕ | ↓, x̄, x',\n"
    "                      xy, x₁, 0 и 1; они переводятся на язык программы;\n"
    "                      ⊕, | и ↓ остаются одной операцией: с --symbols так и\n"
    "                      пишутся, а на языке программы — своим определением:\n"
    "                      NOT (*X <-> *Y), NOT (*X AND *Y), NOT (*X OR *Y)\n"
    "  --convert           только перевести ВЫРАЖЕНИЕ из записи учебника на язык\n"
    "                      программы и вывести его одной строкой (с --symbols — знаками\n"
    "                      учебника)\n"
    "  --version           название и версия программы\n"
    "Код выхода: 0 — готово (выражения равносильны), 1 — выражение отвергнуто,\n"
    "2 — ошибка в командной строке или во входном тексте, 3 — ошибка вывода,\n"
    "4 — выражения не равносильны.\n";

// The problem and where to read more: the whole synopsis would bury the one
// line that matters.
int UsageError(const std::string& problem) {
    // Only the one problem and a pointer to --help go to standard error, not the synopsis.
    std::cerr << "tavrel-cli: " << problem << "\nПодробнее: tavrel-cli --help\n";
    // Status 2, the command-line error of the help text; callers return it unchanged as the exit
    // status.
    return 2;
}

namespace {

// Names for the truth table's writers. markdown, html and latex are also document names, so one
// --format value can set both options.format and options.document when the options are filled in.
std::optional<TFormat> TableFormat(const std::string& name) {
    if (name == "table") return TFormat::Table;
    if (name == "csv") return TFormat::Csv;
    if (name == "markdown") return TFormat::Markdown;
    if (name == "tsv") return TFormat::Tsv;
    if (name == "html") return TFormat::Html;
    if (name == "latex") return TFormat::Latex;
    return std::nullopt;
}

// Names for the --solve and --laws documents; "json" is in neither list and is checked by name
// where it matters.
std::optional<writers::TDocumentFormat> DocumentFormat(const std::string& name) {
    if (name == "text") return writers::TDocumentFormat::Text;
    if (name == "markdown") return writers::TDocumentFormat::Markdown;
    if (name == "latex") return writers::TDocumentFormat::Latex;
    if (name == "html") return writers::TDocumentFormat::Html;
    return std::nullopt;
}

// The comma list of --solve=…, each name once, in the order given.
std::optional<int> ReadSections(const std::string& list, TOptions& options) {
    // start is where the current name begins. For "table,sdnf": the first comma is at 5, giving
    // "table"; start becomes 6, find gives npos, end becomes 10, giving "sdnf", and end == size
    // ends the loop.
    size_t start = 0;
    while (true) {
        // min turns npos into the string's end, so the last name, with no comma after it, is read
        // like the others.
        const size_t end = std::min(list.find(',', start), list.size());
        const std::string name = list.substr(start, end - start);
        const auto section = analysis::SectionNamed(name);
        // An unknown name ends the parse with status 2, and the message lists every known section
        // joined by ", ".
        if (!section) {
            std::string valid;
            for (const auto& known : analysis::Sections())
                valid += (valid.empty() ? "" : ", ") + std::string(known.name);
            return UsageError("в --solve нет раздела «" + TerminalText(name) +
                              "»; разделы: " + valid);
        }
        // A repeated name keeps its first place: "sdnf,table,sdnf" gives [sdnf, table].
        if (std::find(options.sections.begin(), options.sections.end(), *section) ==
            options.sections.end())
            options.sections.push_back(*section);
        // No status means parsing goes on.
        if (end == list.size()) return std::nullopt;
        start = end + 1;
    }
}

// The option's spelling for refusal messages. Modes without a case of their own fall to
// "--system".
std::string ModeOption(TMode mode) {
    switch (mode) {
        case TMode::Summary:
            return "--summary";
        case TMode::Equiv:
            return "--equiv";
        case TMode::Convert:
            return "--convert";
        case TMode::Solve:
            return "--solve";
        case TMode::Laws:
            return "--laws";
        default:
            return "--system";
    }
}

// The value after "=", when one was written.
using TValue = std::optional<std::string>;
using TApply = std::optional<int> (*)(TCommandLine&, const TValue&);

// Whether an option is written with "=VALUE": never, either way, or always.
enum class TTakes { Nothing, MaybeValue, Value };

// One row of the option table. name is matched against the argument's text before "=", and takes
// is enforced before apply runs, so an apply for a Value option can dereference its value.
struct TOption {
    std::string_view name;
    TTakes takes;
    // Sets what the option asks for, or ends the run with the status
    // returned (its message reported).
    TApply apply;
};

// A second mode ends the reading of the command line: the clash is the
// refusal, whatever follows. False when it clashed.
bool Enter(TCommandLine& line, TMode mode) {
    // The mode entered so far. Table is the starting value, so any first mode enters freely.
    TMode& current = line.options.mode;
    // Repeating the same mode is no clash. The pair is ordered by enum value, so "--equiv=X
    // --summary" and "--summary --equiv=X" both name "--summary и --equiv".
    if (current != TMode::Table && current != mode) {
        line.clash = std::pair(std::min(current, mode), std::max(current, mode));
        // Setting clash also stops the argument loop in ParseOptions.
        return false;
    }
    current = mode;
    return true;
}

// Enter's result can be ignored here: a clash is kept in line and reported by the first rule.
template <TMode mode>
std::optional<int> EnterMode(TCommandLine& line, const TValue&) {
    Enter(line, mode);
    return std::nullopt;
}

// Sets the flag through a pointer to member; writing a flag twice changes nothing.
template <bool TOptions::*flag>
std::optional<int> Raise(TCommandLine& line, const TValue&) {
    line.options.*flag = true;
    return std::nullopt;
}

// Used only for options that require "=", so value is always set here; a repeated option keeps its
// last value.
template <std::optional<std::string> TOptions::*field>
std::optional<int> Keep(TCommandLine& line, const TValue& value) {
    line.options.*field = value;
    return std::nullopt;
}

// As every answer: a full disk is status 3, a reader that went early is not.
int Written(const TCommandLine& line, std::string_view text, const char* what) {
    // Help and version go through the injected write function when one is given, otherwise to
    // descriptor 1.
    writers::TOutput out =
        line.write ? writers::TOutput(line.write) : writers::TOutput(STDOUT_FILENO);
    out.Write(text);
    out.Flush();
    // A ClosedPipe state is not Failed, so a reader that stopped early still gives 0.
    if (out.state() != writers::TOutput::State::Failed) return 0;
    std::cerr << "tavrel-cli: не удалось записать " << what << ": " << std::strerror(out.error())
              << "\n";
    return 3;
}

// Even a successful write returns an engaged 0, so --help always ends the run before any rule is
// checked.
std::optional<int> Help(TCommandLine& line, const TValue&) {
    return Written(line, kUsage, "справку");
}

std::optional<int> Version(TCommandLine& line, const TValue&) {
    return Written(line, "tavrel-cli " TAVREL_VERSION "\n", "версию");
}

// With a clash, or without "=…", nothing more is read. --solve alone leaves sections empty, which
// means every section that applies.
std::optional<int> Solve(TCommandLine& line, const TValue& sections) {
    if (!Enter(line, TMode::Solve) || !sections) return std::nullopt;
    return ReadSections(*sections, line.options);
}

// Enters no mode: whether --laws is a mode or part of --equiv is settled after the loop. With no
// value it means dnf, so "--laws" and "--laws=dnf" both give MinimalDnf.
std::optional<int> Laws(TCommandLine& line, const TValue& value) {
    const std::string target = value.value_or("dnf");
    if (target != "dnf" && target != "cnf")
        return UsageError("--laws ведёт к dnf или cnf, а не к «" + TerminalText(target) + "»");
    line.options.laws =
        target == "dnf" ? analysis::TLawTarget::MinimalDnf : analysis::TLawTarget::MinimalCnf;
    return std::nullopt;
}

// Only the name is checked here. Whether --zhegalkin fits the mode and the sections is left to
// kRules.
std::optional<int> Zhegalkin(TCommandLine& line, const TValue& value) {
    const auto method = analysis::ZhegalkinMethodNamed(*value);
    if (!method) {
        std::string valid;
        for (const auto& known : analysis::ZhegalkinMethods())
            valid += (valid.empty() ? "" : ", ") + std::string(known.name);
        return UsageError("полином Жегалкина строится способом " + valid + ", а не «" + *value +
                          "»");
    }
    line.options.zhegalkin = method;
    return std::nullopt;
}

// The only notation accepted; the flag is read later, when expressions are translated.
std::optional<int> Notation(TCommandLine& line, const TValue& value) {
    if (*value != "textbook")
        return UsageError("запись бывает только --notation=textbook, а не «" +
                          TerminalText(*value) + "»");
    line.options.textbook = true;
    return std::nullopt;
}

// Any name some writer knows is accepted. Whether it fits the mode is checked by kRules, since the
// mode can still change, so the text is kept as written.
std::optional<int> Format(TCommandLine& line, const TValue& value) {
    if (!TableFormat(*value) && !DocumentFormat(*value) && *value != "json")
        return UsageError("неизвестный формат «" + TerminalText(*value) + "»");
    line.format = value;
    return std::nullopt;
}

// The second expression is kept only when --equiv was entered without a clash.
std::optional<int> Equiv(TCommandLine& line, const TValue& second) {
    if (Enter(line, TMode::Equiv)) line.options.second = second;
    return std::nullopt;
}

// Stores the character '0' or '1'. The default char 0 means unset, so options.only tests true only
// after --only.
std::optional<int> Only(TCommandLine& line, const TValue& value) {
    if (*value != "0" && *value != "1")
        return UsageError("--only бывает =0 или =1, а не «" + TerminalText(*value) + "»");
    line.options.only = (*value)[0];
    return std::nullopt;
}

// Looked up linearly by exact name; "-h" is the short form of --help.
constexpr TOption kOptions[] = {
    {"--help", TTakes::Nothing, Help},
    {"-h", TTakes::Nothing, Help},
    {"--version", TTakes::Nothing, Version},
    {"--summary", TTakes::Nothing, EnterMode<TMode::Summary>},
    {"--system", TTakes::Nothing, EnterMode<TMode::System>},
    {"--solve", TTakes::MaybeValue, Solve},
    {"--laws", TTakes::MaybeValue, Laws},
    {"--zhegalkin", TTakes::Value, Zhegalkin},
    {"--convert", TTakes::Nothing, EnterMode<TMode::Convert>},
    {"--notation", TTakes::Value, Notation},
    {"--full", TTakes::Nothing, Raise<&TOptions::full>},
    {"--bom", TTakes::Nothing, Raise<&TOptions::bom>},
    {"--symbols", TTakes::Nothing, Raise<&TOptions::symbols>},
    {"--format", TTakes::Value, Format},
    {"--equiv", TTakes::Value, Equiv},
    {"--vector", TTakes::Value, Keep<&TOptions::vector>},
    {"--minterms", TTakes::Value, Keep<&TOptions::minterms>},
    {"--maxterms", TTakes::Value, Keep<&TOptions::maxterms>},
    {"--dont-care", TTakes::Value, Keep<&TOptions::dontCare>},
    {"--steps", TTakes::Nothing, Raise<&TOptions::showParts>},
    {"--all", TTakes::Nothing, Raise<&TOptions::all>},
    {"--explain", TTakes::Value, Keep<&TOptions::explain>},
    {"--vars", TTakes::Value, Keep<&TOptions::vars>},
    {"--only", TTakes::Value, Only},
};

// --laws is a mode of its own, or the way --equiv proves its answer: which
// one is known only once the whole line is read, so its clash with another
// mode is found here and not where it was written.
void SettleLaws(TCommandLine& line) {
    // An earlier clash is kept, so the first one found is the one reported.
    TOptions& options = line.options;
    if (!options.laws || line.clash) return;
    // Without another mode, --laws becomes its own mode. With --equiv it stays a way of proving,
    // and its target is replaced later. Any other mode clashes, named with --laws first:
    // "--summary --laws" gives "--laws и --summary".
    if (options.mode == TMode::Table)
        options.mode = TMode::Laws;
    else if (options.mode != TMode::Equiv)
        line.clash = std::pair(TMode::Laws, options.mode);
}

// True when the function is given by row numbers rather than by an expression or a vector.
bool ByNumbers(const TOptions& options) { return options.minterms || options.maxterms; }

// Every mode but the table is a report of some kind.
bool Report(const TCommandLine& line) { return line.options.mode != TMode::Table; }

// False when no --format was written, since an empty optional equals no string.
bool FormatIs(const TCommandLine& line, std::string_view name) { return line.format == name; }

using TLine = const TCommandLine&;

// Checked in order, and only the first that holds is reported, so earlier rules win: a clash is
// named before any other complaint.
constexpr TCombinationRule kRules[] = {
    {[](TLine l) { return l.clash.has_value(); }, "{clash} нельзя задать вместе"},
    {[](TLine l) {
         // Refused because with --equiv the target is forced to the reduced DNF once the rules
         // pass.
         return l.options.mode == TMode::Equiv &&
                l.options.laws == analysis::TLawTarget::MinimalCnf;
     },
     "с --equiv обе формулы приводятся к сокращённой ДНФ: --laws=cnf не нужен"},
    {[](TLine l) { return l.options.laws && l.options.all; },
     "--all и --laws нельзя задать вместе"},
    // The rules for a function given by row numbers or with free rows.
    {[](TLine l) {
         // "-" alone means the vector is read from standard input, so only a "-" among the digits
         // counts as free rows.
         const auto& vector = l.options.vector;
         return l.options.mode == TMode::System && vector && *vector != "-" &&
                vector->find('-') != std::string::npos;
     },
     "с --system функции задаются выражениями и определены во всех строках; вектор со "
     "свободными строками («-») строит таблицу, а --solve минимизирует dnf, cnf и karnaugh, "
     "доопределяя их"},
    {[](TLine l) { return l.options.dontCare && !ByNumbers(l.options); },
     "--dont-care задаётся вместе с --minterms или --maxterms"},
    {[](TLine l) { return l.options.minterms && l.options.maxterms; },
     "--minterms и --maxterms нельзя задать вместе: одни задают функцию целиком"},
    {[](TLine l) { return ByNumbers(l.options) && l.options.vector; },
     "функция задаётся одним способом: --vector или {given}"},
    {[](TLine l) {
         // --symbols and --notation are not in this list, so they may go with --convert; extra
         // expressions are refused by a later rule.
         const TOptions& o = l.options;
         return o.mode == TMode::Convert &&
                (l.format || ByNumbers(o) || o.full || o.bom || o.vector || o.showParts ||
                 o.explain || o.vars || o.only || o.all);
     },
     "--convert только переводит выражение: другие параметры с ним не нужны"},
    {[](TLine l) { return ByNumbers(l.options) && l.options.mode == TMode::System; },
     "с --system функции задаются выражениями: {given} не нужен"},
    {[](TLine l) { return ByNumbers(l.options) && l.options.expression; },
     "с {given} функция задана номерами строк: выражение не нужно"},
    {[](TLine l) { return ByNumbers(l.options) && l.options.textbook; },
     "--notation=textbook читает выражение, а с {given} выражения нет"},
    {[](TLine l) { return ByNumbers(l.options) && l.options.showParts; },
     "--steps показывает части выражения, а с {given} выражения нет"},
    {[](TLine l) { return ByNumbers(l.options) && l.options.explain; },
     "--explain вычисляет строку выражения, а с {given} выражения нет"},
    {[](TLine l) { return l.options.textbook && l.options.vector; },
     "--notation=textbook читает выражение, а с --vector выражения нет"},
    // The rules for the options that show the working.
    {[](TLine l) { return (l.options.showParts || l.options.only) && Report(l); },
     "--steps и --only действуют только для таблицы, без --summary и --equiv"},
    {[](TLine l) { return l.options.all && l.options.mode != TMode::Equiv; },
     "--all действует только вместе с --equiv"},
    {[](TLine l) { return l.options.showParts && l.options.vector; },
     "--steps показывает части выражения, а с --vector выражения нет"},
    {[](TLine l) { return l.options.explain && l.options.vector; },
     "--explain вычисляет строку выражения, а с --vector выражения нет"},
    {[](TLine l) {
         // --explain needs the table mode and plain text, so every report, --steps, --only and any
         // --format refuse it.
         const TOptions& o = l.options;
         return o.explain && (Report(l) || o.showParts || o.only || l.format);
     },
     "--explain выводит одну строку текстом: без --summary, --equiv, --steps, --only и "
     "--format"},
    {[](TLine l) {
         // --zhegalkin needs --solve, and either every section (empty list) or a list that
         // includes zhegalkin: "--solve=sdnf --zhegalkin=triangle" is refused.
         const TOptions& o = l.options;
         return o.zhegalkin && (o.mode != TMode::Solve ||
                                (!o.sections.empty() &&
                                 std::find(o.sections.begin(), o.sections.end(),
                                           analysis::TSection::Zhegalkin) == o.sections.end()));
     },
     "--zhegalkin выбирает способ для раздела zhegalkin в --solve, а здесь его нет"},
    {[](TLine l) { return !l.options.others.empty() && l.options.mode != TMode::System; },
     "выражение должно быть одним аргументом (заключите его в кавычки)"},
    {[](TLine l) { return l.options.full && l.options.mode != TMode::Summary; },
     "--full действует только вместе с --summary"},
    {[](TLine l) { return l.options.vector && l.options.mode == TMode::System; },
     "с --system функции задаются выражениями: --vector не нужен"},
    {[](TLine l) { return l.options.vars && l.options.mode == TMode::System; },
     "с --system каждая функция берётся от своих переменных: --vars не нужен"},
    {[](TLine l) { return l.options.vector && l.options.expression; },
     "с --vector функция задана вектором: выражение не нужно"},
    // The mark is for a spreadsheet program, and only CSV goes there.
    {[](TLine l) {
         // The mark needs the table itself, not --explain, and --format=csv written explicitly.
         return l.options.bom && (Report(l) || l.options.explain || !FormatIs(l, "csv"));
     },
     "--bom действует только с --format=csv, для таблицы"},
    {[](TLine l) { return l.options.symbols && l.options.mode == TMode::Equiv && !l.options.laws; },
     "--symbols действует для таблицы, --explain, --summary, --solve, --laws, --system и --equiv с "
     "--laws"},
    // Which formats each mode writes.
    {[](TLine l) {
         // --solve and --laws take a document format or json. For example "--laws --format=csv"
         // gives "с --laws формат бывает text, markdown, latex, html или json, а не «csv»".
         return l.format && (l.options.mode == TMode::Solve || l.options.mode == TMode::Laws) &&
                !DocumentFormat(*l.format) && !FormatIs(l, "json");
     },
     "с {mode} формат бывает text, markdown, latex, html или json, а не «{format}»"},
    {[](TLine l) {
         // The remaining reports (summary, comparison, system, convert) take only text or json.
         // --convert with any --format is already refused earlier, with its own message.
         return l.format && Report(l) && l.options.mode != TMode::Solve &&
                l.options.mode != TMode::Laws && !FormatIs(l, "text") && !FormatIs(l, "json");
     },
     "с {mode} формат бывает text или json, а не «{format}»"},
    {[](TLine l) { return !Report(l) && (FormatIs(l, "text") || FormatIs(l, "json")); },
     "формат «{format}» бывает только с --summary, --equiv или --system"},
};

// The rule's message with the command line's words in place of its marks.
std::string Refusal(std::string_view message, const TCommandLine& line) {
    // Copies the message up to each "{" and replaces the mark with words from the command line.
    // For "с {mode} …, а не «{format}»" with --summary and csv, the result is "с --summary …, а не
    // «csv»". A mark other than these four adds nothing.
    const TOptions& options = line.options;
    std::string text;
    size_t at = 0;
    while (true) {
        const size_t open = message.find('{', at);
        text += message.substr(at, open - at);
        // When no "{" remains, the substr above has already copied the rest of the message.
        if (open == std::string_view::npos) return text;
        const size_t close = message.find('}', open);
        const std::string_view mark = message.substr(open + 1, close - open - 1);
        if (mark == "mode")
            text += ModeOption(options.mode);
        else if (mark == "given")
            text += options.minterms ? "--minterms" : "--maxterms";
        else if (mark == "format")
            text += TerminalText(line.format.value_or(""));
        else if (mark == "clash")
            text += ModeOption(line.clash->first) + " и " + ModeOption(line.clash->second);
        at = close + 1;
    }
}

}  // namespace

// The same table ParseOptions checks, in the same order.
std::span<const TCombinationRule> CombinationRules() { return kRules; }

// Walks the arguments once, left to right; any apply may end the parse with its status.
std::optional<int> ParseOptions(int argc, char** argv, TOptions& options,
                                writers::TOutput::TWrite write) {
    TCommandLine line;
    // Kept for Help and Version, which write through it.
    line.write = std::move(write);
    bool optionsDone = false;
    // After a clash no further argument is read; the clash becomes the refusal.
    for (int i = 1; i < argc && !line.clash; ++i) {
        const std::string arg = argv[i];
        // After "--", a lone "-", or text not starting with "-" is an expression. The first
        // becomes the expression and the rest go to others, which only --system allows; an
        // expression starting with "-" must come after "--".
        if (optionsDone || arg.size() < 2 || arg[0] != '-') {
            if (line.options.expression)
                line.options.others.push_back(arg);
            else
                line.options.expression = arg;
            continue;
        }
        if (arg == "--") {
            optionsDone = true;
            continue;
        }
        // The name ends at the first "=", and the value may be empty: "--vars=" gives an empty
        // value that counts as written.
        const size_t equals = arg.find('=');
        const std::string_view name = std::string_view(arg).substr(0, equals);
        const TValue value =
            equals == std::string::npos ? std::nullopt : TValue(arg.substr(equals + 1));
        const auto option = std::find_if(std::begin(kOptions), std::end(kOptions),
                                         [&](const TOption& o) { return o.name == name; });
        // An unknown name and a value given to an option that takes none get the same message.
        if (option == std::end(kOptions) || (option->takes == TTakes::Nothing && value))
            return UsageError("неизвестный параметр «" + TerminalText(arg) + "»");
        if (option->takes == TTakes::Value && !value)
            return UsageError("значение " + TerminalText(arg) +
                              " пишется через знак «=»: " + TerminalText(arg) + "=…");
        // A status from apply (help, version, a bad value) ends the parse at once.
        if (const auto status = option->apply(line, value)) return status;
    }
    // Must come before the rules: they look at the Laws mode and at a clash that only SettleLaws
    // can find.
    SettleLaws(line);
    for (const TCombinationRule& rule : kRules)
        if (rule.holds(line)) return UsageError(Refusal(rule.message, line));

    // Reached only when no rule holds, so a refused command line leaves the caller's options as
    // they were.
    options = std::move(line.options);
    // With --equiv, both formulas go to the reduced DNF whatever target was written; cnf was
    // already refused.
    if (options.mode == TMode::Equiv && options.laws)
        options.laws = analysis::TLawTarget::ReducedDnf;
    // The written format sets each field its name fits: "markdown" sets both document and table
    // format, "json" sets only json, and "text" sets the document. Without --format the defaults
    // stay.
    if (const auto& format = line.format) {
        options.json = *format == "json";
        if (const auto document = DocumentFormat(*format)) options.document = *document;
        if (const auto table = TableFormat(*format)) options.format = *table;
    }
    return std::nullopt;
}

}  // namespace tavrel::cli
