#include "cli/Options.h"

#include <algorithm>
#include <iostream>
#include <string_view>
#include <vector>

namespace tavrel::cli {

namespace {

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
    "       tavrel-cli --solve[=РАЗДЕЛЫ] [--format=text|markdown|latex|html|json] [--vars=ИМЕНА]\n"
    "                  [--] [ВЫРАЖЕНИЕ]\n"
    "       tavrel-cli --laws[=dnf|cnf] [--format=text|markdown|latex|html|json] [--vars=ИМЕНА]\n"
    "                  [--] [ВЫРАЖЕНИЕ]\n"
    "       tavrel-cli --equiv=ВЫРАЖЕНИЕ2 --laws [--format=text|json] [--] [ВЫРАЖЕНИЕ]\n"
    "       tavrel-cli --system [--format=text|json] [--] ВЫРАЖЕНИЕ1 ВЫРАЖЕНИЕ2…\n"
    "       tavrel-cli --notation=textbook [другие параметры] [--] [ВЫРАЖЕНИЕ]\n"
    "       tavrel-cli --convert [--] [ВЫРАЖЕНИЕ]\n"
    "       tavrel-cli --version | --help\n";

}  // namespace

const std::string kUsage =
    std::string(kSynopsis) +
    "Строит таблицу истинности логического выражения, например:\n"
    "  tavrel-cli '*A -> NOT *B'\n"
    "Без ВЫРАЖЕНИЯ выражением служит весь стандартный ввод.\n"
    "Переменные начинаются с «*»; слова: NOT, AND, OR, ->, <->, TRUE, FALSE; скобки ( ).\n"
    "  --summary           свойства функции: СДНФ, СКНФ, полином Жегалкина, двойственная\n"
    "                      функция, классы Поста, существенные переменные, сокращённая ДНФ,\n"
    "                      все минимальные ДНФ и КНФ\n"
    "  --solve[=РАЗДЕЛЫ]   решение по шагам, как его записывают на занятии: разделы через\n"
    "                      запятую из table, sdnf, sknf, zhegalkin, post, dnf, cnf, karnaugh;\n"
    "                      без них — все, что подходят функции; laws (цепочка законов\n"
    "                      до минимальной ДНФ) — только по запросу; формат text, markdown,\n"
    "                      latex (документ для pdflatex), html или json\n"
    "  --laws[=dnf|cnf]    упрощение по законам алгебры логики: цепочка равносильных формул,\n"
    "                      у каждой закон, который её дал, до минимальной ДНФ (dnf) или КНФ\n"
    "                      (cnf); с --equiv обе формулы приводятся к сокращённой ДНФ; не более\n"
    "                      8 переменных и 1000 литералов в формуле цепочки\n"
    "  --full              с --summary: длинные формы и для функций более 10 переменных\n"
    "  --equiv=ВЫРАЖЕНИЕ2  равносильны ли ВЫРАЖЕНИЕ и ВЫРАЖЕНИЕ2; если нет — первая строка,\n"
    "                      где они различаются\n"
    "  --system            таблица Поста системы функций, её полнота, наименьший базис и\n"
    "                      все базисы (не более 100);\n"
    "                      без ВЫРАЖЕНИЙ — по выражению в строке стандартного ввода\n"
    "  --vector=ВЕКТОР     функция по вектору значений из 2^n цифр 0 и 1, переменные *X1…*Xn;\n"
    "                      --vector=- читает вектор со стандартного ввода; «-» вместо цифры —\n"
    "                      свободная строка (для таблицы, не для --summary, --equiv, --system)\n"
    "  --minterms=НОМЕРА   функция по номерам строк, где F = 1 (Σ), через запятую; номер\n"
    "                      считается от 0 — это цифры строки как двоичное число;\n"
    "                      переменных сколько в --vars или сколько нужно для наибольшего\n"
    "                      номера (не меньше одной), имена *X1…*Xn\n"
    "  --maxterms=НОМЕРА   то же по номерам строк, где F = 0 (Π)\n"
    "  --dont-care=НОМЕРА  с --minterms или --maxterms: свободные строки («-»)\n"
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
    "  --symbols           формулы и имена знаками учебника: ¬ ∧ ∨ → ↔, имена без «*»,\n"
    "                      1 и 0 вместо TRUE и FALSE; в html и latex отрицание имени —\n"
    "                      черта над ним; для таблицы, --explain, --summary и --solve\n"
    "  --bom               с --format=csv: метка порядка байтов UTF-8 в начале, чтобы\n"
    "                      электронные таблицы верно прочли русские буквы и «№»\n"
    "  --notation=textbook ВЫРАЖЕНИЯ записаны значками учебника: ¬ ∧ ∨ → ↔ ⊕ | ↓, x̄, x',\n"
    "                      xy, x₁, 0 и 1; они переводятся на язык программы\n"
    "  --convert           только перевести ВЫРАЖЕНИЕ из записи учебника на язык\n"
    "                      программы и вывести его одной строкой\n"
    "  --version           название и версия программы\n"
    "Код выхода: 0 — готово (выражения равносильны), 1 — выражение отвергнуто,\n"
    "2 — ошибка в командной строке или во входном тексте, 3 — ошибка вывода,\n"
    "4 — выражения не равносильны.\n";

// The problem and where to read more: the whole synopsis would bury the one
// line that matters.
int UsageError(const std::string& problem) {
    std::cerr << "tavrel-cli: " << problem << "\nПодробнее: tavrel-cli --help\n";
    return 2;
}

namespace {

std::optional<TFormat> TableFormat(const std::string& name) {
    if (name == "table") return TFormat::Table;
    if (name == "csv") return TFormat::Csv;
    if (name == "markdown") return TFormat::Markdown;
    if (name == "tsv") return TFormat::Tsv;
    if (name == "html") return TFormat::Html;
    if (name == "latex") return TFormat::Latex;
    return std::nullopt;
}

std::optional<writers::TDocumentFormat> DocumentFormat(const std::string& name) {
    if (name == "text") return writers::TDocumentFormat::Text;
    if (name == "markdown") return writers::TDocumentFormat::Markdown;
    if (name == "latex") return writers::TDocumentFormat::Latex;
    if (name == "html") return writers::TDocumentFormat::Html;
    return std::nullopt;
}

// The comma list of --solve=…, each name once, in the order given.
std::optional<int> ReadSections(const std::string& list, TOptions& options) {
    size_t start = 0;
    while (true) {
        const size_t end = std::min(list.find(',', start), list.size());
        const std::string name = list.substr(start, end - start);
        const auto section = analysis::SectionNamed(name);
        if (!section) {
            std::string valid;
            for (const auto& known : analysis::Sections())
                valid += (valid.empty() ? "" : ", ") + std::string(known.name);
            return UsageError("в --solve нет раздела «" + name + "»; разделы: " + valid);
        }
        if (std::find(options.sections.begin(), options.sections.end(), *section) ==
            options.sections.end())
            options.sections.push_back(*section);
        if (end == list.size()) return std::nullopt;
        start = end + 1;
    }
}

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

// A second mode given: a usage error naming both.
std::optional<int> SetMode(TOptions& options, TMode mode) {
    if (options.mode != TMode::Table && options.mode != mode)
        return UsageError(ModeOption(std::min(options.mode, mode)) + " и " +
                          ModeOption(std::max(options.mode, mode)) + " нельзя задать вместе");
    options.mode = mode;
    return std::nullopt;
}

// The rules for the options that show the working.
std::optional<int> CheckWorking(const TOptions& options, const std::optional<std::string>& format) {
    const bool report = options.mode != TMode::Table;
    if ((options.parts || options.only) && report)
        return UsageError("--steps и --only действуют только для таблицы, без --summary и --equiv");
    if (options.all && options.mode != TMode::Equiv)
        return UsageError("--all действует только вместе с --equiv");
    if (options.parts && options.vector)
        return UsageError("--steps показывает части выражения, а с --vector выражения нет");
    if (options.explain) {
        if (options.vector)
            return UsageError("--explain вычисляет строку выражения, а с --vector выражения нет");
        if (report || options.parts || options.only || format)
            return UsageError(
                "--explain выводит одну строку текстом: без --summary, --equiv, --steps, --only "
                "и --format");
    }
    return std::nullopt;
}

// The rules for a function given by row numbers or with free rows.
std::optional<int> CheckNumbers(const TOptions& options) {
    if (options.mode == TMode::System && options.vector && *options.vector != "-" &&
        options.vector->find('-') != std::string::npos)
        return UsageError(
            "с --system функции задаются выражениями и определены во всех строках; "
            "вектор со свободными строками («-») строит таблицу, а --solve минимизирует "
            "dnf, cnf и karnaugh, доопределяя их");
    if (options.dontCare && !options.minterms && !options.maxterms)
        return UsageError("--dont-care задаётся вместе с --minterms или --maxterms");
    if (options.minterms && options.maxterms)
        return UsageError(
            "--minterms и --maxterms нельзя задать вместе: одни задают функцию целиком");
    if (!options.minterms && !options.maxterms) return std::nullopt;
    const std::string given = options.minterms ? "--minterms" : "--maxterms";
    if (options.vector) return UsageError("функция задаётся одним способом: --vector или " + given);
    if (options.mode == TMode::Convert)
        return UsageError("--convert только переводит выражение: другие параметры с ним не нужны");
    if (options.mode == TMode::System)
        return UsageError("с --system функции задаются выражениями: " + given + " не нужен");
    if (options.expression)
        return UsageError("с " + given + " функция задана номерами строк: выражение не нужно");
    if (options.textbook)
        return UsageError("--notation=textbook читает выражение, а с " + given + " выражения нет");
    if (options.parts)
        return UsageError("--steps показывает части выражения, а с " + given + " выражения нет");
    if (options.explain)
        return UsageError("--explain вычисляет строку выражения, а с " + given + " выражения нет");
    return std::nullopt;
}

// The rules for options that only make sense together.
std::optional<int> CheckCombination(const TOptions& options,
                                    const std::optional<std::string>& format) {
    if (const auto status = CheckNumbers(options)) return status;
    if (options.mode == TMode::Convert &&
        (format || options.full || options.bom || options.vector || options.parts ||
         options.explain || options.vars || options.only || options.all))
        return UsageError("--convert только переводит выражение: другие параметры с ним не нужны");
    if (options.textbook && options.vector)
        return UsageError("--notation=textbook читает выражение, а с --vector выражения нет");
    if (const auto status = CheckWorking(options, format)) return status;
    const bool report = options.mode != TMode::Table;
    if (!options.others.empty() && options.mode != TMode::System)
        return UsageError("выражение должно быть одним аргументом (заключите его в кавычки)");
    if (options.full && options.mode != TMode::Summary)
        return UsageError("--full действует только вместе с --summary");
    if (options.vector && options.mode == TMode::System)
        return UsageError("с --system функции задаются выражениями: --vector не нужен");
    if (options.vars && options.mode == TMode::System)
        return UsageError("с --system каждая функция берётся от своих переменных: --vars не нужен");
    if (options.vector && options.expression)
        return UsageError("с --vector функция задана вектором: выражение не нужно");
    // The mark is for a spreadsheet program, and only CSV goes there.
    if (options.bom && (report || options.explain || format != "csv"))
        return UsageError("--bom действует только с --format=csv, для таблицы");
    if (options.symbols && (options.mode == TMode::Equiv || options.mode == TMode::System))
        return UsageError("--symbols действует для таблицы, --explain, --summary и --solve");
    if (!format) return std::nullopt;
    if (options.mode == TMode::Solve || options.mode == TMode::Laws) {
        if (!DocumentFormat(*format) && *format != "json")
            return UsageError("с " + ModeOption(options.mode) +
                              " формат бывает text, markdown, latex, html или json, а не «" +
                              *format + "»");
        return std::nullopt;
    }
    if (report && *format != "text" && *format != "json")
        return UsageError("с " + ModeOption(options.mode) + " формат бывает text или json, а не «" +
                          *format + "»");
    if (!report && (*format == "text" || *format == "json"))
        return UsageError("формат «" + *format +
                          "» бывает только с --summary, --equiv или --system");
    return std::nullopt;
}

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, TOptions& options) {
    bool optionsDone = false;
    std::optional<std::string> format;
    const auto valueOf = [](const std::string& arg,
                            const std::string& name) -> std::optional<std::string> {
        if (arg.rfind(name + "=", 0) == 0) return arg.substr(name.size() + 1);
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (optionsDone || arg.size() < 2 || arg[0] != '-') {
            if (options.expression)
                options.others.push_back(arg);
            else
                options.expression = arg;
        } else if (arg == "--") {
            optionsDone = true;
        } else if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--version") {
            std::cout << "tavrel-cli " TAVREL_VERSION "\n";
            return 0;
        } else if (arg == "--summary" || arg == "--system") {
            if (const auto status =
                    SetMode(options, arg == "--summary" ? TMode::Summary : TMode::System))
                return status;
        } else if (arg == "--solve" || arg.rfind("--solve=", 0) == 0) {
            if (const auto status = SetMode(options, TMode::Solve)) return status;
            if (arg != "--solve")
                if (const auto status = ReadSections(arg.substr(8), options)) return status;
        } else if (arg == "--laws" || arg.rfind("--laws=", 0) == 0) {
            const std::string target = arg == "--laws" ? "dnf" : arg.substr(7);
            if (target != "dnf" && target != "cnf")
                return UsageError("--laws ведёт к dnf или cnf, а не к «" + target + "»");
            options.laws = target == "dnf" ? analysis::TLawTarget::MinimalDnf
                                           : analysis::TLawTarget::MinimalCnf;
        } else if (arg == "--convert") {
            if (const auto status = SetMode(options, TMode::Convert)) return status;
        } else if (const auto notation = valueOf(arg, "--notation")) {
            if (*notation != "textbook")
                return UsageError("запись бывает только --notation=textbook, а не «" + *notation +
                                  "»");
            options.textbook = true;
        } else if (arg == "--full") {
            options.full = true;
        } else if (arg == "--bom") {
            options.bom = true;
        } else if (arg == "--symbols") {
            options.symbols = true;
        } else if (const auto value = valueOf(arg, "--format")) {
            if (!TableFormat(*value) && !DocumentFormat(*value) && *value != "json")
                return UsageError("неизвестный формат «" + *value + "»");
            format = value;
        } else if (const auto second = valueOf(arg, "--equiv")) {
            if (const auto status = SetMode(options, TMode::Equiv)) return status;
            options.second = second;
        } else if (const auto vector = valueOf(arg, "--vector")) {
            options.vector = vector;
        } else if (const auto ones = valueOf(arg, "--minterms")) {
            options.minterms = ones;
        } else if (const auto zeros = valueOf(arg, "--maxterms")) {
            options.maxterms = zeros;
        } else if (const auto free = valueOf(arg, "--dont-care")) {
            options.dontCare = free;
        } else if (arg == "--steps") {
            options.parts = true;
        } else if (arg == "--all") {
            options.all = true;
        } else if (const auto row = valueOf(arg, "--explain")) {
            options.explain = row;
        } else if (const auto vars = valueOf(arg, "--vars")) {
            options.vars = vars;
        } else if (const auto only = valueOf(arg, "--only")) {
            if (*only != "0" && *only != "1")
                return UsageError("--only бывает =0 или =1, а не «" + *only + "»");
            options.only = (*only)[0];
        } else if (arg == "--format" || arg == "--equiv" || arg == "--vector" ||
                   arg == "--explain" || arg == "--vars" || arg == "--only" ||
                   arg == "--notation" || arg == "--minterms" || arg == "--maxterms" ||
                   arg == "--dont-care") {
            return UsageError("значение " + arg + " пишется через знак «=»: " + arg + "=…");
        } else {
            return UsageError("неизвестный параметр «" + arg + "»");
        }
    }
    if (options.laws) {
        if (options.mode == TMode::Table)
            options.mode = TMode::Laws;
        else if (options.mode != TMode::Equiv)
            return UsageError("--laws и " + ModeOption(options.mode) + " нельзя задать вместе");
        else if (*options.laws != analysis::TLawTarget::MinimalDnf)
            return UsageError(
                "с --equiv обе формулы приводятся к сокращённой ДНФ: --laws=cnf не нужен");
        else
            options.laws = analysis::TLawTarget::ReducedDnf;
        if (options.vector || options.minterms || options.maxterms)
            return UsageError("--laws преобразует выражение, а здесь функция задана без него");
        if (options.all) return UsageError("--all и --laws нельзя задать вместе");
    }
    if (const auto status = CheckCombination(options, format)) return status;
    if (format) {
        options.json = *format == "json";
        if (const auto document = DocumentFormat(*format)) options.document = *document;
        if (const auto table = TableFormat(*format)) options.format = *table;
    }
    return std::nullopt;
}

}  // namespace tavrel::cli
