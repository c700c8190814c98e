#include "batch_threads.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <fstream>
#include <istream>
#include <memory>
#include <mutex>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "calc/thread_caches.h"

// Plain pthreads rather than TBB's parallel_pipeline, which keeps the order, the bytes
// and the speed too, but starts its workers itself: one the system refuses ends the
// program (std::terminate) instead of leaving a smaller batch.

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
// An answer needs less than 32 KiB of stack (sanitizers' frames included); the
// default of 8 MiB per thread would let 128 threads fill a 1 GB address space.
constexpr std::size_t kStackBytes = std::size_t{1} << 18U;
// The address space an answering thread takes: its stack, and its chunks' share.
constexpr rlim_t kThreadBytes = kStackBytes + (rlim_t{1} << 20U);


// How many of jobs answering threads fit into half the address space left under a
// limit of it, each with its stack and what its chunks take of ordinary records; the
// other half stays for reading, for the arenas and for long records.
unsigned threadsThatFit(unsigned jobs) {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return jobs;
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    if (!(statm >> pages)) return jobs;
    const rlim_t used = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    const rlim_t fit = used < limit.rlim_cur ? (limit.rlim_cur - used) / 2 / kThreadBytes : 0;
    return static_cast<unsigned>(std::clamp<rlim_t>(fit, 1, jobs));
}

// Records read one after the other, answered together by one thread.
class Chunk {
public:
    void add(RecordBytes record) {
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
        unanswered_ = 0;
        flushAfter = answered = false;
    }

