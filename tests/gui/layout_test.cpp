// The stored layout itself. How the controls behave (tab order, keys, buttons, the
// memo) is checked by using them, in the keyboard and click tests.

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

#include "form_fixture.h"
#include "stored_layout.h"
#include "ui_Unit1.h"

namespace {

// The stored layout on its own, on a widget with the two slots it binds.
class BareForm : public QWidget {
    Q_OBJECT
public:
    BareForm() { ui.setupUi(this); }
    Ui::TForm1 ui;
public slots:
    void Button1Click() {}
    void Button2Click() {}
};

QString textOf(const QWidget& widget) {
    if (auto* label = qobject_cast<const QLabel*>(&widget)) return label->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(&widget)) return edit->text();
    if (auto* button = qobject_cast<const QPushButton*>(&widget)) return button->text();
    return qobject_cast<const QPlainTextEdit*>(&widget)->toPlainText();
}

TEST(StoredLayout, HoldsEveryControlWithItsPlaceCaptionAndFont) {
    BareForm form;
    EXPECT_EQ(form.objectName(), "Form1");
    EXPECT_EQ(form.windowTitle(), "Form1");
    EXPECT_EQ(form.geometry(), kStoredFormGeometry);
    EXPECT_EQ(form.windowFlags(), Qt::Window | Qt::FramelessWindowHint);
    EXPECT_EQ(form.backgroundRole(), QPalette::Button);
    EXPECT_EQ(form.font().family(), "MS Sans Serif");
    EXPECT_EQ(form.font().pointSize(), 12);

    const QList<QWidget*> children = form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(children.size(), std::size(kStoredControls));
    for (qsizetype i = 0; i < children.size(); ++i) {
        const StoredControl& expected = kStoredControls[i];
        const QWidget& control = *children[i];
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(control.objectName(), expected.name);
        EXPECT_STREQ(control.metaObject()->className(), expected.kind);
        EXPECT_EQ(control.geometry(), expected.geometry);
        EXPECT_EQ(textOf(control), expected.text);
        EXPECT_TRUE(control.testAttribute(Qt::WA_SetFont));
        EXPECT_EQ(control.font(), form.font());
    }
}

// What using the controls does not show: the fields' length limit and frames, no
// default button's emphasis (in a window, unlike a dialog, it changes only the look),
// the memo's scroll bar and wrapping.
TEST(StoredLayout, GivesTheEditsLimitAndFramesNoDefaultButtonAndTheMemoItsScrollBarAndWrapping) {
    BareForm form;
    const Ui::TForm1& ui = form.ui;
    for (QLineEdit* edit : {ui.L, ui.B, ui.la, ui.R, ui.d}) {
        // Far beyond any number typed, and short enough to keep repaints quick.
        EXPECT_EQ(edit->maxLength(), 32767);
        EXPECT_TRUE(edit->hasFrame());
        EXPECT_FALSE(edit->isReadOnly());
    }
    EXPECT_FALSE(ui.Button1->isDefault());
    EXPECT_FALSE(ui.Button2->isDefault());
    EXPECT_EQ(ui.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(ui.Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

// The window as shown, in the font it actually gets.
TEST_F(FormTest, ShowsEveryCaptionWholeInTheFallbackFont) {
    EXPECT_EQ(QFontInfo(form.font()).family(), "Liberation Sans");
    EXPECT_EQ(QFontInfo(form.font()).pixelSize(), 16);
    for (QLabel* label : {form.Label1, form.Label2, form.Label3, form.Label4, form.Label5, form.Label6}) {
        SCOPED_TRACE(label->objectName().toStdString());
        const QFontMetrics metrics(label->font());
        EXPECT_GE(label->width(), metrics.horizontalAdvance(label->text()));
        EXPECT_GE(label->height(), metrics.height());
        EXPECT_LE(label->geometry().right(), label == form.Label6 ? form.width() : form.Memo1->x());
    }
    for (QPushButton* button : {form.Button1, form.Button2}) {
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 2 * margin, button->width());
    }
    for (QLineEdit* edit : {form.L, form.B, form.la, form.R, form.d})
        EXPECT_LE(edit->sizeHint().height(), edit->height());
}

}  // namespace

#include "layout_test.moc"
