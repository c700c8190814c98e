/*
 * Drives the whole form as a user would: texts go into the edits, Button1 is clicked, and the
 * memo, the error box and the focus are compared with the expected results. A table covers single
 * clicks on an empty memo, and the separate tests cover what depends on earlier clicks, typed
 * text, scrolling or the event loop.
 */
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "form_fixture.h"

namespace {

struct ClickCase {
    const char* name;
    QStringList inputs;  // L, B, la, R, d as typed
    QString memo;        // the memo's whole text after one click on an empty memo
    QString box;         // the error box's text; empty when none opens
};

// The error box's text for a message of the core.
QString shown(const std::string& message) { return QString::fromStdString(expected::shown(message)); }

// The lines that are already in the memo when a later step of the same click fails.
const QString kTwoLines = QString::fromStdString(expected::text(expected::kLinesBeforeFailure));

// "1,8e3" and " 500 " show that exponents and surrounding blanks are accepted, as both give the
// worked example. In la_read_before_B both y and x are bad, and the box must quote x, the third
// entry, because la is read before B. Only the last row leaves lines in the memo together with a
// box.
const ClickCase kClicks[] = {
    {"worked_example", kWorkedInputs, kWorkedExample, ""},
    {"decimal_comma", {"4500,0", "1,8e3", "2700", "5500", " 500 "}, kWorkedExample, ""},
    {"all_empty", {"", "", "", "", ""}, "", shown(expected::notANumber(""))},
    {"point_is_not_the_separator", {"4500.5", "1800", "2700", "5500", "500"}, "",
     shown(expected::notANumber("4500.5"))},
    {"la_read_before_B", {"4500", "y", "x", "5500", "500"}, "", shown(expected::notANumber("x"))},
    {"markup_shown_as_typed", {"<b>x</b>", "", "", "", ""}, "", shown(expected::notANumber("<b>x</b>"))},
    {"radius_below_axle_distance", {"4500", "1800", "2700", "2600", "500"}, "", shown(expected::kInvalidOp)},
    {"zero_denominator", {"4000", "1200", "800", "1000", "300"}, "", shown(expected::kZeroDivide)},
    {"beyond_double_range", {"1e400", "1800", "2700", "5500", "500"}, "", shown(expected::kOverflow)},
    {"lines_before_failure_stay", {"4500", "1800", "2700", "2e9", "2e9"}, kTwoLines, shown(expected::kInvalidOp)},
};

// GoogleTest finds this overload by the argument's type and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class ClickTest : public FormTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickTest, AppendsLinesOrShowsTheFailure) {
    const ClickCase& c = GetParam();
    fill(c.inputs);
    const auto box = boxDuring([&] { click(form.Button1); });

    EXPECT_EQ(memo(), c.memo);
    if (c.box.isEmpty()) {
        EXPECT_FALSE(box) << box->text.toStdString();
        // A finished click opens no box, so the checks below apply to failures only.
        return;
    }
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, c.box);
    EXPECT_EQ(box->format, Qt::PlainText);
    EXPECT_EQ(box->caption, QApplication::applicationDisplayName());
    EXPECT_EQ(box->icon, QMessageBox::Critical);
    EXPECT_EQ(box->buttons, QStringList{"OK"});
    EXPECT_FALSE(box->scrolls);  // the standard message box
    const QString rule = QStringLiteral("---------------------------\n");
    // The copied text is caption, message and button row, each between dashed rules, and the
    // blanks after OK count.
    EXPECT_EQ(box->copied, rule + box->caption + "\n" + rule + c.box + "\n" + rule + "OK   \n" + rule);
    // The program goes on as it was: texts kept, focus on the button clicked.
    QLineEdit* const edits[] = {form.L, form.B, form.la, form.R, form.d};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(edits[i]->text(), c.inputs[i]);
    EXPECT_EQ(form.focusWidget(), form.Button1);
    // The form remembers its focus widget at once, but the application's focus returns only when
    // the window is active again after the box closes, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == form.Button1; }, 2000));
}

// The case names become part of the test names, so they must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ClickTest, ::testing::ValuesIn(kClicks),
                         [](const ::testing::TestParamInfo<ClickCase>& test) { return std::string(test.param.name); });

TEST_F(FormTest, SecondClickAppendsTheSameLinesAgain) {
    fill(kWorkedInputs);
    click(form.Button1);
    click(form.Button1);
    EXPECT_EQ(memo(), kWorkedExample + kWorkedExample);
}

TEST_F(FormTest, ClicksGoOnAfterAFailure) {
    fill(kWorkedInputs);
    click(form.Button1);
    form.R->setText("2e9");
    form.d->setText("2e9");
    ASSERT_TRUE(boxDuring([&] { click(form.Button1); }));
    fill(kWorkedInputs);
    click(form.Button1);
    // The failed click in the middle adds its two lines and removes nothing.
    EXPECT_EQ(memo(), kWorkedExample + kTwoLines + kWorkedExample);
}

TEST_F(FormTest, TypedTextWithoutLineBreakLosesTheFirstEmptyLine) {
    form.Memo1->setFocus();
    QTest::keyClicks(form.Memo1, "abc");
    fill(kWorkedInputs);
    click(form.Button1);
    const qsizetype firstBreak = kWorkedExample.indexOf(u'\n');
    // The expected text is the worked example without the one character that follows its first
    // line break, placed after "abc" and a break of its own.
    EXPECT_EQ(memo(), "abc\n" + kWorkedExample.left(firstBreak + 1) + kWorkedExample.mid(firstBreak + 2));
    // The character count includes the document's closing paragraph separator, so the last caret
    // position is one less; an empty document counts 1 and has its caret at 0.
    EXPECT_EQ(form.Memo1->textCursor().position(), form.Memo1->document()->characterCount() - 1);
}

// Each click leaves the caret, after the last line, in view.
TEST_F(FormTest, MemoKeepsTheCaretAfterTheNewLinesInView) {
    fill(kWorkedInputs);
    for (int i = 0; i < 4; ++i) click(form.Button1);
    QTest::qWait(50);
    // Without a scroll range the whole text would fit, and the next check would hold trivially.
    EXPECT_GT(form.Memo1->verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(form.Memo1->viewport()->rect().contains(form.Memo1->cursorRect()));
}

TEST_F(FormTest, BeendenEndsTheEventLoopWithZero) {
    fill(kWorkedInputs);
    click(form.Button1);
    // The click has to happen inside the running loop, because a quit requested before exec has no
    // effect.
    QTimer::singleShot(0, &form, [this] { click(form.Button2); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(form.isVisible());
}

}  // namespace
