#include "chunk.h"

#include <new>
#include <string_view>

namespace batch {

namespace {

// Enough records that handing a chunk over costs little against answering it, few
// enough that a short input keeps every thread busy too.
constexpr std::size_t kChunkRecords = 512;
// A chunk of long records ends early, so that what is on its way stays small.
constexpr std::size_t kChunkBytes = std::size_t{1} << 16U;
// A written chunk is used again, its memory kept, unless long records made it larger
// than this: memory freed and taken anew for every chunk costs the threads more than
// the answering itself as their number grows.
constexpr std::size_t kReusedBytes = std::size_t{1} << 20U;

}  // namespace

void Chunk::add(RecordBytes record) {
    const std::size_t start = bytes_.size();
    if (record) bytes_ += *record;
    try {
        records_.push_back({start, record ? record->size() : 0, record.has_value()});
    } catch (...) {
        bytes_.resize(start);
        throw;
    }
}

bool Chunk::full() const noexcept {
    return records_.size() >= kChunkRecords || bytes_.size() >= kChunkBytes;
}

bool Chunk::reusable() const noexcept {
    return bytes_.capacity() + answers_.capacity() <= kReusedBytes;
}

void Chunk::clear() noexcept {
    records_.clear();
    bytes_.clear();
    answers_.clear();
    ends_.clear();
    failure_ = nullptr;
    unanswered_ = 0;
    answered = false;
    counted = 0;
}

RecordBytes Chunk::record(std::size_t index) const noexcept {
    const Slice& slice = records_[index];
    return slice.kept ? RecordBytes(std::string_view(bytes_).substr(slice.start, slice.size)) : std::nullopt;
}

bool Chunk::answer(const RecordFormat& format) {
    const calc::BatchCalculator calculator;
    try {
        ends_.reserve(records_.size());
        for (; unanswered_ < records_.size(); ++unanswered_) {
            const std::size_t complete = answers_.size();
            try {
                format.answer(calculator, record(unanswered_), answers_);
            } catch (...) {
                // The answer it cut short may have appended part of itself.
                answers_.resize(complete);
                throw;
            }
            ends_.push_back(answers_.size());
        }
    } catch (const std::bad_alloc&) {
        return false;
    } catch (...) {
        failure_ = std::current_exception();
    }
    return true;
}

}  // namespace batch
