#include "output.h"

#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "ending_signals.h"

namespace batch {

namespace {

// What a pipe takes at once: a piece written to one that is being read never waits long.
constexpr std::size_t kPieceBytes = std::size_t{1} << 16U;
// Blocks given to one system call at most.
constexpr std::size_t kMostBlocks = 64;

// The bytes of the records the first `bytes` of the blocks hold whole.
std::size_t wholeRecordsIn(std::span<const Records> blocks, std::size_t bytes) {
    std::size_t whole = 0, before = 0;
    for (const Records& block : blocks) {
        const auto end = std::upper_bound(block.ends.begin(), block.ends.end(), bytes - before);
        if (end != block.ends.begin()) whole = before + *(end - 1);
        if (bytes - before < block.bytes.size()) break;
        before += block.bytes.size();
    }
    return whole;
}

// Where the record that byte `at` of the blocks lies in ends: at itself when one ends there.
std::size_t endOfRecordAt(std::span<const Records> blocks, std::size_t at) {
    std::size_t before = 0;
    for (const Records& block : blocks) {
        if (!block.ends.empty() && at - before <= block.bytes.size()) {
            return before + *std::lower_bound(block.ends.begin(), block.ends.end(), at - before);
        }
        before += block.bytes.size();
    }
    return before;
}

}  // namespace

Output::Output(int fd) : fd_(fd) {
    struct stat status {};
    regular_ = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

bool Output::write(std::span<const Records> blocks) {
    startWriting();
    bool written = true;
    if (regular_) {
        for (std::size_t at = 0; written && at < blocks.size(); at += kMostBlocks) {
            written = writeWhole(blocks.subspan(at, std::min(kMostBlocks, blocks.size() - at)));
        }
    } else {
        for (std::size_t at = 0; written && at < blocks.size(); ++at) written = writeInPieces(blocks[at]);
    }
    const int error = errno;
    if (!written) error_ = error;
    stopWriting();
    errno = error;
    return written;
}

bool Output::writeWhole(std::span<const Records> blocks) {
    std::array<iovec, kMostBlocks> pieces{};
    std::size_t total = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        pieces[i] = {const_cast<char*>(blocks[i].bytes.data()), blocks[i].bytes.size()};
        total += blocks[i].bytes.size();
    }
    const off_t start = ::lseek(fd_, 0, SEEK_CUR);
    std::size_t done = 0;
    for (std::size_t first = 0, count = blocks.size(); done < total;) {
        const ssize_t wrote = ::writev(fd_, pieces.data() + first, static_cast<int>(count - first));
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            if (wrote == 0) errno = EIO;
            // What was written of a record cut short goes again.
            const int error = errno;
            cutBack(start, wholeRecordsIn(blocks, done));
            errno = error;
            return false;
        }
        done += static_cast<std::size_t>(wrote);
        // Past the pieces written whole, then into the one written in part.
        for (auto left = static_cast<std::size_t>(wrote); left > 0;) {
            const std::size_t step = std::min(left, pieces[first].iov_len);
            pieces[first].iov_base = static_cast<char*>(pieces[first].iov_base) + step;
            pieces[first].iov_len -= step;
            left -= step;
            if (pieces[first].iov_len == 0) ++first;
        }
        if (done < total && signalled()) {
            // Cut short by a signal, as some file systems do: the record it is in is
            // ended, and no other begun.
            total = endOfRecordAt(blocks, done);
            count = first;
            for (std::size_t left = total - done; left > 0; ++count) {
                pieces[count].iov_len = std::min(pieces[count].iov_len, left);
                left -= pieces[count].iov_len;
            }
        }
    }
    return true;
}

bool Output::writeInPieces(const Records& records) {
    std::string_view left = records.bytes;
    std::size_t at = 0;
    while (!left.empty()) {
        std::size_t size = std::min(left.size(), kPieceBytes);
        if (signalled()) {
            // The record being written is ended, and no other begun.
            const auto end = std::lower_bound(records.ends.begin(), records.ends.end(), at);
            if (end == records.ends.end() || *end == at) return true;
            size = std::min(size, *end - at);
        }
        const ssize_t wrote = ::write(fd_, left.data(), size);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            if (wrote == 0) errno = EIO;
            return false;
        }
        madeProgress();
        at += static_cast<std::size_t>(wrote);
        left.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

void Output::cutBack(off_t start, std::size_t whole) noexcept {
    if (start < 0) return;
    const off_t end = start + static_cast<off_t>(whole);
    if (::ftruncate(fd_, end) == 0) ::lseek(fd_, end, SEEK_SET);
}

}  // namespace batch
