// parkcalc's JSON writer against the library's own dump of the same answer, which is
// what parkcalc wrote before it had a writer of its own: the bytes must not change.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "answer/answer.h"
#include "answer/answer_json.h"
#include "generated_texts.h"
#include "answer/utf8.h"

namespace {

using Json = nlohmann::ordered_json;

template <class T>
Json orNull(const std::optional<T>& value) {
    return value ? Json(*value) : Json(nullptr);
}

Json orNull(const std::optional<calc::ExtendedValue>& value) {
    return value ? Json(value->decimal.str()) : Json(nullptr);
}

Json orNull(const std::optional<calc::Path>& path) {
    if (!path) return nullptr;
    switch (*path) {
        case calc::Path::ImpossibleCar: return "impossibleCar";
        case calc::Path::HalfWidthBeyondRadius: return "halfWidthBeyondRadius";
        case calc::Path::Normal: break;
    }
    return "normal";
}

std::string referenceJson(const answer::Answer& answer) {
    const calc::Working& w = answer.working;
    Json object = Json::object();
    object["lines"] = std::vector<std::string>(answer.lines.begin(), answer.lines.end());
    object["error"] = answer.failure ? Json{{"kind", answer.failure->kind}, {"message", answer.failure->message}}
                                     : Json(nullptr);
    object["minimumSpace"] = orNull(w.minimumSpace);
    object["startOffset"] = orNull(w.startOffset);
    object["startSide"] = w.side ? Json(calc::sideWord(*w.side)) : Json(nullptr);
    object["turningDegrees"] = orNull(w.turningDegrees);
    object["working"] = {{"rm", orNull(w.rm)},       {"Lmin", orNull(w.Lmin)}, {"X", orNull(w.X)},
                         {"XNarrowed", orNull(w.XNarrowed)}, {"alpha", orNull(w.alpha)},
                         {"path", orNull(w.path)},   {"F", orNull(w.F)},       {"alphaDegrees", orNull(w.alphaDegrees)}};
    return object.dump();
}

TEST(AnswerJson, GeneratedRecordsAsTheLibraryDumpsThem) {
    calc::testing::Random random(0x4A534F4E);
    for (std::int64_t i = 0; i < 100000; ++i) {
        const answer::Texts texts = calc::testing::batchRecordTexts(random, i);
        // As in a batch, a record that is not UTF-8 is answered without being read.
        const bool utf8 = std::all_of(texts.begin(), texts.end(), [](const std::string& t) { return answer::isValidUtf8(t); });
        const answer::Answer answer = utf8 ? answer::answerFor(texts, ",") : answer::notUtf8();
        ASSERT_EQ(answer::answerJson(answer), referenceJson(answer)) << "record " << i;
    }
    for (const answer::Answer& bad : {answer::notUtf8(), answer::tooLong(), answer::wrongFieldCount(4), answer::badRecord("\"\\")}) {
        EXPECT_EQ(answer::answerJson(bad), referenceJson(bad));
    }
}

TEST(AnswerJson, EveryEscapeAndUtf8AsTheLibraryDumpsThem) {
    std::string controls;
    for (char c = 0; c < 0x20; ++c) controls += c;
    answer::Answer answer;
    answer.lines = {controls, "\x7F", "\"quoted\"", "back\\slash", "Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x9A\x97",
                    "", std::string("a\0b", 3), "\\\"\n\"\\"};
    answer.failure = answer::Failure{"EConvertError", "'\t1,5\x1F' ist kein g\xC3\xBCltiger Gleitkommawert"};
    EXPECT_EQ(answer::answerJson(answer), referenceJson(answer));
}

// The writer looks at sixteen bytes at once: each byte it must escape, alone, in pairs
// and beside the bytes closest to those it escapes (0x20, around the quote and
// backslash, and with the top bit set: 0xA2, 0xDC, 0x9F in UTF-8), at every place of
// texts shorter than a block and of texts that end in the first, a middle or the last
// block, or in the bytes after the last one.
TEST(AnswerJson, EscapesAtEveryPlaceAsTheLibraryDumpsThem) {
    const std::string pieces[] = {std::string(1, '\0'), "\x01", "\x1F", " ", "\"", "!", "#", "\\", "[", "]",
                                  "\x7F", "\xC2\xA2", "\xDC\x80", "\xC3\x9F", "\xE2\x82\xAC", "\xF0\x9F\x9A\x97",
                                  "\x1F ", "\"\"", "\\\"", std::string("\0\x01", 2), "\n\t", "#\"!", "[\\]"};
    const std::string filler = "Fahren Sie so lange gerade, bis Ihr Heck um 350 mm vor dem Heck des anderen";
    for (std::size_t length = 0; length <= filler.size(); ++length) {
        for (std::size_t at = 0; at <= length; ++at) {
            for (const std::string& piece : pieces) {
                std::string text = filler.substr(0, length);
                text.insert(at, piece);
                answer::Answer answer;
                answer.lines = {text, piece + text};
                ASSERT_EQ(answer::answerJson(answer), referenceJson(answer)) << "length " << length << ", at " << at;
            }
        }
    }
}

// The line is written into room made for it beforehand, which escapes widen: every text
// long (the decimal texts as long as they can be), with nothing to escape and with
// escapes throughout.
TEST(AnswerJson, LongTextsAsTheLibraryDumpsThem) {
    for (const std::string& text : {std::string(1000, 'x'), std::string(1000, '\x01'), std::string(1000, '"')}) {
        answer::Answer answer;
        answer.lines = {text, text};
        answer.failure = answer::Failure{text, text};
        for (auto* value : {&answer.working.X, &answer.working.XNarrowed, &answer.working.F, &answer.working.alphaDegrees}) {
            *value = calc::ExtendedValue{text.substr(0, calc::DecimalText::kCapacity), 0};
        }
        const std::string json = answer::answerJson(answer), expected = referenceJson(answer);
        EXPECT_TRUE(json == expected) << "texts of byte " << static_cast<int>(text[0]) << ", from byte "
                                      << std::mismatch(json.begin(), json.end(), expected.begin(), expected.end()).first - json.begin();
        // Appended after answers written before, as a batch writes them, whose bytes stay.
        std::string answers = expected + '\n';
        answer::appendAnswerJson(answer, answers);
        EXPECT_TRUE(answers == expected + '\n' + expected) << "appended, texts of byte " << static_cast<int>(text[0]);
    }
}

TEST(AnswerJson, EveryMemberAndNumberAsTheLibraryDumpsThem) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const double doubles[] = {0.0, -0.0, 5e-324, -2.2250738585072009e-308, 2.2250738585072014e-308, 1e-5, 1.5e-4,
                              1e-4, 0.1, 1.0 / 3, 100.0, -7.0, 123456.789, 1e15, 999999999999999.9, 1e16, 1.2345678901234567e16,
                              1e21, 1.2345678901234568e20, 1.7976931348623157e308, -1e300, kInf, -kInf,
                              std::numeric_limits<double>::quiet_NaN()};
    const std::int32_t integers[] = {0, -1, 7, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
    const calc::Path paths[] = {calc::Path::ImpossibleCar, calc::Path::HalfWidthBeyondRadius, calc::Path::Normal};
    for (std::size_t i = 0; i < std::size(doubles); ++i) {
        answer::Answer answer;
        calc::Working& w = answer.working;
        w.rm = doubles[i];
        w.Lmin = doubles[(i + 1) % std::size(doubles)];
        w.alpha = doubles[(i + 2) % std::size(doubles)];
        w.X = calc::ExtendedValue{"5523.88148556649591536", 0};
        w.XNarrowed = calc::ExtendedValue{"1e-05", 0};
        w.F = calc::ExtendedValue{"-0", 0};
        w.alphaDegrees = calc::ExtendedValue{"", 0};
        w.path = paths[i % std::size(paths)];
        w.side = i % 2 ? calc::Side::Ahead : calc::Side::Behind;
        w.minimumSpace = integers[i % std::size(integers)];
        w.startOffset = integers[(i + 1) % std::size(integers)];
        w.turningDegrees = integers[(i + 2) % std::size(integers)];
        EXPECT_EQ(answer::answerJson(answer), referenceJson(answer)) << "double " << doubles[i];
    }
    EXPECT_EQ(answer::answerJson(answer::Answer{}), referenceJson(answer::Answer{}));
}

// The room made beforehand holds the keys, figures and names with what is counted of
// the texts: the widest of each at once, with the texts empty or missing, must fit.
TEST(AnswerJson, WidestFiguresAsTheLibraryDumpsThem) {
    for (const bool failed : {false, true}) {
        answer::Answer answer;
        if (failed) answer.failure = answer::Failure{"", ""};
        calc::Working& w = answer.working;
        w.rm = w.Lmin = w.alpha = -2.2250738585072009e-308;
        w.minimumSpace = w.startOffset = w.turningDegrees = std::numeric_limits<std::int32_t>::min();
        w.side = calc::Side::Behind;
        w.path = calc::Path::HalfWidthBeyondRadius;
        EXPECT_EQ(answer::answerJson(answer), referenceJson(answer));
    }
}

TEST(AnswerJson, RandomDoublesAsTheLibraryDumpsThem) {
    calc::testing::Random random(0x444F55);
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t bits = random.next();
        answer::Answer answer;
        std::memcpy(&answer.working.rm.emplace(), &bits, sizeof bits);
        answer.working.alpha = static_cast<double>(bits >> 11) * 0x1p-53;  // [0, 1): the fixed layout
        ASSERT_EQ(answer::answerJson(answer), referenceJson(answer)) << "bits " << bits;
    }
}

}  // namespace
