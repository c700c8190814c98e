// The UTF-8 check of records, which passes over ASCII a word at a time, against the
// check character by character; and the escapes that keep a typed text from steering
// how a terminal or a page shows it.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "answer/utf8.h"

namespace {

bool validCharacterByCharacter(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t length = answer::firstCharacterLength(bytes);
        if (length == 0) return false;
        bytes.remove_prefix(length);
    }
    return true;
}

// Well-formed characters and the ways to fail (a stray continuation byte, a sequence
// cut short, overlong, a surrogate, beyond U+10FFFF, bytes never used) at every place
// of ASCII texts that end in the first, a middle or the last word, or after it.
TEST(Utf8, EveryCharacterAtEveryPlaceAsCharacterByCharacter) {
    const std::string pieces[] = {"\x7F", "\xC3\xA4", "\xE2\x82\xAC", "\xF0\x9F\x9A\x97", "\xF4\x8F\xBF\xBF",
                                  "\x80", "\xBF", "\xC3", "\xE2\x82", "\xF0\x9F\x9A", "\xC0\xB5", "\xE0\x80\xAF",
                                  "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80", "\xFF"};
    const std::string filler = "4500\t1800\t2700\t5500\t500\t16";
    for (std::size_t length = 0; length <= filler.size(); ++length) {
        for (std::size_t at = 0; at <= length; ++at) {
            for (const std::string& piece : pieces) {
                std::string text = filler.substr(0, length);
                text.insert(at, piece);
                ASSERT_EQ(answer::isValidUtf8(text), validCharacterByCharacter(text)) << "length " << length << ", at " << at;
            }
        }
    }
}

struct EscapeCase {
    const char* name;
    std::string text;
    std::string shown;
};

class Escaped : public testing::TestWithParam<EscapeCase> {};

TEST_P(Escaped, ShowsWhatWouldSteerTheDisplay) {
    EXPECT_EQ(answer::escapedForDisplay(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Escaped,
    testing::Values(
        EscapeCase{"plain", "4500,5 mm", "4500,5 mm"},
        EscapeCase{"german_and_beyond", "Länge ² € \xF0\x9F\x9A\x97", "Länge ² € \xF0\x9F\x9A\x97"},
        EscapeCase{"short_escapes", "\a\b\t\n\v\f\r\x1B", "\\a\\b\\t\\n\\v\\f\\r\\e"},
        EscapeCase{"other_c0_and_del", std::string("\0\x01\x1F\x7F", 4), "\\x00\\x01\\x1f\\x7f"},
        EscapeCase{"c1_controls_at_both_ends", "\xC2\x80\xC2\x9B\xC2\x9F\xC2\xA0", "\\u0080\\u009b\\u009f\xC2\xA0"},
        EscapeCase{"malformed_bytes", "\xFF\xC3\xE2\x80|\xED\xA0\x80", "\\xff\\xc3\\xe2\\x80|\\xed\\xa0\\x80"},
        EscapeCase{"backslash", "4\\x1b", "4\\\\x1b"},
        // The embeddings and overrides U+202A to U+202E and the isolates U+2066 to
        // U+2069, with their neighbours, which stay.
        EscapeCase{"bidi_embeddings_and_overrides",
                   "\xE2\x80\xA9\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD\xE2\x80\xAE\xE2\x80\xAF",
                   "\xE2\x80\xA9\\u202a\\u202b\\u202c\\u202d\\u202e\xE2\x80\xAF"},
        EscapeCase{"bidi_isolates", "\xE2\x81\xA5\xE2\x81\xA6\xE2\x81\xA7\xE2\x81\xA8\xE2\x81\xA9\xE2\x81\xAA",
                   "\xE2\x81\xA5\\u2066\\u2067\\u2068\\u2069\xE2\x81\xAA"},
        EscapeCase{"override_in_a_message", "'\xE2\x80\xAE""0054' ist kein gültiger Fließkommawert.",
                   "'\\u202e0054' ist kein gültiger Fließkommawert."}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
