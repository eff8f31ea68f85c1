// tavrel-cli: the truth table of one expression, its properties, or whether
// two expressions are equivalent, for scripts and terminals.
// Exit status: 0 done (and equivalent), 1 an expression was refused, 2 the
// command line or the input text was unusable, 3 the output failed, 4 the
// two expressions are not equivalent.

#include <unistd.h>

#include <csignal>
#include <iostream>

#include "cli/Run.h"
#include "cli/Source.h"
#include "engine/TruthTable.h"
#include "writers/WorkingText.h"

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);  // a closed pipe is seen as EPIPE and ends the run quietly
    std::ios::sync_with_stdio(false);
    try {
        return tavrel::cli::Run(
            argc, argv,
            {std::cin, isatty(STDIN_FILENO) != 0, std::cout,
             [](const char* data, size_t size) { return ::write(STDOUT_FILENO, data, size); },
             std::cerr, STDIN_FILENO});
    } catch (const std::bad_alloc&) {
        // Every table the tool holds grows with 2^n; running out is an
        // answer, not a crash.
        std::cerr << "tavrel-cli: " << tavrel::cli::OutOfMemoryText() << "\n";
        return 1;
    } catch (const std::length_error&) {
        std::cerr << "tavrel-cli: " << tavrel::cli::OutOfMemoryText() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "tavrel-cli: ответ не построен: " << e.what() << "\n";
        return 1;
    } catch (...) {
        std::cerr << "tavrel-cli: ответ не построен\n";
        return 1;
    }
}
