#include "batch_threads.h"

#include <condition_variable>
#include <deque>
#include <istream>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "calc/parking.h"
#include "runs.h"

namespace cli {

namespace {

// Large enough that handing a chunk over costs little against computing it, small
// enough that all threads get work from short inputs too.
constexpr std::size_t kChunkRecords = 256;
// A chunk of long records ends early, so that what is read ahead stays a few
// megabytes per thread however long the records.
constexpr std::size_t kChunkBytes = std::size_t{1} << 20;
// Chunks read ahead per thread: enough to keep every thread busy while the writer
// catches up, few enough to bound memory.
constexpr std::size_t kChunksPerThread = 4;

struct Chunk {
    std::vector<std::optional<std::string>> records;  // nothing for a line too long
    std::size_t bytes = 0;
    std::string answers;                               // the JSON lines, each ended by LF
    bool computed = false;
};

// The threads behind runBatchOnThreads and what they share; all of it under mutex_.
class Pipeline {
public:
    Pipeline(std::string_view separator, std::ostream& out, unsigned jobs)
        : separator_(separator), out_(out), limit_(jobs * kChunksPerThread) {
        for (unsigned i = 0; i < jobs; ++i) {
            workers_.emplace_back([this] { compute(); });
        }
        writer_ = std::thread([this] { write(); });
    }
    ~Pipeline() { finish(); }
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    // Queues a chunk, waiting while too many are on their way. False once writing failed.
    bool submit(std::unique_ptr<Chunk> chunk) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return inOrder_.size() < limit_ || failed_; });
        if (failed_) {
            return false;
        }
        toCompute_.push_back(chunk.get());
        inOrder_.push_back(std::move(chunk));
        changed_.notify_all();
        return true;
    }

    // Waits until every queued chunk is written; the writer is then idle and out free
    // for the caller. False once writing failed.
    bool drain() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return inOrder_.empty() || failed_; });
        return !failed_;
    }

    // Writes what is queued and ends the threads.
    void finish() {
        {
            const std::lock_guard lock(mutex_);
            if (closing_) {
                return;
            }
            closing_ = true;
            changed_.notify_all();
        }
        for (std::thread& worker : workers_) {
            worker.join();
        }
        writer_.join();
    }

private:
    void compute() {
        for (;;) {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return !toCompute_.empty() || closing_; });
            if (toCompute_.empty()) {
                calc::ReleaseThreadCaches();
                return;
            }
            Chunk* chunk = toCompute_.front();
            toCompute_.pop_front();
            lock.unlock();
            for (const auto& record : chunk->records) {
                chunk->answers += answerFor(record ? std::optional<std::string_view>(*record) : std::nullopt, separator_);
                chunk->answers += '\n';
            }
            lock.lock();
            chunk->computed = true;
            changed_.notify_all();
        }
    }

    void write() {
        for (;;) {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return (!inOrder_.empty() && inOrder_.front()->computed) || (closing_ && inOrder_.empty()); });
            if (inOrder_.empty()) {
                return;
            }
            // The chunk stays queued while it is written, so that drain() waits for it.
            const Chunk& chunk = *inOrder_.front();
            const bool skip = failed_;
            lock.unlock();
            const bool wrote = skip || static_cast<bool>(out_.write(chunk.answers.data(), static_cast<std::streamsize>(chunk.answers.size())));
            lock.lock();
            failed_ = failed_ || !wrote;
            inOrder_.pop_front();
            changed_.notify_all();
        }
    }

    const std::string_view separator_;
    std::ostream& out_;
    const std::size_t limit_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::unique_ptr<Chunk>> inOrder_;  // read, not yet written
    std::deque<Chunk*> toCompute_;                // read, not yet taken by a worker
    bool closing_ = false;
    bool failed_ = false;
    std::vector<std::thread> workers_;
    std::thread writer_;
};

}  // namespace

int runBatchOnThreads(std::istream& in, std::string_view separator, std::ostream& out, const Messages& messages,
                      unsigned jobs) {
    Pipeline pipeline(separator, out, jobs);
    RecordReader reader(in);
    auto chunk = std::make_unique<Chunk>();
    bool writing = true;
    for (;;) {
        if (in.rdbuf()->in_avail() <= 0) {
            // Nothing waiting: what was read reaches the caller before we wait for more.
            if (!chunk->records.empty()) {
                writing = pipeline.submit(std::move(chunk));
                chunk = std::make_unique<Chunk>();
            }
            if (!writing || !pipeline.drain() || !out.flush()) {
                writing = false;
                break;
            }
        }
        if (!reader.next()) {
            break;
        }
        const auto record = reader.record();
        chunk->records.push_back(record ? std::optional<std::string>(*record) : std::nullopt);
        chunk->bytes += record ? record->size() : 0;
        if (chunk->records.size() == kChunkRecords || chunk->bytes >= kChunkBytes) {
            if (!pipeline.submit(std::move(chunk))) {
                writing = false;
                break;
            }
            chunk = std::make_unique<Chunk>();
        }
    }
    if (writing && !chunk->records.empty()) {
        pipeline.submit(std::move(chunk));
    }
    pipeline.finish();
    return batchEnd(in, out, messages);
}

}  // namespace cli
