#include "calc/failures.h"

#include <exception>
#include <string>

#include <gtest/gtest.h>

#include "arith/traps.h"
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

// A batch tells a failure as the exception the click throws would: its class and the
// message as the error box shows it.
TEST(FailedAsTold, HasTheExceptionsKindAndDisplayedMessage) {
    const std::string text("4\0" "500,5 mm", 10);
    const struct {
        Failed failed;
        const char* kind;
        std::string displayed;
    } cases[] = {
        {{FailureKind::ConvertError, text}, "EConvertError", displayedMessage(EConvertError(text))},
        {{FailureKind::ConvertError, ""}, "EConvertError", displayedMessage(EConvertError(""))},
        {{FailureKind::InvalidOp, {}}, "EInvalidOp", displayedMessage(EInvalidOp())},
        {{FailureKind::ZeroDivide, {}}, "EZeroDivide", displayedMessage(EZeroDivide())},
        {{FailureKind::Overflow, {}}, "EOverflow", displayedMessage(EOverflow())},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(kindName(c.failed.kind), c.kind);
        EXPECT_EQ(displayedMessage(c.failed), c.displayed);
    }
}

// Under MaskedTraps the condition raised first is the one a throwing run stops at;
// inner masks keep theirs to themselves.
TEST(MaskedTraps, KeepsTheConditionRaisedFirst) {
    const MaskedTraps outer;
    EXPECT_EQ(outer.first(), std::nullopt);
    {
        const MaskedTraps inner;
        trap(Condition::ZeroDivide);
        EXPECT_EQ(inner.first(), Condition::ZeroDivide);
    }
    EXPECT_EQ(outer.first(), std::nullopt);
    trap(Condition::Overflow);
    trap(Condition::Invalid);
    EXPECT_EQ(outer.first(), Condition::Overflow);
    EXPECT_TRUE(outer.raised(Condition::Invalid));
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
