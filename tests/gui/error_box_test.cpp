#include <QLineEdit>

#include "form_fixture.h"

namespace {

struct LongText {
    const char* name;
    QString text;  // typed into L, quoted whole by the box
};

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
    EXPECT_TRUE(QRect(QPoint(0, 0), box->frame.size()).contains(box->okButton));
    EXPECT_TRUE(box->okVisible);
    EXPECT_EQ(form.L->text(), GetParam().text);
    EXPECT_EQ(memo(), "");
}

INSTANTIATE_TEST_SUITE_P(Texts, LongMessage, ::testing::ValuesIn(kLongTexts),
                         [](const ::testing::TestParamInfo<LongText>& test) { return std::string(test.param.name); });

}  // namespace
