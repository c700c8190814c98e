/*
 * Checks the German text shown for a failure, including its closing period.
 */
#include "calc/failures.h"

#include <gtest/gtest.h>

namespace calc {
namespace {

TEST(DisplayedMessage, AddsAPeriodAfterLettersAndQuotesOnly) {
    EXPECT_EQ(displayedMessage(EInvalidOp()), "Fehler bei Fließkommaoperation.");
    EXPECT_EQ(displayedMessage(EConvertError("")), "'' ist kein gültiger Fließkommawert.");
    EXPECT_EQ(displayedMessage(EConvertError("x")), "'x' ist kein gültiger Fließkommawert.");
}

TEST(DisplayedMessage, KeepsAQuotedTextWholePastANulByte) {
    // The literal is split because \0500 would read as the octal escape \050; the length 5 keeps
    // the NUL from ending the text.
    const std::string text("4\0" "500", 5);
    EXPECT_EQ(displayedMessage(EConvertError(text)), "'" + text + "' ist kein gültiger Fließkommawert.");
}

}  // namespace
}  // namespace calc
