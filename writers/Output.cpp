#include "writers/Output.h"

#include <unistd.h>

#include <cerrno>
#include <exception>
#include <utility>

namespace tavrel::writers {

TOutput::TOutput(int fd, size_t capacity)
    : TOutput([fd](const char* data, size_t size) { return ::write(fd, data, size); }, capacity) {}

TOutput::TOutput(TWrite write, size_t capacity)
    : write_(std::move(write)), buffer_(capacity), unwinding_(std::uncaught_exceptions()) {}

// While an exception unwinds, the answer it cut short is left unwritten
// rather than ended at whatever point it had reached.
TOutput::~TOutput() {
    if (std::uncaught_exceptions() == unwinding_) Flush();
}

bool TOutput::Flush() {
    size_t done = 0;
    while (state_ == State::Ok && done < used_) {
        const ssize_t n = write_(buffer_.data() + done, used_ - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            errno_ = n < 0 ? errno : EIO;
            state_ = errno_ == EPIPE ? State::ClosedPipe : State::Failed;
        }
    }
    used_ = 0;
    return state_ == State::Ok;
}

void TOutput::Drain(size_t need) {
    Flush();
    if (buffer_.size() < need) buffer_.resize(need);
}

}  // namespace tavrel::writers
