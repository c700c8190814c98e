/*
 * Feeds very long bad texts through L and checks that the resulting error box still fits the
 * screen, quotes everything and can be used from the keyboard. Unlike the short messages of the
 * click tests, these must bring up the box that scrolls.
 */
#include <QLineEdit>
#include <QScrollBar>

#include "form_fixture.h"

namespace {

struct LongText {
    const char* name;
    QString text;  // typed into L, quoted whole by the box
};

// The rows strain the layout differently: many lines, 10000 characters without a blank, and 10000
// with places to wrap. The digits alone must also be refused as no number, not as an overflow. The
// last row has 32766 nines and an x, together 32767 characters, the default maximum length of a
// QLineEdit.
const LongText kLongTexts[] = {
    {"line_breaks", QString(5000, u'\n')},
    {"ten_kilobytes", QString("1234567890").repeated(1000)},
    {"words", QString("kein Wert ").repeated(1000)},
    {"at_the_field_limit", QString(32766, u'9') + u'x'},
};

void PrintTo(const LongText& c, std::ostream* os) { *os << c.name; }

class LongMessage : public FormTest, public ::testing::WithParamInterface<LongText> {};

// However long the text, the box stays within the screen with OK in view, and keeps
// the whole message, the caption, the icon and Ctrl+C.
TEST_P(LongMessage, BoxStaysWithinTheScreen) {
    const QString message = u'\'' + GetParam().text + QStringLiteral("' ist kein gültiger Fließkommawert.");
    form.L->setText(GetParam().text);
    // Stops here if the edit shortened or altered the text, since the expected message would then
    // be wrong.
    ASSERT_EQ(form.L->text(), GetParam().text);
    const auto box = boxDuring([&] { click(form.Button1); });
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, message);
    EXPECT_EQ(box->format, Qt::PlainText);
    EXPECT_EQ(box->caption, QApplication::applicationDisplayName());
    EXPECT_EQ(box->icon, QMessageBox::Critical);
    EXPECT_EQ(box->buttons, QStringList{"OK"});
    const QString rule = QStringLiteral("---------------------------\n");
    EXPECT_EQ(box->copied, rule + box->caption + "\n" + rule + message + "\n" + rule + "OK   \n" + rule);
    EXPECT_TRUE(box->scrolls);
    EXPECT_TRUE(box->screenArea.contains(box->frame)) << box->frame.width() << "x" << box->frame.height();
    // The button's rectangle is measured from the frame's corner, so it is compared with a frame
    // moved to the origin.
    EXPECT_TRUE(QRect(QPoint(0, 0), box->frame.size()).contains(box->okButton));
    EXPECT_TRUE(box->okVisible);
    EXPECT_EQ(form.L->text(), GetParam().text);
    EXPECT_EQ(memo(), "");
}

// The keys stay with OK, yet the page keys scroll the text.
TEST_F(FormTest, KeysScrollALongMessage) {
    form.L->setText(QString(5000, u'\n'));
    QList<int> positions;
    whileBoxOpen([&] { click(form.Button1); }, [&](QDialog& box) {
        const QScrollBar* bar = box.findChild<QTextEdit*>()->verticalScrollBar();
        for (const Qt::Key key : {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_PageUp}) {
            // Keys go to whichever widget has the focus, not to the text itself, so the box has to
            // pass the page keys on.
            QTest::keyClick(box.focusWidget(), key);
            positions << bar->value();
        }
        QTest::keyClick(box.focusWidget(), Qt::Key_Return);
    });
    // Guards the indexing below in case the box never opened.
    ASSERT_EQ(positions.size(), 4);
    EXPECT_GT(positions[0], 0);
    // Two full pages must fit before the end of the text, or the bar would stop short of double
    // the first step.
    EXPECT_EQ(positions[1], 2 * positions[0]);
    EXPECT_EQ(positions[2], positions[0]);
    EXPECT_EQ(positions[3], 0);
    EXPECT_FALSE(QApplication::activeModalWidget());
}

INSTANTIATE_TEST_SUITE_P(Texts, LongMessage, ::testing::ValuesIn(kLongTexts),
                         [](const ::testing::TestParamInfo<LongText>& test) { return std::string(test.param.name); });

}  // namespace
