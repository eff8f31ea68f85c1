#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tavrel::cli {

// Buffered output to a file descriptor that remembers the first failure
// and writes nothing after it. Millions of rows leave in a few hundred
// large writes, not one per line.
class TOutput {
public:
    enum class State { Ok, ClosedPipe, Failed };

    explicit TOutput(int fd, size_t capacity = size_t{1} << 20);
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

    int fd_;
    std::vector<char> buffer_;
    size_t used_ = 0;
    State state_ = State::Ok;
    int errno_ = 0;
};

}  // namespace tavrel::cli
