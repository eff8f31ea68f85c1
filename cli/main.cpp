// tavrel-cli: the truth table of one expression, for scripts and terminals.
// Exit status: 0 the table was written, 1 the expression was refused,
// 2 the command line or the input text was unusable, 3 the output failed.

#include <unistd.h>

#include <csignal>
#include <cstring>
#include <iostream>
#include <iterator>
#include <optional>

#include "cli/CliWindow.h"
#include "cli/TableWriter.h"
#include "engine/Cp1251.h"

namespace {

using namespace tavrel;
using namespace tavrel::cli;

constexpr const char* kUsage =
    "Использование: tavrel-cli [--format=table|csv|markdown] [--] [ВЫРАЖЕНИЕ]\n"
    "Строит таблицу истинности логического выражения, например:\n"
    "  tavrel-cli '*A -> NOT *B'\n"
    "Без ВЫРАЖЕНИЯ выражением служит весь стандартный ввод.\n"
    "Переменные начинаются с «*»; слова: NOT, AND, OR, ->, <->, TRUE, FALSE; скобки ( ).\n"
    "Код выхода: 0 — таблица выведена, 1 — выражение отвергнуто,\n"
    "2 — ошибка в командной строке или во входном тексте, 3 — ошибка вывода.\n";

int UsageError(const std::string& problem) {
    std::cerr << "tavrel-cli: " << problem << "\n" << kUsage;
    return 2;
}

struct TOptions {
    TFormat format = TFormat::Table;
    std::optional<std::string> expression;
};

// Returns the exit status when the command line ends the run.
std::optional<int> Parse(int argc, char** argv, TOptions& options) {
    bool optionsDone = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!optionsDone && arg == "--") {
            optionsDone = true;
        } else if (!optionsDone && (arg == "--help" || arg == "-h")) {
            std::cout << kUsage;
            return 0;
        } else if (!optionsDone && arg.rfind("--format=", 0) == 0) {
            const std::string name = arg.substr(9);
            if (name == "table") options.format = TFormat::Table;
            else if (name == "csv") options.format = TFormat::Csv;
            else if (name == "markdown") options.format = TFormat::Markdown;
            else return UsageError("неизвестный формат «" + name + "»");
        } else if (!optionsDone && arg.size() > 1 && arg[0] == '-') {
            return UsageError("неизвестный параметр «" + arg + "»");
        } else if (options.expression) {
            return UsageError("выражение должно быть одним аргументом (заключите его в кавычки)");
        } else {
            options.expression = arg;
        }
    }
    return std::nullopt;
}

// Lines typed on a terminal or kept in a file end in LF; in the input field
// every line break is CR LF.
std::string WithFieldLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);  // a closed pipe is seen as EPIPE and ends the run quietly
    std::ios::sync_with_stdio(false);

    TOptions options;
    if (const auto status = Parse(argc, argv, options)) return *status;
    std::string utf8 = options.expression
                           ? *options.expression
                           : std::string(std::istreambuf_iterator<char>(std::cin), {});

    std::string text;
    TCodecError codecError;
    if (!Utf8ToCp1251(utf8, text, codecError)) {
        std::cerr << WithUnixLineBreaks(CodecErrorMessage(codecError, utf8)) << "\n";
        return codecError.kind == TCodecError::InvalidUtf8 ? 2 : 1;
    }

    TCliWindow window(WithFieldLineBreaks(text));
    TBuildState state;
    BuildTruthTable(state, window);
    if (!window.Table()) {
        std::cerr << RefusalText(window);
        return 1;
    }

    TOutput out(STDOUT_FILENO);
    WriteTable(*window.Table(), options.format, out);
    out.Flush();
    if (out.state() == TOutput::State::Failed) {
        std::cerr << "tavrel-cli: не удалось записать таблицу: " << std::strerror(out.error()) << "\n";
        return 3;
    }
    return 0;
}
