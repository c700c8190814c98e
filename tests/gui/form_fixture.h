#pragma once

#include <functional>
#include <optional>

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPushButton>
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
};

// Runs action; when it opens a modal message box, records the box, presses Ctrl+C on
// its focused button, then closes it with OK. Empty when no box was opened.
inline std::optional<BoxSeen> boxDuring(const std::function<void()>& action) {
    std::optional<BoxSeen> seen;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        poll.stop();
        QStringList buttons;
        for (QAbstractButton* button : box->buttons()) buttons << button->text();
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_C, Qt::ControlModifier);
        seen = BoxSeen{box->windowTitle(), box->text(), box->textFormat(), box->icon(), buttons, QGuiApplication::clipboard()->text()};
        box->button(QMessageBox::Ok)->click();
    });
    poll.start();
    action();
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
