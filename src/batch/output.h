#pragma once

#include <sys/types.h>

#include <cstddef>
#include <span>
#include <string_view>

namespace batch {

// Whole records, side by side in bytes: ends holds where each ends, ascending, the
// last at bytes.size().
struct Records {
    std::string_view bytes;
    std::span<const std::size_t> ends;
};

// The batch's output: a file descriptor written in blocks of whole records, so that
// it ends on a whole record whatever happens (see EndingSignals): a regular file
// takes all blocks given at once in one system call, which a signal that cuts it
// short ends at the end of the record it is in, and when a write fails part way it
// is cut back to the last whole record; anything else, which may stall, is written a
// piece at a time, and a signal ends it at the end of the record being written.
class Output {
public:
    explicit Output(int fd);

    // Whether the output is something other than a regular file, which can stall.
    bool mayStall() const noexcept { return !regular_; }

    // Writes the blocks one after the other; false, errno set, when that fails.
    bool write(std::span<const Records> blocks);
    // The errno value of the write that failed last, on whichever thread; 0 before.
    int error() const noexcept { return error_; }

private:
    bool writeWhole(std::span<const Records> blocks);
    bool writeInPieces(const Records& records);
    void cutBack(off_t start, std::size_t whole) noexcept;

    int fd_;
    bool regular_;
    int error_ = 0;
};

}  // namespace batch
