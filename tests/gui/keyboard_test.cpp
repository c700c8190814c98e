/*
 * Sends simulated keys and mouse clicks to the main window and checks where the focus lands, what
 * the fields and the memo then hold, and whether the window stays open. Each test gets its own new
 * window from the fixture, already shown and active; without an active window there would be no
 * focus widget to compare. The tests that make guides fill the five fields first and then count
 * copies of the worked example in the memo, so a key that did nothing, or acted twice, shows as a
 * wrong count.
 */
#include <QLineEdit>
#include <QPlainTextEdit>

#include "form_fixture.h"

namespace {

// The expected focus order, beginning with the field that has the focus at the start. The Tab test
// takes its indices from this list, so a control added to the window's tab order belongs here at
// the same place.
QList<QWidget*> tabOrder(TForm1& form) {
    return {form.L, form.B, form.la, form.R, form.d, form.Button1, form.Button2, form.Memo1};
}

TEST_F(FormTest, FocusStartsInTheLengthField) { EXPECT_EQ(QApplication::focusWidget(), form.L); }

TEST_F(FormTest, TabAndShiftTabCycleThroughTheControlsAndWrap) {
    const QList<QWidget*> order = tabOrder(form);
    // Starting on order[0], Tab number i should reach order[i]. The eighth leaves the memo and
    // wraps, as 8 % 8 = 0 names L again; a text area that kept Tab as a character would fail
    // there.
    for (qsizetype i = 1; i <= order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), order[i % order.size()]) << "Tab " << i;
    }
    // The focus is back on order[0] here, so the first Shift+Tab wraps backwards to index 7, the
    // memo, and the last one returns to index 0.
    for (qsizetype i = order.size() - 1; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), order[i]) << "Shift+Tab to " << i;
    }
}

TEST_F(FormTest, EditSelectsAllWhenTabbedInto) {
    // setText leaves nothing selected, so the selection found below comes from tabbing in.
    form.B->setText("1800");
    QTest::keyClick(form.L, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form.B);
    EXPECT_EQ(form.B->selectedText(), "1800");
}

// A field holds far more than any number, but not a text so long that drawing it
// stalls the window: a paste beyond the limit keeps its first 32767 characters.
TEST_F(FormTest, EditsHoldUpTo32767Characters) {
    const QString longest(32767, u'9');
    form.L->setText(longest);
    EXPECT_EQ(form.L->text(), longest);
    form.L->setFocus();
    // Puts the caret at the end without selecting; a selection would be replaced by the typed keys
    // instead of blocking them.
    form.L->end(false);
    QTest::keyClicks(form.L, "12");
    EXPECT_EQ(form.L->text(), longest);
    // Frees one place: of the "12" typed next, the "1" fits and the "2" is refused.
    QTest::keyClick(form.L, Qt::Key_Backspace);
    QTest::keyClicks(form.L, "12");
    EXPECT_EQ(form.L->text(), longest.chopped(1) + "1");

    QGuiApplication::clipboard()->setText(QString(10'000'000, u'8'));
    // This field is still empty, so the paste has the whole limit to itself.
    form.B->setFocus();
    QTest::keyClick(form.B, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form.B->text(), QString(32767, u'8'));
}

TEST_F(FormTest, EnterAndEscInAnEditDoNothing) {
    fill(kWorkedInputs);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        // The key goes through boxDuring because a modal box opened by it would otherwise hold up
        // the test; an empty result means none appeared.
        const auto box = boxDuring([&] { QTest::keyClick(form.L, key); });
        EXPECT_FALSE(box);
        EXPECT_EQ(QApplication::focusWidget(), form.L);
        EXPECT_TRUE(form.isVisible());
    }
    // The inputs are valid, so a key that triggered the calculation would have left a guide here.
    EXPECT_EQ(memo(), "");
    EXPECT_EQ(form.L->text(), "4500");
}

TEST_F(FormTest, EnterAndSpaceClickTheFocusedButtonAndEscDoesNothing) {
    fill(kWorkedInputs);
    form.Button1->setFocus();
    QTest::keyClick(form.Button1, Qt::Key_Return);
    QTest::keyClick(form.Button1, Qt::Key_Enter);
    QTest::keyClick(form.Button1, Qt::Key_Space);
    QTest::keyClick(form.Button1, Qt::Key_Escape);
    // Return, Enter and Space each append one guide, Escape none: four keys, three copies.
    EXPECT_EQ(memo(), kWorkedExample + kWorkedExample + kWorkedExample);
    EXPECT_EQ(QApplication::focusWidget(), form.Button1);

    form.Button2->setFocus();
    // Escape has to come before Space, which closes the window and would leave nothing to check.
    QTest::keyClick(form.Button2, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    QTest::keyClick(form.Button2, Qt::Key_Space);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(FormTest, MouseClickLeavesTheFocusOnTheButton) {
    fill(kWorkedInputs);
    click(form.Button1);
    EXPECT_EQ(QApplication::focusWidget(), form.Button1);
    // The key adds the second guide without any further focus change, which shows that the button
    // really kept the focus after the click.
    QTest::keyClick(form.Button1, Qt::Key_Return);
    EXPECT_EQ(memo(), kWorkedExample + kWorkedExample);
}

TEST_F(FormTest, MemoTakesEnterAsLineBreakAndHidesItsSelectionWithoutFocus) {
    form.Memo1->setFocus();
    QTest::keyClicks(form.Memo1, "ab");
    QTest::keyClick(form.Memo1, Qt::Key_Return);
    QTest::keyClicks(form.Memo1, "c");
    EXPECT_EQ(memo(), "ab\nc");

    const QPalette palette = form.Memo1->palette();
    // The selection is hidden by colour alone: in an inactive window its background and text are
    // drawn like unselected text. The active colours must still differ, or a selection would never
    // be visible.
    EXPECT_EQ(palette.brush(QPalette::Inactive, QPalette::Highlight), palette.brush(QPalette::Inactive, QPalette::Base));
    EXPECT_EQ(palette.brush(QPalette::Inactive, QPalette::HighlightedText),
              palette.brush(QPalette::Inactive, QPalette::Text));
    EXPECT_NE(palette.brush(QPalette::Active, QPalette::Highlight), palette.brush(QPalette::Active, QPalette::Base));
}

}  // namespace
