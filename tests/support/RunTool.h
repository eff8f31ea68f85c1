#pragma once

// Runs the command-line tool as a script would: arguments, standard input,
// and both output streams captured, with a guard against a hang.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace tavrel::test {

// Head reads the first kHeadBytes and then closes the pipe, as `| head` does.
enum class TSink { Capture, DevFull, ClosedPipe, Head };
constexpr size_t kHeadBytes = 4096;
// Standard input: a pipe fed with the input given, a terminal nobody types
// at, a directory, a closed descriptor, or /dev/zero, which never ends.
enum class TSource { Pipe, Terminal, Directory, Closed, Zero };

struct TRun {
    int status = -1;  // exit status, or 128 + signal
    std::string out, err;
    bool hung = false;
};

// Only a guard against a hang: a correct run takes a fraction of this.
constexpr auto kHangGuard = std::chrono::seconds(60);

// A tool built with AddressSanitizer reserves terabytes of address space,
// so no cap can be set on it.
constexpr bool kToolSanitized =
#if defined(__SANITIZE_ADDRESS__)
    true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    true;
#else
    false;
#endif
#else
    false;
#endif

// addressSpace, when not 0, caps the tool's address space in bytes, as
// `prlimit --as` would. Under a sanitizer the tool runs without the cap: a
// test still sees the answer, and the plain build holds the bound.
inline TRun RunTool(const std::vector<std::string>& args,
                    const std::optional<std::string>& input = std::nullopt,
                    TSink sink = TSink::Capture, TSource source = TSource::Pipe,
                    rlim_t addressSpace = 0) {
    int in[2], out[2], err[2];
    if (pipe2(in, O_CLOEXEC) || pipe2(out, O_CLOEXEC) || pipe2(err, O_CLOEXEC)) abort();
    int terminal = -1;
    if (source == TSource::Terminal) {
        terminal = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (terminal < 0 || grantpt(terminal) || unlockpt(terminal)) abort();
    }
    const pid_t pid = fork();
    if (pid == 0) {
        if (terminal >= 0)
            dup2(open(ptsname(terminal), O_RDWR | O_NOCTTY), 0);
        else if (source == TSource::Directory)
            dup2(open("/", O_RDONLY | O_DIRECTORY), 0);
        else if (source == TSource::Zero)
            dup2(open("/dev/zero", O_RDONLY), 0);
        else if (source == TSource::Closed)
            close(0);
        else
            dup2(in[0], 0);
        if (sink == TSink::DevFull) {
            const int full = open("/dev/full", O_WRONLY);
            dup2(full, 1);
        } else {
            dup2(out[1], 1);
        }
        dup2(err[1], 2);
        signal(SIGPIPE, SIG_DFL);  // as a shell would start it
        if (addressSpace != 0 && !kToolSanitized) {
            const rlimit cap{addressSpace, addressSpace};
            setrlimit(RLIMIT_AS, &cap);
        }
        std::vector<char*> argv{const_cast<char*>(TAVREL_CLI)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(TAVREL_CLI, argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    if (sink == TSink::ClosedPipe) {
        close(out[0]);
        out[0] = -1;
    }

    TRun run;
    const std::string data = input.value_or("");
    size_t written = 0;
    int stdinFd = in[1];
    if (data.empty()) {
        close(stdinFd);
        stdinFd = -1;
    } else {
        fcntl(stdinFd, F_SETFL, O_NONBLOCK);
    }
    const auto deadline = std::chrono::steady_clock::now() + kHangGuard;
    while (out[0] >= 0 || err[0] >= 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            run.hung = true;
            break;
        }
        std::vector<pollfd> fds;
        for (int fd : {out[0], err[0]})
            if (fd >= 0) fds.push_back({fd, POLLIN, 0});
        if (stdinFd >= 0) fds.push_back({stdinFd, POLLOUT, 0});
        poll(fds.data(), fds.size(), 1000);
        for (const auto& p : fds) {
            if (!p.revents) continue;
            if (p.fd == stdinFd) {
                const ssize_t n = write(stdinFd, data.data() + written, data.size() - written);
                if (n > 0) written += static_cast<size_t>(n);
                if (n < 0 && errno != EAGAIN) written = data.size();  // the tool stopped reading
                if (written == data.size()) {
                    close(stdinFd);
                    stdinFd = -1;
                }
                continue;
            }
            char buf[65536];
            const ssize_t n = read(p.fd, buf, sizeof buf);
            int& fd = p.fd == out[0] ? out[0] : err[0];
            if (n <= 0) {
                close(fd);
                fd = -1;
            } else {
                (p.fd == out[0] ? run.out : run.err).append(buf, static_cast<size_t>(n));
                if (sink == TSink::Head && p.fd == out[0] && run.out.size() >= kHeadBytes) {
                    run.out.resize(kHeadBytes);
                    close(fd);
                    fd = -1;
                }
            }
        }
    }
    if (stdinFd >= 0) close(stdinFd);
    if (terminal >= 0) close(terminal);
    for (int fd : {out[0], err[0]})
        if (fd >= 0) close(fd);
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

}  // namespace tavrel::test
