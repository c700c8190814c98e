#pragma once

namespace calc {

// Frees what calculations cached for the calling thread (constants of the arithmetic
// library's rare exact paths); a thread other than the main one calls it before it
// ends, or the cache is lost with it. Calculations may follow; they cache again.
void ReleaseThreadCaches() noexcept;

}  // namespace calc
