// The UTF-8 check of records, which passes over ASCII a word at a time, against the
// check character by character.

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

}  // namespace
