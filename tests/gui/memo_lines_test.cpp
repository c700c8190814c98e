/*
 * Runs AppendLine over a table of starting texts and compares the memo's text and caret after the
 * last line.
 */
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include "memo_lines.h"
#include "qt_printers.h"

namespace {

struct SinkCase {
    QString before;
    QStringList lines;
    QString after;
};

// A line added to an empty memo or after a line break gets a break behind it; after unfinished
// text the break goes in front instead. So "abc" plus "x" gives "abc\nx", with no break at the
// end.
const SinkCase kSinkCases[] = {
    {"", {"x"}, "x\n"},
    {"", {""}, "\n"},
    {"", {"x", "", "y"}, "x\n\ny\n"},
    {"abc\n", {"x"}, "abc\nx\n"},
    {"abc", {"x"}, "abc\nx"},
    {"abc", {""}, "abc\n"},
    {"abc", {"x", "", "y"}, "abc\nx\ny\n"},
    {"abc\n\n", {""}, "abc\n\n\n"},
};

TEST(AppendLine, AddsEachLineAtTheEndAndLeavesTheCaretThere) {
    for (const SinkCase& c : kSinkCases) {
        QPlainTextEdit memo;
        memo.setPlainText(c.before);
        // Moves the caret away from the end, so that the position checked below is AppendLine's
        // doing.
        memo.moveCursor(QTextCursor::Start);
        for (const QString& line : c.lines) AppendLine(memo, line);
        EXPECT_EQ(memo.toPlainText(), c.after) << c.before.toStdString() << " + " << c.lines.join('|').toStdString();
        EXPECT_EQ(memo.textCursor().position(), c.after.size());
    }
}

}  // namespace
