#pragma once

// The tool's whole run, from the command line to the exit status, over
// streams the caller gives: main gives the process's own, a fuzzer or a
// test gives strings.

#include <istream>
#include <ostream>

#include "writers/Output.h"

namespace tavrel::cli {

struct TStreams {
    std::istream& in;
    // Someone typing at a terminal is told to give an expression instead of
    // being left at a silent prompt.
    bool inIsTerminal;
    // The answers, --help and --version go through `write`, as ::write
    // writes, so that a closed pipe and a failed write are told apart;
    // `out` takes what other parts of the tool write to std::cout.
    std::ostream& out;
    writers::TOutput::TWrite write;
    std::ostream& err;
    // The descriptor behind `in` when there is one: read with its cap and
    // its refusals; otherwise `in` is read whole.
    int inFd = -1;
};

// Runs the tool on argv; returns the exit status (see main.cpp). For the
// length of the run std::cin, std::cout and std::cerr are the given
// streams, which the other parts of the tool use. --system still asks
// whether file descriptor 0 is a terminal. std::bad_alloc leaves it.
int Run(int argc, char** argv, const TStreams& streams);

}  // namespace tavrel::cli
