#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

#include "form_fixture.h"
#include "ui_Unit1.h"

namespace {

// The stored layout on its own, on a widget with the two slots it binds.
class BareForm : public QWidget {
    Q_OBJECT
public:
    BareForm() { ui.setupUi(this); }
    Ui::TForm1 ui;
public slots:
    void Button1Click() { ++clicks1; }
    void Button2Click() { ++clicks2; }

public:
    int clicks1 = 0;
    int clicks2 = 0;
};

struct StoredControl {
    const char* name;
    const char* kind;
    QRect geometry;
    QString text;
};

// In the order of the stored layout, which is also the order of creation.
const StoredControl kControls[] = {
    {"Label1", "QLabel", {16, 32, 45, 20}, "Länge"},
    {"Label2", "QLabel", {16, 88, 42, 20}, "Breite"},
    {"Label3", "QLabel", {16, 144, 112, 20}, "Achsenabstand"},
    {"Label4", "QLabel", {16, 200, 50, 20}, "Radius"},
    {"Label5", "QLabel", {16, 256, 137, 20}, "Sicherheitsabstand"},
    {"Label6", "QLabel", {16, 8, 340, 20}, "Bitte geben Sie die Daten Ihres Autos in mm an!"},
    {"L", "QLineEdit", {16, 56, 121, 28}, ""},
    {"B", "QLineEdit", {16, 112, 121, 28}, ""},
    {"la", "QLineEdit", {16, 168, 121, 28}, ""},
    {"R", "QLineEdit", {16, 224, 121, 28}, ""},
    {"d", "QLineEdit", {16, 280, 121, 28}, ""},
    {"Button1", "QPushButton", {264, 272, 153, 33}, "Parkanleitung"},
    {"Button2", "QPushButton", {424, 272, 83, 33}, "Beenden"},
    {"Memo1", "QPlainTextEdit", {160, 40, 337, 217}, ""},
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
    EXPECT_EQ(form.geometry(), QRect(205, 154, 512, 318));
    EXPECT_EQ(form.windowFlags(), Qt::Window | Qt::FramelessWindowHint);
    EXPECT_EQ(form.backgroundRole(), QPalette::Button);
    EXPECT_EQ(form.font().family(), "MS Sans Serif");
    EXPECT_EQ(form.font().pointSize(), 12);

    const QList<QWidget*> children = form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(children.size(), std::size(kControls));
    for (qsizetype i = 0; i < children.size(); ++i) {
        const StoredControl& expected = kControls[i];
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

TEST(StoredLayout, ChainsTheTabOrderAndBindsBothButtons) {
    BareForm form;
    const Ui::TForm1& ui = form.ui;
    const QList<QWidget*> order = {ui.L, ui.B, ui.la, ui.R, ui.d, ui.Button1, ui.Button2, ui.Memo1};
    QWidget* widget = ui.L;
    for (qsizetype i = 1; i <= order.size(); ++i) {
        do widget = widget->nextInFocusChain();
        while (widget->focusPolicy() == Qt::NoFocus);
        EXPECT_EQ(widget, order[i % order.size()]) << i;
    }
    ui.Button1->click();
    ui.Button2->click();
    ui.Button2->click();
    EXPECT_EQ(form.clicks1, 1);
    EXPECT_EQ(form.clicks2, 2);
}

TEST(StoredLayout, GivesTheControlsTheirWindowsDefaults) {
    BareForm form;
    const Ui::TForm1& ui = form.ui;
    for (QLineEdit* edit : {ui.L, ui.B, ui.la, ui.R, ui.d}) {
        // Far beyond any number typed, and short enough to keep repaints quick.
        EXPECT_EQ(edit->maxLength(), 32767);
        EXPECT_TRUE(edit->hasFrame());
        EXPECT_FALSE(edit->isReadOnly());
    }
    for (QPushButton* button : {ui.Button1, ui.Button2}) {
        EXPECT_FALSE(button->isDefault());
        EXPECT_TRUE(button->autoDefault());  // Enter clicks it while it has the focus
        EXPECT_EQ(button->focusPolicy(), Qt::StrongFocus);
    }
    EXPECT_EQ(ui.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(ui.Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_TRUE(ui.Memo1->tabChangesFocus());
    EXPECT_FALSE(ui.Memo1->isReadOnly());
    for (QLabel* label : {ui.Label1, ui.Label2, ui.Label3, ui.Label4, ui.Label5, ui.Label6})
        EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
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

TEST_F(FormTest, KeepsTheStoredPlaceAndSize) {
    EXPECT_EQ(form.geometry(), QRect(205, 154, 512, 318));
    EXPECT_EQ(form.frameGeometry(), form.geometry());
    EXPECT_EQ(form.Label5->pos(), QPoint(16, 256));
    EXPECT_EQ(form.Memo1->geometry(), QRect(160, 40, 337, 217));
}

}  // namespace

#include "layout_test.moc"
