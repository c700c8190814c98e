#include "bytes_in_flight.h"

#include <algorithm>

namespace batch {

namespace {

// Until the first answers show what they take: more than a JSON guide takes of a
// short record, so that the first chunks of long answers do not overshoot.
constexpr double kFirstAnswerPerByte = 32;

// A record read through without being kept still has its answer: it counts as a byte.
std::size_t recordsCounted(const Chunk& chunk) noexcept {
    return std::max(chunk.recordBytes(), chunk.size());
}

}  // namespace

bool BytesInFlight::admits(const Chunk& chunk) const noexcept {
    return bytes_ == 0 || bytes_ + expected(chunk) <= budget_;
}

void BytesInFlight::read(Chunk& chunk) noexcept {
    chunk.counted = expected(chunk);
    bytes_ += chunk.counted;
}

void BytesInFlight::answered(Chunk& chunk) noexcept {
    recordBytesAnswered_ += static_cast<double>(recordsCounted(chunk));
    answerBytes_ += static_cast<double>(chunk.bytes() - chunk.recordBytes());
    bytes_ -= chunk.counted;
    chunk.counted = chunk.bytes();
    bytes_ += chunk.counted;
}

void BytesInFlight::written(Chunk& chunk) noexcept {
    bytes_ -= chunk.counted;
    chunk.counted = 0;
}

std::size_t BytesInFlight::expected(const Chunk& chunk) const noexcept {
    const std::size_t records = recordsCounted(chunk);
    const double perByte = recordBytesAnswered_ == 0 ? kFirstAnswerPerByte : answerBytes_ / recordBytesAnswered_;
    return records + static_cast<std::size_t>(static_cast<double>(records) * perByte);
}

}  // namespace batch
