#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <vector>

#include "batch/record_loop.h"
#include "output.h"

namespace batch {

// Records read one after the other, answered together by one thread.
class Chunk {
public:
    // Copies the record in; on bad_alloc the chunk is as it was.
    void add(RecordBytes record);
    bool empty() const noexcept { return records_.empty(); }
    std::size_t size() const noexcept { return records_.size(); }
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
    // The answers so far, whole.
    Records answers() const noexcept { return {answers_, ends_}; }
    const std::exception_ptr& failure() const noexcept { return failure_; }
    // The first record not answered yet, and a record by its place.
    std::size_t unanswered() const noexcept { return unanswered_; }
    RecordBytes record(std::size_t index) const noexcept;

    // The bytes of its records and answers.
    std::size_t bytes() const noexcept { return bytes_.size() + answers_.size(); }
    std::size_t recordBytes() const noexcept { return bytes_.size(); }

    bool answered = false;   // by a thread, whole or up to its failure
    std::size_t counted = 0;  // what BytesInFlight counts for it

private:
    struct Slice {
        std::size_t start;
        std::size_t size;
        bool kept;  // false for a record too long
    };
    std::string bytes_;
    std::vector<Slice> records_;
    std::size_t unanswered_ = 0;
    std::string answers_;
    std::vector<std::size_t> ends_;  // of each answer in answers_
    std::exception_ptr failure_;
};

}  // namespace batch
