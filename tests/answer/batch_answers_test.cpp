// A batch's answers against a click's: the JSON line and the figures of the CSV row
// computed by the batch's calculator are those of answerFor's answer, byte for byte,
// for generated clicks, for each way a click fails and with each kind of gap.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "answer/answer.h"
#include "answer/answer_json.h"
#include "generated_texts.h"

namespace {

using answer::Texts;

std::string figuresOf(const calc::Figures& f) {
    const auto figure = [](const std::optional<std::int32_t>& v) { return v ? std::to_string(*v) : "-"; };
    const auto tag = [](const auto& v) { return v ? std::to_string(static_cast<int>(*v)) : "-"; };
    return tag(f.path) + " " + figure(f.minimumSpace) + " " + figure(f.startOffset) + " " + tag(f.side) + " " +
           figure(f.turningDegrees);
}

// The CSV's view of an answer: its figures, then its message, the failure's or the
// error line, the click's first line on the paths without a space.
std::string rowOf(const answer::Answer& a) {
    const calc::Working& w = a.working;
    const bool spaceless = w.path && *w.path != calc::Path::Normal && !a.lines.empty();
    const std::string message = a.failure ? a.failure->kind + " " + a.failure->message
                                          : spaceless ? std::string(a.lines.front()) : std::string();
    return figuresOf({w.path, w.minimumSpace, w.startOffset, w.side, w.turningDegrees}) + " " + message;
}
std::string rowOf(const answer::FiguresAnswer& a) {
    const std::string message = a.failure ? answer::failureOf(*a.failure).kind + " " + answer::failureOf(*a.failure).message
                                          : std::string(answer::errorLine(a.figures).value_or(""));
    return figuresOf(a.figures) + " " + message;
}

void expectSameAnswers(const calc::BatchCalculator& calculator, const Texts& texts, const std::string& separator,
                       std::optional<std::string_view> gapText = std::nullopt) {
    answer::Answer clicked = answer::answerFor(texts, separator);
    std::optional<answer::Gap> gap;
    if (gapText) {
        clicked.gap = answer::readGap(*gapText, separator);
        gap = answer::readGap(calculator, *gapText, separator);
    }
    std::string json;
    answer::appendAnswerJson(calculator, texts, gap, separator, json);
    EXPECT_EQ(json, answer::answerJson(clicked));
    EXPECT_EQ(rowOf(answer::figuresFor(calculator, texts, separator)), rowOf(clicked));
}

TEST(BatchAnswers, AreAClicksForEachEnd) {
    const Texts ends[] = {
        {"4500", "1800", "2700", "5500", "500"},    {"4500,3", "1800,7", "2700,1", "5500,9", "500,3"},
        {"4500", "1800", "2700", "-5500", "500"},   {"4500", "-1000", "-2000", "-2000", "2000"},
        {"4500", "y", "x", "5500", "500"},          {"4500", "1800", "\"x\"\\\n", "5500", "500"},
        {"4500", "1800", "1e400", "5500", "x"},     {"4500", "1800", "2700", "2600", "500"},
        {"4000", "1200", "800", "1000", "300"},     {"1e39", "1800", "2700", "5500", "500"},
        {"4500", "1800", "2700", "2e9", "2e9"},     {"4500", "1800", "2700", "1,4e154", "500"},
    };
    const calc::BatchCalculator calculator;
    for (const Texts& texts : ends) {
        SCOPED_TRACE(std::string(texts[0]) + " " + std::string(texts[1]) + " " + std::string(texts[2]));
        expectSameAnswers(calculator, texts, ",");
    }
}

TEST(BatchAnswers, AreAClicksWithEachKindOfGap) {
    // Fits in one move, in three, too tight; not a number, beyond the double, 2^53 mm
    // and beyond, negative, zero, with the separator.
    const std::string_view gaps[] = {"7000", "5600", "4000", "x", "1e400", "9007199254740992", "-5", "0", "6500,5"};
    const Texts cars[] = {
        {"4500", "1800", "2700", "5500", "500"},
        {"4500", "1800", "2700", "2600", "500"},
        {"4500", "y", "x", "5500", "500"},
        {"4000", "1200", "800", "1000", "300"},
    };
    const calc::BatchCalculator calculator;
    for (const Texts& texts : cars) {
        for (const std::string_view gap : gaps) {
            SCOPED_TRACE(std::string(texts[1]) + " " + std::string(texts[3]) + " gap " + std::string(gap));
            expectSameAnswers(calculator, texts, ",", gap);
        }
    }
}

TEST(BatchAnswers, AreAClicksForGeneratedTexts) {
    calc::testing::Random random(31);
    const calc::BatchCalculator calculator;
    for (int i = 0; i < 5000; ++i) {
        const std::array<std::string, 5> t = calc::testing::batchRecordTexts(random, i);
        SCOPED_TRACE(i);
        expectSameAnswers(calculator, {t[0], t[1], t[2], t[3], t[4]}, ",");
    }
}

}  // namespace
