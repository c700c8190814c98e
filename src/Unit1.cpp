#include "Unit1.h"

#include <QLocale>
#include <QPalette>

#include "application.h"
#include "memo_lines.h"
#include "calc/parking.h"
#include "calc/read_inputs.h"

namespace {

Ui::TForm1 loadLayout(QWidget& form) {
    Ui::TForm1 layout;
    layout.setupUi(&form);
    return layout;
}

// The first character of the locale's decimal point, "." when it has none.
std::string systemDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    if (point.isEmpty()) return ".";
    const qsizetype length = point.size() > 1 && point.at(0).isHighSurrogate() ? 2 : 1;
    return point.left(length).toStdString();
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
      DecimalSeparator(systemDecimalSeparator()) {
    // Measuring loads the font; that need not hold back the window's first mapping, and
    // it still comes before the first paint, which waits for the window to be exposed.
    QMetaObject::invokeMethod(
        this, [this] { for (QLabel* label : {Label1, Label2, Label3, Label4, Label5, Label6}) fitToCaption(*label); },
        Qt::QueuedConnection);
    hideSelectionWithoutFocus(*Memo1);
    L->setFocus();
}

void TForm1::Button1Click() {
    TApplication::Perform([this] {
        const calc::ParkingInputs inputs =
            calc::ReadInputs(textOf(*L), textOf(*B), textOf(*la), textOf(*R), textOf(*d), DecimalSeparator);
        calc::ComputeInstructions(inputs,
                                  [this](const std::string& line) { AppendLine(*Memo1, QString::fromStdString(line)); });
    });
}

void TForm1::Button2Click() { close(); }

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) DecimalSeparator = systemDecimalSeparator();
    QWidget::changeEvent(event);
}
