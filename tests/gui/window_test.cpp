#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>

#include "form_fixture.h"
#include "stored_layout.h"

namespace {

QRect scaled(const QRect& rect, qreal ratio) {
    return QRect(qRound(rect.x() * ratio), qRound(rect.y() * ratio), qRound(rect.width() * ratio),
                 qRound(rect.height() * ratio));
}

// The text scale this run expects: 1 normally, 1.5 in the run with a font DPI of 144
// and Qt's own scaling off (tests/gui/CMakeLists.txt).
qreal expectedTextScale() { return qEnvironmentVariableIsSet("GUI_TEST_TEXT_SCALE") ? qEnvironmentVariable("GUI_TEST_TEXT_SCALE").toDouble() : 1; }

TEST_F(FormTest, ScalesWithTheTextAndKeepsItsPlace) {
    const qreal ratio = expectedTextScale();
    ASSERT_EQ(form.logicalDpiY(), qRound(96 * ratio));
    EXPECT_EQ(form.geometry(), QRect(kStoredFormGeometry.topLeft(), scaled(kStoredFormGeometry, ratio).size()));
    EXPECT_EQ(form.frameGeometry(), form.geometry());
    for (const StoredControl& stored : kStoredControls) {
        const QWidget* control = form.findChild<QWidget*>(stored.name);
        ASSERT_TRUE(control) << stored.name;
        // A label's width follows its caption in the font it gets.
        if (qobject_cast<const QLabel*>(control))
            EXPECT_EQ(control->pos(), scaled(stored.geometry, ratio).topLeft()) << stored.name;
        else
            EXPECT_EQ(control->geometry(), scaled(stored.geometry, ratio)) << stored.name;
    }
    for (QLineEdit* edit : {form.L, form.B, form.la, form.R, form.d}) EXPECT_LE(edit->sizeHint().height(), edit->height());
}

TEST_F(FormTest, CannotBeResized) {
    const QSize stored = form.size();
    EXPECT_EQ(form.minimumSize(), stored);
    EXPECT_EQ(form.maximumSize(), stored);
    // What a window manager or another client does to the window behind Qt's back.
    form.windowHandle()->resize(300, 200);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.size() == stored; }, 2000)) << form.width() << "x" << form.height();
    for (QWidget* control : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(form.rect().contains(control->geometry())) << control->objectName().toStdString();
}

QStringList actionTexts(QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator()) texts << action->text();
    delete menu;
    return texts;
}

// Qt's own strings, as its German translation has them, in the run under the German
// locale and in the one under the C locale alike.
TEST_F(FormTest, ContextMenusAreGermanWhateverTheLocale) {
    const QStringList german = {"&Rückgängig\tStrg+Z", "Wieder&herstellen\tStrg+Y", "&Ausschneiden\tStrg+X",
                                "&Kopieren\tStrg+C",   "Einf&ügen\tStrg+V",          "Löschen",
                                "Alles auswählen\tStrg+A"};
    EXPECT_EQ(actionTexts(form.L->createStandardContextMenu()), german);
    EXPECT_EQ(actionTexts(form.Memo1->createStandardContextMenu()), german);
}

}  // namespace