    // Answers the records in order, from the first not yet answered. Returns false
    // when memory ran out, the answers before kept, to go on later; another exception
    // ends it, the answers before it kept, and is its failure.
    bool answer(const RecordFormat& format) {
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

// A thread started with a stack of kStackBytes, as std::thread cannot.
bool startThread(pthread_t& thread, void* (*body)(void*), void* argument) noexcept {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return false;
    const bool started = pthread_attr_setstacksize(&attributes, kStackBytes) == 0 &&
                         pthread_create(&thread, &attributes, body, argument) == 0;
    pthread_attr_destroy(&attributes);
    return started;
}

// The answering threads and the writer. The queues and flags are shared under mutex_;
// a chunk's records and answers belong to one thread at a time: the reader until it
// is handed out, then the thread answering it, then the writer.
class Pipeline {
public:
    Pipeline(std::ostream& out, const RecordFormat& format, const Messages& messages)
        : out_(out), format_(format), messages_(messages) {}
    ~Pipeline() { end(); }
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    // Starts the writer and up to jobs answering threads, as many as fit (see
    // threadsThatFit); false when not even one of each could be started. Fewer than
    // jobs are reported once.
    bool start(unsigned jobs) {
        jobs_ = jobs;
        threads_.reserve(jobs + 1);
        const bool writer = startOne<&Pipeline::writing>();
        const unsigned fit = threadsThatFit(jobs);
        while (writer && answering_ < fit && startOne<&Pipeline::answering>()) {
            const std::lock_guard lock(mutex_);
            ++answering_;
        }
        const std::lock_guard lock(mutex_);
        if (answering_ < jobs) sayFewer();
        return answering_ > 0;
    }

    // Hands a chunk to the threads, waiting while too many are on their way. False
    // once writing has stopped, when no more chunks are wanted.
    bool handOut(std::unique_ptr<Chunk> chunk) {
        std::unique_lock lock(mutex_);
        roomFree_.wait(lock, [&] {
            return onTheirWay_.size() < std::max<std::size_t>(answering_, 1) * kChunksPerThread || stopped_;
        });
        if (stopped_) {
            return false;
        }
        unanswered_.push_back(chunk.get());
        onTheirWay_.push_back(std::move(chunk));
        workReady_.notify_one();
        if (answering_ == 0) frontReady_.notify_one();  // the writer answers it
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
    template <void (Pipeline::*Role)()>
    bool startOne() {
        const auto run = [](void* self) -> void* {
            (static_cast<Pipeline*>(self)->*Role)();
            return nullptr;
        };
        pthread_t thread{};
        if (!startThread(thread, run, this)) return false;
        threads_.push_back(thread);
        return true;
    }

    void end() noexcept {
        {
            const std::lock_guard lock(mutex_);
            closing_ = true;
        }
        workReady_.notify_all();
        frontReady_.notify_all();
        for (const pthread_t thread : threads_) {
            pthread_join(thread, nullptr);
        }
        threads_.clear();
    }

    // Under mutex_.
    void sayFewer() {
        if (!saidFewer_) {
            messages_.report("Für --jobs " + std::to_string(jobs_) +
                             " reicht der Arbeitsspeicher oder das System nicht; es rechnen weniger Threads, "
                             "die Ausgabe bleibt dieselbe.");
        }
        saidFewer_ = true;
    }

    void answering() {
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
            const bool answered = !wanted || chunk.answer(format_);
            lock.lock();
            if (!answered) {
                // Out of memory: this thread ends, freeing its share, and another takes the chunk on.
                unanswered_.push_front(&chunk);
                sayFewer();
                workReady_.notify_one();
                break;
            }
            chunk.answered = true;
            if (&chunk == onTheirWay_.front().get()) {
                frontReady_.notify_one();
            }
        }
        // The writer answers what is left once no thread is.
        if (--answering_ == 0) frontReady_.notify_one();
        lock.unlock();
        calc::ReleaseThreadCaches();
    }

    // Chunk after chunk in input order, each once it is answered; answered here when
    // no answering thread is left.
    void writing() {
        std::unique_lock lock(mutex_);
        for (;;) {
            frontReady_.wait(lock, [&] {
                return onTheirWay_.empty() ? closing_ : onTheirWay_.front()->answered || answering_ == 0;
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
            // Only this thread stops the writing: it goes on, as checked above.
            if (!chunk->answered) {
                answerLast(*chunk);
            }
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

    // The writer's answer to a chunk no thread is left for; out of memory here too, the batch ends.
    void answerLast(Chunk& chunk) {
        {
            const std::lock_guard lock(mutex_);
            unanswered_.erase(std::find(unanswered_.begin(), unanswered_.end(), &chunk));
        }
        if (!chunk.answer(format_)) {
            const std::lock_guard lock(mutex_);
            stopped_ = true;
            failure_ = std::make_exception_ptr(std::bad_alloc());
            roomFree_.notify_all();
        }
    }

    std::ostream& out_;
    const RecordFormat& format_;
    const Messages& messages_;
    std::mutex mutex_;
    std::condition_variable workReady_;   // a chunk to answer, or closing
    std::condition_variable frontReady_;  // the first chunk on its way answered, no thread left, or closing
    std::condition_variable roomFree_;    // a chunk written, or writing stopped
    std::deque<std::unique_ptr<Chunk>> onTheirWay_;  // read, not yet written, in input order
    std::deque<Chunk*> unanswered_;                   // of those, not taken by a thread
    unsigned jobs_ = 0;                               // threads asked for
    unsigned answering_ = 0;                          // threads answering chunks
    bool closing_ = false;                            // no more chunks come
    bool stopped_ = false;                            // writing failed or an answer ended
    bool saidFewer_ = false;
    std::exception_ptr failure_;
    std::vector<std::unique_ptr<Chunk>> spare_;  // written, to be used again
    std::vector<pthread_t> threads_;
};

}  // namespace

bool answerOnThreads(std::istream& in, std::ostream& out, unsigned jobs, const RecordFormat& format,
                     const Messages& messages) {
    Pipeline pipeline(out, format, messages);
    if (!pipeline.start(jobs)) {
        return false;
    }
    auto chunk = pipeline.emptyChunk();
    RecordBytes record;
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
        chunk->add(record);
        if (chunk->full()) {
            if (!pipeline.handOut(std::move(chunk))) break;
            chunk = pipeline.emptyChunk();
        }
    }
    pipeline.finish();
    return true;
}

}  // namespace cli
