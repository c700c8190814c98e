#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <vector>

#include "batch/record_loop.h"

namespace batch {

// Records read one after the other, answered together by one thread.
class Chunk {
public:
    void add(RecordBytes record);
    bool empty() const noexcept { return records_.empty(); }
    // Holds enough that handing it over costs little against answering it.
    bool full() const noexcept;
    // Small enough to be used again, its memory kept.
    bool reusable() const noexcept;
    // Empty again, as a new chunk, its memory kept.
    void clear() noexcept;

    // Answers the records in order, from the first not yet answered. Returns false
    // when memory ran out, the answers before kept, to go on later; another exception
    // ends it, the answers before it kept, and is its failure.
    bool answer(const RecordFormat& format);
    const std::string& answers() const noexcept { return answers_; }
    const std::exception_ptr& failure() const noexcept { return failure_; }

    bool flushAfter = false;  // no more input was waiting when it was handed out
    bool answered = false;

private:
    struct Slice {
        std::size_t start;
        std::size_t size;
        bool kept;  // false for a record too long
    };
    std::string bytes_;
    std::vector<Slice> records_;
    std::size_t unanswered_ = 0;  // the first record not answered
    std::string answers_;
    std::exception_ptr failure_;
};

}  // namespace batch
