#include "batch_threads.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <istream>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "calc/thread_caches.h"

namespace cli {

namespace {

// Enough records that handing a chunk over costs little against answering it, few
// enough that a short input keeps every thread busy too.
constexpr std::size_t kChunkRecords = 512;
// A chunk of long records ends early, so that what is on its way stays small.
constexpr std::size_t kChunkBytes = std::size_t{1} << 16U;
// Chunks read but not yet written, per answering thread: one being answered and one
// ready for it while the writer catches up.
constexpr std::size_t kChunksPerThread = 2;
// A written chunk is used again, its memory kept, unless long records made it larger
// than this: memory freed and taken anew for every chunk costs the threads more than
// the answering itself as their number grows.
constexpr std::size_t kReusedBytes = std::size_t{1} << 21U;

// Records read one after the other, answered together by one thread.
class Chunk {
public:
    // first: the input's first record, which can only start a chunk.
    void add(RecordBytes record, bool first) {
        startsInput_ = startsInput_ || first;
        records_.push_back({bytes_.size(), record ? record->size() : 0, record.has_value()});
        if (record) bytes_ += *record;
    }
    bool empty() const noexcept { return records_.empty(); }
    bool full() const noexcept { return records_.size() >= kChunkRecords || bytes_.size() >= kChunkBytes; }
    bool reusable() const noexcept { return bytes_.capacity() + answers_.capacity() <= kReusedBytes; }
    // Empty again, as a new chunk, its memory kept.
    void clear() noexcept {
        records_.clear();
        bytes_.clear();
        answers_.clear();
        failure_ = nullptr;
        startsInput_ = flushAfter = answered = false;
    }

    // Answers the records in order; an exception ends it, the answers before it kept.
    void answer(const RecordFormat& format) {
        std::size_t complete = answers_.size();
        try {
            for (std::size_t i = 0; i < records_.size(); ++i) {
                const Slice& slice = records_[i];
                const RecordBytes record =
                    slice.kept ? RecordBytes(std::string_view(bytes_).substr(slice.start, slice.size)) : std::nullopt;
                format.answer(record, startsInput_ && i == 0, answers_);
                complete = answers_.size();
            }
        } catch (...) {
            // The answer it cut short may have appended part of itself.
            answers_.resize(complete);
            failure_ = std::current_exception();
        }
    }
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
    bool startsInput_ = false;  // its first record is the input's first
    std::string bytes_;
    std::vector<Slice> records_;
    std::string answers_;
    std::exception_ptr failure_;
};

// The answering threads and the writer. The queues and flags are shared under mutex_;
// a chunk's records and answers belong to one thread at a time: the reader until it
// is handed out, then the thread answering it, then the writer.
class Pipeline {
public:
    Pipeline(std::ostream& out, unsigned jobs, const RecordFormat& format)
        : out_(out), format_(format), limit_(jobs * kChunksPerThread) {
        try {
            threads_.emplace_back([this] { writeChunks(); });
            for (unsigned i = 0; i < jobs; ++i) {
                threads_.emplace_back([this] { answerChunks(); });
            }
        } catch (...) {
            end();
            throw;
        }
    }
    ~Pipeline() { end(); }
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    // Hands a chunk to the threads, waiting while too many are on their way. False
    // once writing has stopped, when no more chunks are wanted.
    bool handOut(std::unique_ptr<Chunk> chunk) {
        std::unique_lock lock(mutex_);
        roomFree_.wait(lock, [&] { return onTheirWay_.size() < limit_ || stopped_; });
        if (stopped_) {
            return false;
        }
        unanswered_.push_back(chunk.get());
        onTheirWay_.push_back(std::move(chunk));
        workReady_.notify_one();
        return true;
    }

    // A chunk to fill: one written before, or a new one.
    std::unique_ptr<Chunk> emptyChunk() {
        {
            const std::lock_guard lock(mutex_);
            if (!spare_.empty()) {
                std::unique_ptr<Chunk> chunk = std::move(spare_.back());
                spare_.pop_back();
                return chunk;
            }
        }
        return std::make_unique<Chunk>();
    }

