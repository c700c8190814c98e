#include "ending_signals.h"

#include <unistd.h>

#include <atomic>
#include <iterator>

namespace batch {

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Shared with the handlers, hence lock-free atomics: the signal that came first, and
// whether a write is on its way. The writer sets writing before it reads pending,
// the handler sets pending before it reads writing, so one of them always sees the
// other's and the write either does not start or ends its record.
std::atomic<int> pending{0};
std::atomic<bool> writing{false};
std::atomic<bool> boundedWaits{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

// Ends the program by the signal that came, as its default action does, from any
// thread (one that blocks it too) and from a handler.
[[noreturn]] void endBySignal() noexcept {
    const int signal = pending.load();
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    ::sigaction(signal, &byDefault, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    for (;;) ::pause();
}

extern "C" void onEndingSignal(int signal) {
    int none = 0;
    pending.compare_exchange_strong(none, signal);
    if (!writing.load()) endBySignal();
    if (boundedWaits.load()) ::alarm(kStallSeconds);
}

// The reader of the output took nothing for kStallSeconds after the signal.
extern "C" void onStall(int) {
    endBySignal();
}

}  // namespace

EndingSignals::EndingSignals(bool bounded) {
    boundedWaits = bounded;
    struct sigaction handler {};
    handler.sa_handler = onEndingSignal;
    handler.sa_mask = signals();
    handler.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
        ::sigaction(kEndingSignals[i], nullptr, &saved_[i]);
        if (saved_[i].sa_handler != SIG_IGN) ::sigaction(kEndingSignals[i], &handler, nullptr);
    }
    struct sigaction stall = handler;
    stall.sa_handler = onStall;
    ::sigaction(SIGALRM, &stall, &saved_[std::size(kEndingSignals)]);
}

EndingSignals::~EndingSignals() {
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) ::sigaction(kEndingSignals[i], &saved_[i], nullptr);
    ::sigaction(SIGALRM, &saved_[std::size(kEndingSignals)], nullptr);
}

sigset_t EndingSignals::signals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kEndingSignals) sigaddset(&set, signal);
    sigaddset(&set, SIGALRM);
    return set;
}

void startWriting() noexcept {
    writing.store(true);
    if (pending.load() != 0) endBySignal();
}

void stopWriting() noexcept {
    writing.store(false);
    if (pending.load() != 0) endBySignal();
}

bool signalled() noexcept {
    return pending.load() != 0;
}

void madeProgress() noexcept {
    if (pending.load() != 0 && boundedWaits.load()) ::alarm(kStallSeconds);
}

}  // namespace batch
