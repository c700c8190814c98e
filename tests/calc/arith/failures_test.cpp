/*
 * Checks the text a failure carries and the text shown for it, which may gain a final period. The
 * plain tests take the core's own failures and build the expected sentence from the shared
 * expected texts. The table at the end feeds arbitrary messages through a small exception type, so
 * that endings the core never produces are reached as well.
 */
#include "calc/failures.h"

#include <exception>
#include <string>

#include <gtest/gtest.h>

#include "expected_texts.h"

namespace calc {
namespace {

TEST(DisplayedMessage, AddsAPeriodAfterLettersAndQuotesOnly) {
    EXPECT_EQ(displayedMessage(EInvalidOp()), expected::kInvalidOp + ".");
    EXPECT_EQ(displayedMessage(EConvertError("")), expected::notANumber("") + ".");
    EXPECT_EQ(displayedMessage(EConvertError("x")), expected::notANumber("x") + ".");
}

TEST(DisplayedMessage, KeepsAQuotedTextWholePastANulByte) {
    // The literal is split because "\0500" would be read as the octal escape \050 followed by 0.
    // The length 5 is given since a plain C string would end at the NUL.
    const std::string text("4\0" "500", 5);
    EXPECT_EQ(displayedMessage(EConvertError(text)), expected::notANumber(text) + ".");
}

// As a std::exception too, for whatever catches one: what() says the message, up to a
// NUL byte a quoted text may hold.
TEST(FailureMessage, WhatSaysTheMessageUpToANulByte) {
    // Binding the temporary to a const reference keeps it alive to the end of the test, so the
    // pointer from what() stays valid.
    const std::exception& invalid = EInvalidOp();
    EXPECT_EQ(std::string(invalid.what()), expected::kInvalidOp);
    const std::string text("4\0" "500", 5);
    EXPECT_EQ(std::string(EConvertError(text).what()), "'4");
}

// A failure with any message, to reach the endings no failure of the core has.
class AnyMessage : public Exception {
public:
    using Exception::Exception;
    const char* kind() const noexcept override { return "AnyMessage"; }
};

struct EndingCase {
    const char* name;
    std::string message;
    std::string displayed;
};

// Each row of the table becomes a test of its own, named by the row's name, which must therefore
// be unique and hold only letters, digits and underscores.
class DisplayedMessageEnding : public testing::TestWithParam<EndingCase> {};

TEST_P(DisplayedMessageEnding, GetsAPeriodOnlyAfterACharacterAboveThePeriod) {
    // The last byte decides: '-' (0x2D) lies below '.' (0x2E) and '/' (0x2F) above it. The ß ends
    // in a byte with the top bit set, which has to count as large, not as a negative char.
    EXPECT_EQ(displayedMessage(AnyMessage(GetParam().message)), GetParam().displayed);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, DisplayedMessageEnding,
    testing::Values(EndingCase{"empty_stays_empty", "", ""},
                    EndingCase{"period_kept_single", "Fertig.", "Fertig."},
                    EndingCase{"exclamation_mark", "Achtung!", "Achtung!"},
                    EndingCase{"hyphen_below_period", "a-", "a-"},
                    EndingCase{"slash_just_above_period", "a/", "a/."},
                    EndingCase{"digit", "4500", "4500."},
                    EndingCase{"non_ascii_last_byte", "Maß", "Maß."}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace calc
