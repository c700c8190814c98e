#pragma once

#include <cstddef>

#include "chunk.h"

namespace batch {

// The bytes of the chunks read and not yet written, their records and answers,
// against a budget. A chunk not answered yet counts with the answer it is expected
// to take, in proportion to its records, as the answers so far took: so what is on
// its way stays within the budget whatever the answers cost, without knowing it.
class BytesInFlight {
public:
    explicit BytesInFlight(std::size_t budget) noexcept : budget_(budget) {}

    std::size_t budget() const noexcept { return budget_; }
    void setBudget(std::size_t budget) noexcept { budget_ = budget; }
    // Whether the chunk may go on its way: it fits, or nothing else is on its way.
    bool admits(const Chunk& chunk) const noexcept;
    void read(Chunk& chunk) noexcept;
    void answered(Chunk& chunk) noexcept;
    void written(Chunk& chunk) noexcept;

private:
    std::size_t expected(const Chunk& chunk) const noexcept;

    std::size_t budget_;
    std::size_t bytes_ = 0;
    // Of the chunks answered so far, in double: a long batch's bytes outgrow 32 bits.
    double recordBytesAnswered_ = 0;
    double answerBytes_ = 0;
};

}  // namespace batch
