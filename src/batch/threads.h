#pragma once

#include <pthread.h>

namespace batch {

// Whether this build can start threads: WebAssembly built without its thread support
// cannot, and answers every batch with one.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

// How many of jobs answering threads fit into half the address space left under a
// limit of it, each with its stack and what its chunks take of ordinary records; the
// other half stays for reading, for the arenas and for long records.
unsigned threadsThatFit(unsigned jobs);

// Starts body(argument) on a thread with a small stack, as std::thread cannot; false
// when the system refuses.
bool startThread(pthread_t& thread, void* (*body)(void*), void* argument) noexcept;

}  // namespace batch
