#pragma once

#include <functional>
#include <optional>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "Unit1.h"
#include "expected_texts.h"
#include "qt_printers.h"

// What a modal error box showed while it was open, and what Ctrl+C in it copied.
struct BoxSeen {
    QString caption;
    QString text;
    Qt::TextFormat format;
    QMessageBox::Icon icon;
    QStringList buttons;
    QString copied;
    bool scrolls;       // the text scrolls inside the box (a long text)
    QRect frame;        // the box on the screen
    QRect okButton;     // the OK button within the box
    bool okVisible;
    QRect screenArea;   // the available geometry of the box's screen
};

// The standard message box, or the box whose long text scrolls (a read-only text area).
inline BoxSeen seenIn(QDialog& box) {
    BoxSeen seen{box.windowTitle(), {}, Qt::PlainText, QMessageBox::NoIcon, {}, {}, false,
                 box.frameGeometry(), {}, false, box.screen()->availableGeometry()};
    if (auto* standard = qobject_cast<QMessageBox*>(&box)) {
        seen.text = standard->text();
        seen.format = standard->textFormat();
        seen.icon = standard->icon();
    } else if (auto* message = box.findChild<QTextEdit*>()) {
        seen.text = message->toPlainText();
        seen.format = message->acceptRichText() ? Qt::RichText : Qt::PlainText;
        seen.scrolls = true;
        const auto* icon = box.findChild<QLabel*>();
        const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
        const QImage critical =
            box.style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, &box).pixmap(size).toImage();
        if (icon && icon->pixmap().toImage() == critical) seen.icon = QMessageBox::Critical;
    }
    for (QPushButton* button : box.findChildren<QPushButton*>()) {
        seen.buttons << button->text();
        if (button->text() != "OK") continue;
        seen.okButton = QRect(button->mapTo(&box, QPoint(0, 0)), button->size());
        seen.okVisible = button->isVisible();
    }
    return seen;
}

// Runs action; the moment it opens a modal box, hands the box to onBox, which must
// close it.
inline void whileBoxOpen(const std::function<void()>& action, const std::function<void(QDialog&)>& onBox) {
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box) return;
        poll.stop();
        onBox(*box);
    });
    poll.start();
    action();
}

// Runs action; when it opens a modal error box, records the box, presses Ctrl+C on
// its focused button, then closes it with OK. Empty when no box was opened.
inline std::optional<BoxSeen> boxDuring(const std::function<void()>& action) {
    std::optional<BoxSeen> seen;
    whileBoxOpen(action, [&](QDialog& box) {
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, Qt::Key_C, Qt::ControlModifier);
        seen = seenIn(box);
        seen->copied = QGuiApplication::clipboard()->text();
        for (QPushButton* button : box.findChildren<QPushButton*>())
            if (button->text() == "OK") button->click();
    });
    return seen;
}

// The main window, shown and active, as the user finds it after the start.
class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    void fill(const QStringList& texts) {
        QLineEdit* const edits[] = {form.L, form.B, form.la, form.R, form.d};
        for (int i = 0; i < 5; ++i) edits[i]->setText(texts.value(i));
    }

    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    QString memo() const { return form.Memo1->toPlainText(); }

    TForm1 form;
};

// The seven lines of the first worked example, each closed by a line break.
inline const QString kWorkedExample = QString::fromStdString(expected::text(expected::kTypicalCar));
inline const QStringList kWorkedInputs = {"4500", "1800", "2700", "5500", "500"};
