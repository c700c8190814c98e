// The whole click, five texts to lines or a failure, on arbitrary bytes.

#include "click.h"
#include "fuzz_input.h"
#include "x87_extended.h"

namespace {

using calc::fuzzing::require;

}  // namespace

// The outcome is sorted by its failure text: empty for a finished click, EConvertError for an
// unreadable text, anything else for a failed calculation, and each kind permits its own line
// counts. Empty input still runs a click, because decode then yields a comma and five empty texts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const calc::fuzzing::FuzzInput in = calc::fuzzing::decode(data, size);
    const calc::testing::Outcome outcome = calc::testing::clickOnProduct(in.texts, in.separator);
    require(calc::testing::clickOnProduct(in.texts, in.separator) == outcome, "the same click gives the same result",
            calc::testing::describe(outcome));

    if (outcome.failure.empty()) {
        // One of the three paths, complete.
        const std::size_t n = outcome.lines.size();
        require(n == 1 || n == 5 || n == 7, "a finished click emits 1, 5 or 7 lines", calc::testing::describe(outcome));
    } else if (outcome.failure == "EConvertError") {
        // Any of the five texts may be the quoted one, since the order in which they are read is
        // not checked here.
        bool quotesAText = false;
        for (const std::string& text : in.texts) {
            quotesAText = quotesAText || outcome.message == expected::notANumber(text);
        }
        require(quotesAText, "EConvertError quotes one of the texts verbatim", calc::testing::describe(outcome));
        require(outcome.lines.empty(), "a bad text stops the click before any line", calc::testing::describe(outcome));
    } else {
        const std::size_t n = outcome.lines.size();
        // The permitted counts are even here and odd for a finished click, so a line lost or added
        // by one breaks the property in either branch.
        require(n == 0 || n == 2 || n == 4, "a failure comes before a figure", calc::testing::describe(outcome));
        calc::fuzzing::requireKnownFailure(outcome.failure, outcome.message);
    }
#ifdef PARKANLEITUNG_HAVE_X87
    const calc::testing::Outcome hardware = calc::testing::clickIn<calc::testing::X87>(in.texts, in.separator);
    require(hardware == outcome, "the x87 FPU gives the same click",
            calc::testing::disagreement(outcome, hardware));
#endif
    return 0;
}
