#include "error_box.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>
#include <QtMath>

namespace {

// Qt lets a message box copy itself with Ctrl+C only on Windows; the same here.
QString copiedText(const QString& caption, const QString& text, const QList<QAbstractButton*>& buttons) {
    const QString separator = QStringLiteral("---------------------------\n");
    QString buttonTexts;
    for (const QAbstractButton* button : buttons) buttonTexts += button->text() + QStringLiteral("   ");
    return separator + caption + u'\n' + separator + text + u'\n' + separator + buttonTexts + u'\n' + separator;
}

class StandardBox : public QMessageBox {
public:
    StandardBox(const QString& caption, const QString& text)
        : QMessageBox(QMessageBox::Critical, caption, text, QMessageBox::Ok, QApplication::activeWindow()) {
        // The message quotes what the user typed: show it as typed, never as markup.
        setTextFormat(Qt::PlainText);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Copy)) {
            QApplication::clipboard()->setText(copiedText(windowTitle(), text(), buttons()));
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
};

// The screen's area for windows, less what a window manager's frame may take around a
// box (as the style draws a frame).
QSize roomFor(const QWidget& box) {
    const QStyle& style = *box.style();
    const int frame = style.pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &box);
    const QScreen* screen = box.parentWidget() ? box.parentWidget()->screen() : box.screen();
    return screen->availableGeometry().size() -
           QSize(2 * frame, style.pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box) + 2 * frame);
}

// A message box settles its size only while it is shown; this one never reaches the
// screen, nor blocks any window.
bool standardBoxFits(const QString& caption, const QString& text) {
    StandardBox probe(caption, text);
    probe.setWindowModality(Qt::NonModal);
    probe.setAttribute(Qt::WA_DontShowOnScreen);
    probe.show();
    const QSize size = probe.size();
    probe.hide();
    const QSize room = roomFor(probe);
    return size.width() <= room.width() && size.height() <= room.height();
}

// The parts of a message box, with the text in a read-only area that wraps it and
// scrolls when the screen has no room for all of it.
class ScrollingBox : public QDialog {
public:
    ScrollingBox(const QString& caption, const QString& text) : QDialog(QApplication::activeWindow()) {
        setWindowTitle(caption);
        const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        Icon.setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this)
                           .pixmap(QSize(iconSize, iconSize), devicePixelRatio()));
        Message.setPlainText(text);
        Message.setReadOnly(true);
        Message.setAcceptRichText(false);
        Message.setFrameShape(QFrame::NoFrame);
        Message.viewport()->setBackgroundRole(QPalette::Window);
        Message.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        // The keys stay with OK, so that Ctrl+C copies the whole box.
        Message.setFocusPolicy(Qt::NoFocus);
        Buttons.setCenterButtons(style()->styleHint(QStyle::SH_MessageBox_CenterButtons, nullptr, this));
        Buttons.button(QDialogButtonBox::Ok)->setDefault(true);
        Buttons.button(QDialogButtonBox::Ok)->setFocus();
        connect(&Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

        Grid.addWidget(&Icon, 0, 0, Qt::AlignTop);
        Grid.addItem(new QSpacerItem(7, 1, QSizePolicy::Fixed, QSizePolicy::Fixed), 0, 1);
        Grid.addWidget(&Message, 0, 2);
        Grid.addWidget(&Buttons, 1, 0, 1, 3);
        Grid.setSizeConstraint(QLayout::SetFixedSize);
        fitMessage();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Copy)) {
            QApplication::clipboard()->setText(copiedText(windowTitle(), Message.toPlainText(), Buttons.buttons()));
            return;
        }
        // OK lets the page keys pass (the arrows move its focus, as in any dialog).
        if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
            QApplication::sendEvent(Message.verticalScrollBar(), event);
            return;
        }
        QDialog::keyPressEvent(event);
    }

private:
    // As wide as a message box lets its text grow before wrapping it; as high as the
    // text needs, up to what leaves the icon, OK and the margins within the screen.
    void fitMessage() {
        const QSize room = roomFor(*this);
        const QMargins margins = Grid.contentsMargins();
        const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &Message);
        const int column = qMin(room.width() / 2, 500);
        Message.document()->setTextWidth(column);
        const int textHeight = qCeil(Message.document()->size().height());
        const int others = margins.top() + margins.bottom() + Grid.verticalSpacing() + Buttons.sizeHint().height();
        Message.setFixedSize(column + scrollBar, qMax(Icon.sizeHint().height(), qMin(textHeight, room.height() - others)));
    }

    QGridLayout Grid{this};
    QLabel Icon{this};
    QTextEdit Message{this};
    QDialogButtonBox Buttons{QDialogButtonBox::Ok, this};
};

}  // namespace

void ShowErrorBox(const QString& caption, const QString& text) {
    if (standardBoxFits(caption, text)) {
        StandardBox box(caption, text);
        box.exec();
    } else {
        ScrollingBox box(caption, text);
        box.exec();
    }
}
