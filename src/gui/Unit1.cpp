#include "Unit1.h"

#include <QGuiApplication>
#include <QPalette>
#include <QResizeEvent>
#include <xcb/xcb.h>

#include <initializer_list>
#include <iterator>
#include <string_view>

#include "application.h"
#include "memo_layout.h"
#include "memo_lines.h"
#include "calc/parking.h"
#include "calc/read_inputs.h"
#include "regional/decimal_separator.h"

namespace {

Ui::TForm1 loadLayout(QWidget& form) {
    Ui::TForm1 layout;
    layout.setupUi(&form);
    return layout;
}

// The stored layout is drawn for 96 pixels per inch. Where the text comes out larger or
// smaller in the window's own pixels, every place and size within the window scales by
// the same ratio, and so does the window's size; its place on the screen stays.
void scaleToTextHeight(QWidget& form) {
    const qreal ratio = form.logicalDpiY() / 96.0;
    if (ratio == 1) return;
    const auto scaled = [ratio](const QRect& rect) {
        return QRect(qRound(rect.x() * ratio), qRound(rect.y() * ratio), qRound(rect.width() * ratio),
                     qRound(rect.height() * ratio));
    };
    for (QWidget* control : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->setGeometry(scaled(control->geometry()));
    form.resize(scaled(form.rect()).size());
}

// Qt's high-DPI scaling multiplies a window's place on the screen too, and a place in
// its scaled pixels need not fall on every pixel of the screen. On X11 the window is
// placed and sized in the screen's own pixels; false on other window systems.
bool configureInScreenPixels(QWidget& form, uint16_t fields, std::initializer_list<uint32_t> values) {
    // The offscreen platform answers for X11 too, without a connection.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || QGuiApplication::platformName() != u"xcb") return false;
    xcb_configure_window(x11->connection(), static_cast<xcb_window_t>(form.winId()), fields, std::data(values));
    xcb_flush(x11->connection());
    return true;
}

// The stored place counts in the screen's own pixels at any scale.
void keepScreenPosition(QWidget& form) {
    configureInScreenPixels(form, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                            {static_cast<uint32_t>(form.x()), static_cast<uint32_t>(form.y())});
}

void restoreFixedSize(QWidget& form) {
    const QSize fixed = form.minimumSize();
    const qreal scale = form.devicePixelRatio();
    if (!configureInScreenPixels(form, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                                 {static_cast<uint32_t>(qRound(fixed.width() * scale)),
                                  static_cast<uint32_t>(qRound(fixed.height() * scale))}))
        form.resize(fixed);
}

// The stored widths are the captions' widths in the layout's font; a label grows or
// shrinks to its caption in the font it actually gets.
void fitToCaption(QLabel& label) { label.resize(label.sizeHint().width(), label.height()); }

// Like a Windows memo, the selection shows only while the memo has the focus.
void hideSelectionWithoutFocus(QPlainTextEdit& memo) {
    QPalette palette = memo.palette();
    palette.setBrush(QPalette::Inactive, QPalette::Highlight, palette.brush(QPalette::Inactive, QPalette::Base));
    palette.setBrush(QPalette::Inactive, QPalette::HighlightedText, palette.brush(QPalette::Inactive, QPalette::Text));
    memo.setPalette(palette);
}

std::string textOf(const QLineEdit& edit) { return edit.text().toStdString(); }

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent),
      ui(loadLayout(*this)),
      L(ui.L),
      B(ui.B),
      la(ui.la),
      R(ui.R),
      d(ui.d),
      Label1(ui.Label1),
      Label2(ui.Label2),
      Label3(ui.Label3),
      Label4(ui.Label4),
      Label5(ui.Label5),
      Button1(ui.Button1),
      Button2(ui.Button2),
      Memo1(ui.Memo1),
      Label6(ui.Label6),
      DecimalSeparator(regional::decimalSeparator()) {
    // Measuring loads the font; that need not hold back the window's first mapping, and
    // it still comes before the first paint, which waits for the window to be exposed.
    QMetaObject::invokeMethod(
        this, [this] { for (QLabel* label : {Label1, Label2, Label3, Label4, Label5, Label6}) fitToCaption(*label); },
        Qt::QueuedConnection);
    scaleToTextHeight(*this);
    // Neither the mouse nor a window manager may resize it.
    setFixedSize(size());
    keepScreenPosition(*this);
    WrapLongRunsAnywhere(*Memo1);
    hideSelectionWithoutFocus(*Memo1);
    L->setFocus();
}

void TForm1::Button1Click() {
    TApplication::Perform([this] {
        const calc::ParkingInputs inputs =
            calc::ReadInputs(textOf(*L), textOf(*B), textOf(*la), textOf(*R), textOf(*d), DecimalSeparator);
        calc::ComputeInstructions(inputs, [this](std::string_view line) {
            AppendLine(*Memo1, QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
        });
    });
}

void TForm1::Button2Click() { close(); }

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The size is fixed, but on X11 any client can still resize the window behind Qt's
    // back (a window manager that ignores the size hints, xdotool): it returns to its size.
    if (event->spontaneous() && size() != minimumSize())
        QMetaObject::invokeMethod(this, [this] { restoreFixedSize(*this); }, Qt::QueuedConnection);
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) DecimalSeparator = regional::decimalSeparator();
    QWidget::changeEvent(event);
}
