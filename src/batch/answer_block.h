#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "batch/record_loop.h"
#include "output.h"

namespace batch {

// Answers on the calling thread, one record after the other, into a block of whole
// answers that goes to the output once it holds a megabyte, or when written. The
// thread computes in the calculator's environment while the block is alive.
class AnswerBlock {
public:
    AnswerBlock(Output& out, const RecordFormat& format) noexcept : out_(out), format_(format) {}

    // Answers the record. When memory runs out for its answer, the block is written,
    // its memory freed, and the answer taken once more, as on its own; running out
    // again, or another exception from the answer, is thrown on after the answers
    // before it are written. False when the output could not be written.
    bool answer(RecordBytes record);
    // Writes what it holds; false when the output could not be written.
    bool write();

private:
    void append(RecordBytes record);

    Output& out_;
    const RecordFormat& format_;
    const calc::BatchCalculator calculator_;
    std::string answers_;
    std::vector<std::size_t> ends_;
};

}  // namespace batch
