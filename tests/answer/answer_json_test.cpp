// parkcalc's JSON writer against the library's own dump of the same answer, which is
// what parkcalc wrote before it had a writer of its own: the bytes must not change, but
// for the doubles' digits, which are now always the shortest that read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "answer/answer.h"
#include "answer/answer_json.h"
#include "answer/manoeuvre_figures.h"
#include "generated_texts.h"
#include "host_fp_state.h"
#include "answer/utf8.h"

namespace {

using Json = nlohmann::ordered_json;

// The text of a double in the writer's format, found another way: the fewest digits
// whose correctly rounded value reads back (printf's, so also the closest of those),
// laid out as the library lays out its numbers: fixed from 1e-4 to below 1e15, whole
// ones with ".0"; else one digit, the rest after a point, "e", a sign and two or three
// digits. Not a finite number: null.
std::string numberText(double value) {
    if (!std::isfinite(value)) return "null";
    if (value == 0) return std::signbit(value) ? "-0.0" : "0.0";
    // 17 digits always read back, and so do more digits wherever fewer do.
    char scientific[40];
    const auto readsBack = [&](int precision) {
        std::snprintf(scientific, sizeof scientific, "%.*e", precision, value);
        return std::strtod(scientific, nullptr) == value;
    };
    int precision = 16;
    while (precision > 0 && readsBack(precision - 1)) --precision;
    readsBack(precision);
    std::string digits;
    const char* p = scientific;
    const bool negative = *p == '-';
    for (p += negative; *p != 'e'; ++p) {
        if (*p != '.') digits += *p;
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int k = static_cast<int>(digits.size());
    const int n = std::atoi(p + 1) + 1;  // the point's place after the first digits
    std::string text = negative ? "-" : "";
    if (k <= n && n <= 15) {
        text += digits + std::string(static_cast<std::size_t>(n - k), '0') + ".0";
    } else if (0 < n && n <= 15) {
        text += digits.substr(0, static_cast<std::size_t>(n)) + "." + digits.substr(static_cast<std::size_t>(n));
    } else if (-4 < n && n <= 0) {
        text += "0." + std::string(static_cast<std::size_t>(-n), '0') + digits;
    } else {
        const int e = n - 1;
        const std::string exponent = std::to_string(e < 0 ? -e : e);
        text += digits.substr(0, 1) + (k > 1 ? "." + digits.substr(1) : "") + (e < 0 ? "e-" : "e+") +
                (exponent.size() < 2 ? "0" : "") + exponent;
    }
    return text;
}

// In the library's document a double stands as a mark, which the dump's text then has
// replaced by the number's text: the mark, a string, appears unescaped only there.
const std::string kNumberMark = "\x01number";

template <class T>
Json orNull(const std::optional<T>& value) {
    return value ? Json(*value) : Json(nullptr);
}

Json orNull(const std::optional<double>& value) {
    return value ? Json(kNumberMark) : Json(nullptr);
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

template <class T>
Json orNull(const T* value) {
    return value ? Json(*value) : Json(nullptr);
}

// The manoeuvre's members as answer_json.h lists them, from the answer's figures.
void addManoeuvre(Json& object, const answer::Answer& answer) {
    const answer::ManoeuvreFigures figures = answer::manoeuvreFigures(answer);
    object["coverage"] = answer::coverageToken(figures.coverage);
    object["clearances"] = nullptr;
    if (const auto& c = figures.clearances) {
        object["clearances"] = {{"laneWidth", c->laneWidth},
                                {"rearOverKerb", c->rearOverKerb},
                                {"firstArcHitsFrontCar", c->firstArcHitsFrontCar},
                                {"minimumSafeDistance", orNull(c->minimumSafeDistance)},
                                {"asPrinted", {{"kerbDistance", c->asPrinted.kerbDistance},
                                               {"frontOverlap", c->asPrinted.frontOverlap}}}};
    }
    if (!answer.gap) return;
    const auto& failure = answer.gap->failure;
    const manoeuvre::GapFit* fit = figures.gapFit ? &*figures.gapFit : nullptr;
    const manoeuvre::InOneMove* one = fit && fit->inOneMove ? &*fit->inOneMove : nullptr;
    const manoeuvre::StartWindow* window = one && one->startWindow ? &*one->startWindow : nullptr;
    Json gap = Json::object();
    gap["error"] = failure ? Json{{"kind", failure->kind}, {"message", failure->message}} : Json(nullptr);
    gap["verdict"] = fit ? Json(answer::verdictToken(fit->moves.verdict)) : Json(nullptr);
    gap["moves"] = fit && fit->moves.verdict == manoeuvre::Verdict::Fits ? Json(fit->moves.count) : Json(nullptr);
    gap["gapForMoves"] = fit ? Json(fit->gapForMoves) : Json(nullptr);
    gap["minimumInTenths"] = fit ? Json(fit->minimumInTenths) : Json(nullptr);
    gap["endRearGap"] = one ? Json(one->endRearGap) : Json(nullptr);
    gap["endFrontGap"] = one ? Json(one->endFrontGap) : Json(nullptr);
    gap["centreForward"] = one ? Json(one->centreForward) : Json(nullptr);
    gap["startWindow"] = window ? Json{{"rearmost", window->rearmost},       {"foremost", window->foremost},
                                       {"middle", window->middle},           {"frontMargin", window->frontMargin},
                                       {"rearMargin", window->rearMargin}}
                                : Json(nullptr);
    object["gap"] = gap;
}

std::string referenceJson(const answer::Answer& answer) {
    const calc::Working& w = answer.working;
    Json object = Json::object();
    object["lines"] = std::vector<std::string>(answer.lines.begin(), answer.lines.end());
    object["error"] = answer.failure ? Json{{"kind", answer.failure->kind}, {"message", answer.failure->message}}
                                     : Json(nullptr);
    object["minimumSpace"] = orNull(w.minimumSpace);
    object["startOffset"] = orNull(w.startOffset);
    object["startSide"] = w.side ? Json(*w.side == calc::Side::Ahead ? "vor" : "hinter") : Json(nullptr);
    object["turningDegrees"] = orNull(w.turningDegrees);
    object["working"] = {{"rm", orNull(w.rm)},       {"Lmin", orNull(w.Lmin)}, {"X", orNull(w.X)},
                         {"XNarrowed", orNull(w.XNarrowed)}, {"alpha", orNull(w.alpha)},
                         {"path", orNull(w.path)},   {"F", orNull(w.F)},       {"alphaDegrees", orNull(w.alphaDegrees)}};
    addManoeuvre(object, answer);
    std::string json = object.dump();
    const std::string mark = Json(kNumberMark).dump();
    for (const auto& value : {w.rm, w.Lmin, w.alpha}) {
        if (value) json.replace(json.find(mark), mark.size(), numberText(*value));
    }
    return json;
}

TEST(AnswerJson, GeneratedRecordsAsTheLibraryDumpsThem) {
    calc::testing::Random random(0x4A534F4E);
    for (std::int64_t i = 0; i < 100000; ++i) {
        const auto texts = calc::testing::batchRecordTexts(random, i);
        // As in a batch, a record that is not UTF-8 is answered without being read.
        const bool utf8 = std::all_of(texts.begin(), texts.end(), [](const std::string& t) { return answer::isValidUtf8(t); });
        answer::Answer answer =
            utf8 ? answer::answerFor({texts[0], texts[1], texts[2], texts[3], texts[4]}, ",") : answer::notUtf8();
        // Every tenth with a gap, one of its own texts: a length, or one to refuse.
        if (i % 10 == 0 && utf8) answer.gap = answer::readGap(texts[static_cast<std::size_t>(i / 10 % 5)], ",");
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
    answer.gap = answer::Gap{answer::Failure{controls, "'" + controls + "\"\\' ist kein g\xC3\xBCltiger Gleitkommawert"}, 0};
    EXPECT_EQ(answer::answerJson(answer), referenceJson(answer));
}

// The manoeuvre's members on every path a gap can take, and without figures.
TEST(AnswerJson, ManoeuvreMembersAsTheLibraryDumpsThem) {
    const answer::Texts compact{"4280", "1790", "2630", "5450", "500"}, closeBy{"4280", "1790", "2630", "5450", "0"},
        beyondQuarterTurn{"3300", "1800", "2700", "3300", "500"}, halfWidth{"4500", "-1000", "-2000", "-2000", "2000"};
    for (const answer::Texts& texts : {compact, closeBy, beyondQuarterTurn, halfWidth}) {
        for (const char* gap : {"", "7000", "6210", "5100", "4500", "3000", "x", "1e16"}) {
            answer::Answer answer = answer::answerFor(texts, ",");
            if (*gap) answer.gap = answer::readGap(gap, ",");
            EXPECT_EQ(answer::answerJson(answer), referenceJson(answer)) << texts[4] << ", gap " << gap;
        }
    }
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
        answer.gap = answer::Gap{answer::Failure{text, text}, 0};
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
        answer.gap = answer::Gap{failed ? std::optional(answer::Failure{"", ""}) : std::nullopt, 0};
        calc::Working& w = answer.working;
        w.rm = w.Lmin = w.alpha = -2.2250738585072009e-308;
        w.minimumSpace = w.startOffset = w.turningDegrees = std::numeric_limits<std::int32_t>::min();
        w.side = calc::Side::Behind;
        w.path = calc::Path::HalfWidthBeyondRadius;
        EXPECT_EQ(answer::answerJson(answer), referenceJson(answer));
    }
}

// Random doubles of every magnitude, and fractions in the fixed layout: each reads back,
// and its text is never longer than the one the library gives (whose digits are
// sometimes one more than needed, or the last of them one off).
TEST(AnswerJson, RandomDoublesAsTheLibraryDumpsThem) {
    calc::testing::Random random(0x444F55);
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t bits = random.next();
        answer::Answer answer;
        std::memcpy(&answer.working.rm.emplace(), &bits, sizeof bits);
        answer.working.alpha = static_cast<double>(bits >> 11) * 0x1p-53;  // [0, 1): the fixed layout
        const std::string json = answer::answerJson(answer);
        ASSERT_EQ(json, referenceJson(answer)) << "bits " << bits;
        for (const double value : {*answer.working.rm, *answer.working.alpha}) {
            if (!std::isfinite(value)) continue;
            const std::string text = numberText(value);
            ASSERT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
            ASSERT_LE(text.size(), Json(value).dump().size()) << text;
        }
    }
}

// The layout held to exact texts, also where the library's digits were not the
// shortest (the last two).
TEST(AnswerJson, NumbersInTheirLayout) {
    const std::pair<double, const char*> cases[] = {
        {0.0, "0.0"}, {-0.0, "-0.0"}, {500.0, "500.0"}, {-7.0, "-7.0"}, {0.1, "0.1"}, {1e-4, "0.0001"},
        {1.5e-4, "0.00015"}, {1e-5, "1e-05"}, {123456.789, "123456.789"}, {1e14, "100000000000000.0"},
        {999999999999999.9, "999999999999999.9"}, {1e15, "1e+15"}, {1.2345678901234567e16, "1.2345678901234568e+16"},
        {1e39, "1e+39"}, {5e-324, "5e-324"}, {1.7976931348623157e308, "1.7976931348623157e+308"},
        {3891.6594202843758, "3891.6594202843758"}, {-8.48162069870304e18, "-8.48162069870304e+18"},
        {4.1752050594835e78, "4.1752050594835e+78"}};
    for (const auto& [value, text] : cases) {
        answer::Answer answer;
        answer.working.rm = value;
        const std::string json = answer::answerJson(answer);
        const std::string key = R"("rm":)";
        const std::size_t at = json.find(key) + key.size();
        EXPECT_EQ(json.substr(at, json.find(',', at) - at), text);
        EXPECT_EQ(numberText(value), text);
    }
}

// Every byte a JSON string must escape, and those it must not, each held to its text:
// the short escapes where JSON has one, else \u00 and two lower-case hex digits; DEL and
// the bytes of UTF-8 as they stand.
TEST(AnswerJson, EscapesEachByteAsJsonAsks) {
    const auto escaped = [](const std::string& text) {
        answer::Answer answer;
        answer.lines = {text};
        const std::string json = answer::answerJson(answer);
        const std::string start = R"({"lines":[")", end = R"("],"error":)";
        EXPECT_TRUE(json.starts_with(start)) << json;
        return json.substr(start.size(), json.find(end) - start.size());
    };
    const char* const controls[] = {"\\u0000", "\\u0001", "\\u0002", "\\u0003", "\\u0004", "\\u0005", "\\u0006",
                                    "\\u0007", "\\b",     "\\t",     "\\n",     "\\u000b", "\\f",     "\\r",
                                    "\\u000e", "\\u000f", "\\u0010", "\\u0011", "\\u0012", "\\u0013", "\\u0014",
                                    "\\u0015", "\\u0016", "\\u0017", "\\u0018", "\\u0019", "\\u001a", "\\u001b",
                                    "\\u001c", "\\u001d", "\\u001e", "\\u001f"};
    for (int byte = 0; byte < 0x20; ++byte) {
        EXPECT_EQ(escaped(std::string(1, static_cast<char>(byte))), controls[byte]) << "byte " << byte;
    }
    EXPECT_EQ(escaped("\""), "\\\"");
    EXPECT_EQ(escaped("\\"), "\\\\");
    for (const std::string same : {" ", "/", "'", "~", "\x7F", "Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x9A\x97"}) {
        EXPECT_EQ(escaped(same), same);
    }
    // Inside a text of several blocks, as the writer reads sixteen bytes at a time.
    EXPECT_EQ(escaped(std::string(20, 'a') + "\t\"" + std::string(20, 'b') + "\x1F"),
              std::string(20, 'a') + "\\t\\\"" + std::string(20, 'b') + "\\u001f");
}

// The doubles' texts come from their bits alone: no host state changes one, not even
// denormals-are-zero, under which a comparison takes a subnormal for zero.
class AnswerJsonUnderHostState : public calc::testing::HostStateTest<> {};

TEST_P(AnswerJsonUnderHostState, WritesEachDoubleFromItsBits) {
    const std::pair<double, const char*> cases[] = {
        {5e-324, "5e-324"}, {-5e-324, "-5e-324"}, {5.16467947e-309, "5.16467947e-309"},
        {2.2250738585072009e-308, "2.225073858507201e-308"}, {2.2250738585072014e-308, "2.2250738585072014e-308"},
        {0.0, "0.0"}, {-0.0, "-0.0"}, {1e-5, "1e-05"}, {3891.6594202843758, "3891.6594202843758"},
        {1.7976931348623157e308, "1.7976931348623157e+308"}, {std::numeric_limits<double>::infinity(), "null"},
        {-std::numeric_limits<double>::quiet_NaN(), "null"}};
    for (const auto& [value, text] : cases) {
        answer::Answer answer;
        answer.working.Lmin = value;
        std::string json;
        {
            const calc::testing::ChangedHostState changed(GetParam());
            json = answer::answerJson(answer);
        }
        const std::string key = R"("Lmin":)";
        const std::size_t at = json.find(key) + key.size();
        EXPECT_EQ(json.substr(at, json.find(',', at) - at), text);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryState, AnswerJsonUnderHostState, ::testing::ValuesIn(calc::testing::kHostStates),
                         [](const auto& state) { return calc::testing::hostStateName(state.param); });

}  // namespace
