#pragma once

#include <pthread.h>

#include <cstddef>

namespace batch {

// Whether this build can start threads: WebAssembly built without its thread support
// cannot, and answers every batch with one.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

// The records and answers on their way that an answering thread may have: a few
// chunks of ordinary records, more than one answer of the longest.
inline constexpr std::size_t kBytesPerThread = std::size_t{2} << 20U;

// What a batch on threads may take.
struct Room {
    unsigned threads;           // answering threads
    std::size_t bytesInFlight;  // of records and answers on their way (see BytesInFlight)
};

// Room for jobs threads with kBytesPerThread each; under a limit of the address space,
// as many as fit into half of what is left of it, with a quarter for what is on its
// way: the rest stays for reading, for the arenas and for the answer of a long record.
Room roomFor(unsigned jobs);

// Starts body(argument) on a thread with a small stack that never takes the signals
// that end a batch (see EndingSignals), as std::thread cannot; false when the system
// refuses.
bool startThread(pthread_t& thread, void* (*body)(void*), void* argument) noexcept;

}  // namespace batch
