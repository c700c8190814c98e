#include "pipeline.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <deque>
#include <exception>
#include <istream>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "answer_block.h"
#include "bytes_in_flight.h"
#include "calc/thread_caches.h"
#include "chunk.h"
#include "threads.h"

// Plain pthreads rather than TBB's parallel_pipeline, which keeps the order, the bytes
// and the speed too, but starts its workers itself: one the system refuses ends the
// program (std::terminate) instead of leaving a smaller batch.

namespace batch {

namespace {

// Chunks one write takes at most.
constexpr std::size_t kChunksAWrite = 64;

// The answering threads. The queues and counts are shared under mutex_; a chunk's
// records and answers belong to one thread at a time: the reader until it is handed
// out, then the thread answering it, then the one writing it.
class Pipeline {
public:
    Pipeline(Output& out, const RecordFormat& format, const Report& report)
        : out_(out), format_(format), report_(report), inFlight_(0) {}
    ~Pipeline() { end(); }
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    // Starts up to jobs answering threads, as many as fit (see roomFor); false when
    // not even one could be started. Fewer than jobs are said once.
    bool start(unsigned jobs);

    // Hands a chunk to the threads, waiting while what is on its way leaves no room
    // for it. False once no more chunks are wanted: writing stopped, or no thread is
    // left (the chunk then waits for finish).
    bool handOut(std::unique_ptr<Chunk> chunk);

    // A chunk to fill: one written before, or a new one.
    std::unique_ptr<Chunk> emptyChunk();

    // Lets the threads answer and write what was handed out and ends them; what they
    // left is answered and written here. Rethrows what ended an answer.
    ThreadsEnd finish();

private:
    void answering();
    void writeInTurn(std::unique_lock<std::mutex>& lock);
    void end() noexcept;
    void sayFewer();  // under mutex_
    ThreadsEnd answerLeftHere();

    Output& out_;
    const RecordFormat& format_;
    const Report& report_;
    std::mutex mutex_;
    std::condition_variable workReady_;  // a chunk to answer, or the end once none is taken
    std::condition_variable roomFree_;   // a chunk written, a thread ended, or writing stopped
    std::deque<std::unique_ptr<Chunk>> onTheirWay_;  // read, not yet written, in input order
    std::deque<Chunk*> unanswered_;                   // of those, not taken by a thread
    BytesInFlight inFlight_;
    unsigned jobs_ = 0;       // threads asked for
    unsigned answering_ = 0;  // threads running
    unsigned taken_ = 0;      // chunks being answered, which may come back when memory runs out
    bool writing_ = false;    // a thread writes
    bool closing_ = false;    // no more chunks come
    bool stopped_ = false;    // writing failed, or an answer ended with an exception
    bool outputFailed_ = false;
    bool saidFewer_ = false;
    std::exception_ptr failure_;
    std::array<std::unique_ptr<Chunk>, kChunksAWrite> writable_;  // the writing thread's
    std::vector<std::unique_ptr<Chunk>> spare_;                    // written, to be used again
    std::vector<pthread_t> threads_;
};

bool Pipeline::start(unsigned jobs) {
    const Room room = roomFor(jobs);
    jobs_ = jobs;
    threads_.reserve(room.threads);
    const auto run = [](void* self) -> void* {
        static_cast<Pipeline*>(self)->answering();
        return nullptr;
    };
    for (pthread_t thread{}; threads_.size() < room.threads && startThread(thread, run, this);) {
        threads_.push_back(thread);
        const std::lock_guard lock(mutex_);
        ++answering_;
    }
    const std::lock_guard lock(mutex_);
    inFlight_.setBudget(room.bytesInFlight / room.threads * answering_);
    if (answering_ < jobs) sayFewer();
    return answering_ > 0;
}

bool Pipeline::handOut(std::unique_ptr<Chunk> chunk) {
    std::unique_lock lock(mutex_);
    roomFree_.wait(lock, [&] { return stopped_ || answering_ == 0 || inFlight_.admits(*chunk); });
    if (stopped_) return false;
    onTheirWay_.push_back(std::move(chunk));
    Chunk& handed = *onTheirWay_.back();
    inFlight_.read(handed);
    if (answering_ == 0) return false;
    unanswered_.push_back(&handed);
    workReady_.notify_one();
    return true;
}

std::unique_ptr<Chunk> Pipeline::emptyChunk() {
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

ThreadsEnd Pipeline::finish() {
    end();
    if (failure_) std::rethrow_exception(failure_);
    if (outputFailed_) return ThreadsEnd::OutputFailed;
    return onTheirWay_.empty() ? ThreadsEnd::Done : answerLeftHere();
}

void Pipeline::end() noexcept {
    {
        const std::lock_guard lock(mutex_);
        closing_ = true;
    }
    workReady_.notify_all();
    for (const pthread_t thread : threads_) pthread_join(thread, nullptr);
    threads_.clear();
}

void Pipeline::sayFewer() {
    if (!saidFewer_) {
        report_("Für --jobs " + std::to_string(jobs_) +
                " reicht der Arbeitsspeicher oder das System nicht; es rechnen weniger Threads, "
                "die Ausgabe bleibt dieselbe.");
    }
    saidFewer_ = true;
}

void Pipeline::answering() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // A thread stays while another answers a chunk: should memory run out for it,
        // the chunk comes back for the threads left, rather than to the reader alone.
        workReady_.wait(lock, [&] { return !unanswered_.empty() || (closing_ && taken_ == 0) || stopped_; });
        if (stopped_ || unanswered_.empty()) break;
        Chunk& chunk = *unanswered_.front();
        unanswered_.pop_front();
        ++taken_;
        lock.unlock();
        const bool answered = chunk.answer(format_);
        lock.lock();
        if (--taken_ == 0 && closing_) workReady_.notify_all();
        if (!answered) {
            // Out of memory: this thread ends, freeing its share, and another takes the chunk on.
            unanswered_.push_front(&chunk);
            sayFewer();
            workReady_.notify_one();
            break;
        }
        chunk.answered = true;
        inFlight_.answered(chunk);
        if (!writing_) writeInTurn(lock);
    }
    --answering_;
    inFlight_.setBudget(inFlight_.budget() / (answering_ + 1) * answering_);
    roomFree_.notify_all();
    lock.unlock();
    calc::ReleaseThreadCaches();
}

// Writes the chunks answered at the front, in input order, while there are any.
void Pipeline::writeInTurn(std::unique_lock<std::mutex>& lock) {
    writing_ = true;
    while (!stopped_ && !onTheirWay_.empty() && onTheirWay_.front()->answered) {
        std::size_t taken = 0;
        std::array<Records, kChunksAWrite> blocks;
        std::exception_ptr failure;
        while (taken < kChunksAWrite && !failure && !onTheirWay_.empty() && onTheirWay_.front()->answered) {
            writable_[taken] = std::move(onTheirWay_.front());
            onTheirWay_.pop_front();
            blocks[taken] = writable_[taken]->answers();
            failure = writable_[taken]->failure();
            ++taken;
        }
        lock.unlock();
        const bool wrote = out_.write(std::span(blocks.data(), taken));
        lock.lock();
        for (std::size_t i = 0; i < taken; ++i) {
            std::unique_ptr<Chunk> chunk = std::move(writable_[i]);
            inFlight_.written(*chunk);
            if (chunk->reusable()) {
                chunk->clear();
                try {
                    spare_.push_back(std::move(chunk));
                } catch (const std::bad_alloc&) {
                    // Short of memory: the chunk goes.
                }
            }
        }
        if (!wrote || failure) {
            stopped_ = true;
            outputFailed_ = !wrote;
            failure_ = failure;
            workReady_.notify_all();
        }
        roomFree_.notify_all();
    }
    writing_ = false;
}

// What no thread is left for, in order: the answers a chunk has, then the rest of
// its records answered here, one at a time.
ThreadsEnd Pipeline::answerLeftHere() {
    AnswerBlock block(out_, format_);
    for (; !onTheirWay_.empty(); onTheirWay_.pop_front()) {
        const Chunk& chunk = *onTheirWay_.front();
        const std::array<Records, 1> answers{chunk.answers()};
        if (!out_.write(answers)) return ThreadsEnd::OutputFailed;
        for (std::size_t i = chunk.unanswered(); i < chunk.size(); ++i) {
            if (!block.answer(chunk.record(i))) return ThreadsEnd::OutputFailed;
        }
        if (!block.write()) return ThreadsEnd::OutputFailed;
    }
    return ThreadsEnd::Alone;
}

}  // namespace