    // Lets the threads answer and write what was handed out, ends them, and rethrows
    // what ended an answer.
    void finish() {
        end();
        if (failure_) {
            std::rethrow_exception(failure_);
        }
    }

private:
    void end() noexcept {
        {
            const std::lock_guard lock(mutex_);
            closing_ = true;
        }
        workReady_.notify_all();
        frontReady_.notify_all();
        for (std::thread& thread : threads_) {
            if (thread.joinable()) thread.join();
        }
    }

    void answerChunks() {
        std::unique_lock lock(mutex_);
        for (;;) {
            workReady_.wait(lock, [&] { return !unanswered_.empty() || closing_; });
            if (unanswered_.empty()) {
                break;
            }
            Chunk& chunk = *unanswered_.front();
            unanswered_.pop_front();
            const bool wanted = !stopped_;
            lock.unlock();
            if (wanted) chunk.answer(format_);
            lock.lock();
            chunk.answered = true;
            if (&chunk == onTheirWay_.front().get()) {
                frontReady_.notify_one();
            }
        }
        lock.unlock();
        calc::ReleaseThreadCaches();
    }

    // Chunk after chunk in input order, each once it is answered.
    void writeChunks() {
        std::unique_lock lock(mutex_);
        for (;;) {
            frontReady_.wait(lock, [&] {
                return onTheirWay_.empty() ? closing_ : onTheirWay_.front()->answered;
            });
            if (onTheirWay_.empty()) {
                return;
            }
            std::unique_ptr<Chunk> chunk = std::move(onTheirWay_.front());
            onTheirWay_.pop_front();
            roomFree_.notify_one();
            if (stopped_) {
                continue;
            }
            lock.unlock();
            const std::string& answers = chunk->answers();
            const bool wrote = out_.write(answers.data(), static_cast<std::streamsize>(answers.size())) &&
                               (!chunk->flushAfter || out_.flush());
            const std::exception_ptr failure = chunk->failure();
            if (chunk->reusable()) {
                chunk->clear();
            } else {
                chunk.reset();
            }
            lock.lock();
            if (chunk) {
                spare_.push_back(std::move(chunk));
            }
            if (!wrote || failure) {
                stopped_ = true;
                failure_ = failure;
                roomFree_.notify_all();
            }
        }
    }

    std::ostream& out_;
    const RecordFormat& format_;
    const std::size_t limit_;
    std::mutex mutex_;
    std::condition_variable workReady_;   // a chunk to answer, or closing
    std::condition_variable frontReady_;  // the first chunk on its way answered, or closing
    std::condition_variable roomFree_;    // a chunk written, or writing stopped
    std::deque<std::unique_ptr<Chunk>> onTheirWay_;  // read, not yet written, in input order
    std::deque<Chunk*> unanswered_;                   // of those, not yet taken by a thread
    bool closing_ = false;                            // no more chunks come
    bool stopped_ = false;                            // writing failed or an answer ended
    std::exception_ptr failure_;
    std::vector<std::unique_ptr<Chunk>> spare_;  // written, to be used again
    std::vector<std::thread> threads_;
};

}  // namespace

void answerOnThreads(std::istream& in, std::ostream& out, unsigned jobs, const RecordFormat& format) {
    Pipeline pipeline(out, jobs, format);
    auto chunk = pipeline.emptyChunk();
    RecordBytes record;
    bool first = true;
    for (;;) {
        if (in.rdbuf()->in_avail() <= 0) {
            // What was read reaches the caller before this thread waits for more.
            chunk->flushAfter = true;
            if (!pipeline.handOut(std::move(chunk))) break;
            chunk = pipeline.emptyChunk();
        }
        if (!format.read(record)) {
            if (!chunk->empty()) pipeline.handOut(std::move(chunk));
            break;
        }
        chunk->add(record, first);
        first = false;
        if (chunk->full()) {
            if (!pipeline.handOut(std::move(chunk))) break;
            chunk = pipeline.emptyChunk();
        }
    }
    pipeline.finish();
}

}  // namespace cli
