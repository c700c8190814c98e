#pragma once

namespace batch {

// Sets glibc's malloc as a batch needs it, before its first record; elsewhere it does
// nothing. Blocks of long records go back to the system once freed, rather than
// keeping the largest a record ever took. Under a limit of the address space
// (ulimit -v) threads share arenas that take at most a quarter of it, leaving the
// rest to the records.
void boundMalloc() noexcept;

}  // namespace batch