ThreadsEnd answerOnThreads(std::istream& in, Output& out, unsigned jobs, const RecordFormat& format,
                           const Report& report) {
    Pipeline pipeline(out, format, report);
    if (!pipeline.start(jobs)) return ThreadsEnd::Alone;
    std::unique_ptr<Chunk> chunk;
    RecordBytes record;
    bool read = false;     // record holds what was read last, not yet in a chunk
    bool reading = false;  // in format.read, which one thread fails alike
    try {
        chunk = pipeline.emptyChunk();
        for (;;) {
            // What was read reaches the caller before this thread waits for more.
            if (in.rdbuf()->in_avail() <= 0 && !chunk->empty()) {
                if (!pipeline.handOut(std::move(chunk))) break;
                chunk = pipeline.emptyChunk();
            }
            reading = true;
            read = format.read(record);
            reading = false;
            if (!read) {
                if (!chunk->empty()) pipeline.handOut(std::move(chunk));
                break;
            }
            chunk->add(record);
            read = false;
            if (chunk->full()) {
                if (!pipeline.handOut(std::move(chunk))) break;
                chunk = pipeline.emptyChunk();
            }
        }
    } catch (const std::bad_alloc&) {
        // Out of memory on this thread: the threads end what they have, and what this
        // thread holds is answered here, as one thread answers.
        const ThreadsEnd end = pipeline.finish();
        if (end == ThreadsEnd::OutputFailed) return end;
        AnswerBlock block(out, format);
        for (std::size_t i = 0; chunk && i < chunk->size(); ++i) {
            if (!block.answer(chunk->record(i))) return ThreadsEnd::OutputFailed;
        }
        chunk.reset();
        if ((read && !block.answer(record)) || !block.write()) return ThreadsEnd::OutputFailed;
        if (reading) throw;
        return ThreadsEnd::Alone;
    }
    return pipeline.finish();
}

}  // namespace batch
