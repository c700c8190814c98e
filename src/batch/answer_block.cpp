#include "answer_block.h"

#include <array>
#include <new>

namespace batch {

namespace {

// Writes this large cost the system little against answering them. A block that a
// long answer made larger gives its memory back once written, so that nothing a long
// record took is held into the next.
constexpr std::size_t kBlockBytes = std::size_t{1} << 20U;
// Far more than a guide's answer takes: a block is written before such an answer could
// make it outgrow its room.
constexpr std::size_t kUsualAnswerBytes = std::size_t{1} << 16U;

}  // namespace

bool AnswerBlock::answer(RecordBytes record) {
    try {
        append(record);
    } catch (const std::bad_alloc&) {
        // Once more with nothing else held, as the record would be answered on its own.
        if (!write()) return false;
        std::string().swap(answers_);
        std::vector<std::size_t>().swap(ends_);
        append(record);
    }
    return answers_.size() < kBlockBytes - kUsualAnswerBytes || write();
}

void AnswerBlock::append(RecordBytes record) {
    if (answers_.capacity() < kBlockBytes) {
        try {
            answers_.reserve(kBlockBytes);
        } catch (const std::bad_alloc&) {
            // Short of memory: smaller blocks do.
        }
    }
    const std::size_t before = answers_.size();
    try {
        format_.answer(calculator_, record, answers_);
        ends_.push_back(answers_.size());
    } catch (const std::bad_alloc&) {
        answers_.resize(before);
        throw;
    } catch (...) {
        answers_.resize(before);
        write();
        throw;
    }
}

bool AnswerBlock::write() {
    if (answers_.empty()) return true;
    const std::array<Records, 1> block{Records{answers_, ends_}};
    const bool written = out_.write(block);
    answers_.clear();
    ends_.clear();
    if (answers_.capacity() > kBlockBytes) {
        std::string().swap(answers_);
        std::vector<std::size_t>().swap(ends_);
    }
    return written;
}

}  // namespace batch
