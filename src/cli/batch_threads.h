#pragma once

#include <iosfwd>
#include <string_view>

#include "messages.h"

namespace cli {

// runBatch with jobs threads computing the records (jobs >= 2): records are read in
// chunks, computed by the threads and written by one more, chunk after chunk in input
// order, so the output is byte for byte that of one thread. When no more input is
// waiting, everything read so far is written and flushed first, as runBatch does.
int runBatchOnThreads(std::istream& in, std::string_view separator, std::ostream& out, const Messages& messages,
                      unsigned jobs);

}  // namespace cli
