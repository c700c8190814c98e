#pragma once

#include <csignal>

namespace batch {

// While it lives, SIGINT, SIGTERM and SIGHUP end the program on a whole record of
// output: one that comes while nothing is being written ends it at once, as it
// would have; one that comes while a write is on its way lets that write reach the
// end of its record first (see startWriting), and ends it then. Either way the
// program ends by the signal itself, its status 128 + the signal for a shell. A
// writer that waits on a reader that takes nothing waits kStallSeconds at most.
// Signals the program was started ignoring, as under nohup, stay ignored. One
// instance at a time, made and ended on the thread that reads.
class EndingSignals {
public:
    // boundedWaits: whether the output may stall (a pipe, a terminal, a socket),
    // rather than always take what is written (a regular file).
    explicit EndingSignals(bool boundedWaits);
    ~EndingSignals();
    EndingSignals(const EndingSignals&) = delete;
    EndingSignals& operator=(const EndingSignals&) = delete;

    // The signals, for a thread to block before it starts others that must never
    // take them: only the reading thread does.
    static sigset_t signals();

private:
    struct sigaction saved_[4];  // the three signals' actions and SIGALRM's, before
};

inline constexpr unsigned kStallSeconds = 2;

// Brackets each write of whole records. startWriting ends the program, nothing
// written, when a signal has come; stopWriting ends it when one came while writing.
// Between them, signalled() says that the write should stop at the end of the record
// it is in, and madeProgress that the reader took some of it.
void startWriting() noexcept;
void stopWriting() noexcept;
bool signalled() noexcept;
void madeProgress() noexcept;

}  // namespace batch
