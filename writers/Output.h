#pragma once

#include <sys/types.h>

#include <cstddef>
#include <exception>
#include <functional>
#include <string_view>
#include <vector>

namespace tavrel::writers {

// Buffered output to a file descriptor that remembers the first failure
// and writes nothing after it. Millions of rows leave in a few hundred
// large writes, not one per line.
class TOutput {
public:
    enum class State { Ok, ClosedPipe, Failed };

    // Writes as ::write does: the bytes taken, or -1 with errno set.
    using TWrite = std::function<ssize_t(const char* data, size_t size)>;

    explicit TOutput(int fd, size_t capacity = size_t{1} << 20);
    // For a destination that is not a file descriptor of ours, such as a
    // file the window saves through Qt.
    explicit TOutput(TWrite write, size_t capacity = size_t{1} << 20);
    ~TOutput();

    void Write(std::string_view text) {
        if (buffer_.size() - used_ < text.size()) Drain(text.size());
        if (state_ != State::Ok) return;
        text.copy(buffer_.data() + used_, text.size());
        used_ += text.size();
    }
    // Room for at least n bytes at the end of the buffer, to be committed.
    char* Reserve(size_t n) {
        if (buffer_.size() - used_ < n) Drain(n);
        return buffer_.data() + used_;
    }
    void Commit(size_t n) { used_ += n; }

    bool Flush();
    State state() const { return state_; }
    int error() const { return errno_; }

private:
    void Drain(size_t need);

    TWrite write_;
    std::vector<char> buffer_;
    size_t used_ = 0;
    State state_ = State::Ok;
    int errno_ = 0;
    int unwinding_;
};

}  // namespace tavrel::writers
