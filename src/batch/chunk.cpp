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
constexpr std::size_t kReusedBytes = std::size_t{1} << 21U;

}  // namespace

void Chunk::add(RecordBytes record) {
    records_.push_back({bytes_.size(), record ? record->size() : 0, record.has_value()});
    if (record) bytes_ += *record;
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
    failure_ = nullptr;
    unanswered_ = 0;
    flushAfter = answered = false;
}

bool Chunk::answer(const RecordFormat& format) {
    try {
        for (; unanswered_ < records_.size(); ++unanswered_) {
            const Slice& slice = records_[unanswered_];
            const RecordBytes record =
                slice.kept ? RecordBytes(std::string_view(bytes_).substr(slice.start, slice.size)) : std::nullopt;
            const std::size_t complete = answers_.size();
            try {
                format.answer(record, answers_);
            } catch (...) {
                // The answer it cut short may have appended part of itself.
                answers_.resize(complete);
                throw;
            }
        }
    } catch (const std::bad_alloc&) {
        return false;
    } catch (...) {
        failure_ = std::current_exception();
    }
    return true;
}

}  // namespace batch
