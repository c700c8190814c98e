#include "pipeline.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <istream>
#include <memory>
#include <mutex>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "calc/thread_caches.h"
#include "chunk.h"
#include "threads.h"

// Plain pthreads rather than TBB's parallel_pipeline, which keeps the order, the bytes
// and the speed too, but starts its workers itself: one the system refuses ends the
// program (std::terminate) instead of leaving a smaller batch.

namespace batch {

namespace {

// Chunks read but not yet written, per answering thread: one being answered and one
// ready for it while the writer catches up.
constexpr std::size_t kChunksPerThread = 2;

// The answering threads and the writer. The queues and flags are shared under mutex_;
// a chunk's records and answers belong to one thread at a time: the reader until it
// is handed out, then the thread answering it, then the writer.
class Pipeline {
public:
    Pipeline(std::ostream& out, const RecordFormat& format, const Report& report)
        : out_(out), format_(format), report_(report) {}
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
            report_("Für --jobs " + std::to_string(jobs_) +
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
    const Report& report_;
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
                     const Report& report) {
    Pipeline pipeline(out, format, report);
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

}  // namespace batch
