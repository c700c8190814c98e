#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

#include "form_fixture.h"
#include "memo_lines.h"

namespace {

// Where memo's text breaks into lines on the screen: for each block, the position in
// the block where each of its lines starts, and the line's top within the block.
struct LineStart {
    int start;
    qreal top;
    bool operator==(const LineStart&) const = default;
};
using Lines = QList<QList<LineStart>>;

void PrintTo(const LineStart& line, std::ostream* os) { *os << line.start << '@' << line.top; }

Lines linesOf(const QPlainTextEdit& memo) {
    Lines lines;
    const QTextDocument* text = memo.document();
    for (QTextBlock block = text->begin(); block.isValid(); block = block.next()) {
        text->documentLayout()->blockBoundingRect(block);
        const QTextLayout* layout = block.layout();
        QList<LineStart>& starts = lines.emplace_back();
        for (int i = 0; i < layout->lineCount(); ++i) starts.append({layout->lineAt(i).textStart(), layout->lineAt(i).y()});
    }
    return lines;
}

qsizetype lineCount(const Lines& lines) {
    qsizetype count = 0;
    for (const QList<LineStart>& block : lines) count += block.size();
    return count;
}

// Where the lines of text break in Qt's own memo, of the same size and font as memo,
// wrapping as mode says.
Lines qtLinesOf(const QPlainTextEdit& memo, const QString& text,
                QTextOption::WrapMode mode = QTextOption::WrapAtWordBoundaryOrAnywhere) {
    QPlainTextEdit qt;
    qt.setFont(memo.font());
    qt.setVerticalScrollBarPolicy(memo.verticalScrollBarPolicy());
    qt.setHorizontalScrollBarPolicy(memo.horizontalScrollBarPolicy());
    qt.setWordWrapMode(mode);
    qt.resize(memo.size());
    qt.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&qt));
    EXPECT_EQ(qt.viewport()->width(), memo.viewport()->width());
    qt.setPlainText(text);
    return linesOf(qt);
}

struct WrapCase {
    const char* name;
    QString text;
    qsizetype lines;  // on the screen
};

const QString kLongestWord = QString(1000, u'x');

// The guide, German text, words wider than the memo, and a run just short of where
// the memo stops breaking at words.
const WrapCase kTypicalTexts[] = {
    {"worked_example", kWorkedExample, 15},
    {"typed_notes", "abc\nParklücke vor dem Haus, 6,5 m lang;\tnoch frei?\n\n", 5},
    {"word_wider_than_the_memo", "Maß: " + QString(60, u'9') + " mm weiter, dann rechts", 4},
    {"longest_word_breaking_at_words", "ab " + kLongestWord + " cd ef", 27},
    {"guide_twice_after_text", "abc" + kWorkedExample + kWorkedExample, 29},
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class MemoWrap : public FormTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(MemoWrap, BreaksTypicalTextsAsQtsWordWrap) {
    form.Memo1->setPlainText(GetParam().text);
    const Lines lines = linesOf(*form.Memo1);
    EXPECT_EQ(lines, qtLinesOf(*form.Memo1, GetParam().text));
    EXPECT_EQ(lineCount(lines), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Texts, MemoWrap, ::testing::ValuesIn(kTypicalTexts),
                         [](const ::testing::TestParamInfo<WrapCase>& test) { return std::string(test.param.name); });

// A line holding a run of more than a thousand characters without a place to break
// breaks anywhere, the lines before and after it at words.
TEST_F(FormTest, LineWithALongRunBreaksAnywhere) {
    const QString words = QStringLiteral("Fahren Sie so lange gerade, sodass Ihr Heck um 891 mm hinter dem Heck steht.");
    const QString text = words + "\nab " + kLongestWord + "x cd ef\n" + words;
    form.Memo1->setPlainText(text);
    const Lines lines = linesOf(*form.Memo1);
    const Lines atWords = qtLinesOf(*form.Memo1, text);
    const Lines anywhere = qtLinesOf(*form.Memo1, text, QTextOption::WrapAnywhere);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], atWords[0]);
    EXPECT_EQ(lines[1], anywhere[1]);
    EXPECT_NE(lines[1], atWords[1]);
    EXPECT_EQ(lines[2], atWords[2]);
    EXPECT_EQ(form.Memo1->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
}

// A megabyte without a break pasted into the memo that already holds a guide, and a
// key typed after it: the paste ends, the line breaks anywhere, at the memo's width and again when that
// changes, the guide's lines still break at words, and the next lines are appended
// after the pasted one.
TEST_F(FormTest, MegabytePastedWithoutABreakStillTakesLines) {
    form.Memo1->setPlainText(kWorkedExample);
    const QString pasted(1000000, u'9');
    QGuiApplication::clipboard()->setText(pasted);
    form.Memo1->setFocus();
    form.Memo1->moveCursor(QTextCursor::End);
    QTest::keyClick(form.Memo1, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(form.Memo1, Qt::Key_9);  // typed into the pasted line
    QCoreApplication::processEvents();
    const QString pasted9 = pasted + u'9';
    ASSERT_EQ(form.Memo1->toPlainText(), kWorkedExample + pasted9);
    // Wider than the memo: laid out again after the pasted line, it must still break at words.
    const QString line = QStringLiteral(
        "Fahren Sie so lange gerade, sodass Ihr Heck um 891 mm hinter dem Heck des Fahrzeugs rechts von Ihnen steht.");
    AppendLine(*form.Memo1, line);
    AppendLine(*form.Memo1, "");
    AppendLine(*form.Memo1, line);
    const QString after = u'\n' + line + u'\n' + line + u'\n';
    EXPECT_EQ(form.Memo1->toPlainText(), kWorkedExample + pasted9 + after);
    EXPECT_EQ(form.Memo1->textCursor().position(), (kWorkedExample + pasted9 + after).size());

    const int pastedBlock = 7;
    const auto expectBreaks = [&] {
        const Lines lines = linesOf(*form.Memo1);
        // Qt's word wrap would take minutes over the pasted line: it gets a short one.
        Lines expected = qtLinesOf(*form.Memo1, kWorkedExample + "9" + after);
        expected[pastedBlock] = qtLinesOf(*form.Memo1, pasted9, QTextOption::WrapAnywhere)[0];
        EXPECT_EQ(lines, expected);
        EXPECT_GT(lines[pastedBlock].size(), 20000);
    };
    expectBreaks();
    form.Memo1->resize(form.Memo1->width() - 40, form.Memo1->height());
    expectBreaks();
}

}  // namespace
