// The floor for the main window in this toolkit: the same fourteen controls at the
// same places and in the same font, created directly in code, with nothing behind
// them. With the argument "empty", only the bare frameless window.
#include <cstring>
#include <type_traits>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

template <class Control>
Control* place(QWidget& window, int left, int top, int width, int height, const char* text = nullptr) {
    auto* control = new Control(&window);
    control->setGeometry(left, top, width, height);
    control->setFont(window.font());
    if constexpr (!std::is_same_v<Control, QPlainTextEdit>) {
        if (text) control->setText(QString::fromUtf8(text));
    }
    return control;
}

void addControls(QWidget& window) {
    place<QLabel>(window, 16, 32, 45, 20, "Länge");
    place<QLabel>(window, 16, 88, 42, 20, "Breite");
    place<QLabel>(window, 16, 144, 112, 20, "Achsenabstand");
    place<QLabel>(window, 16, 200, 50, 20, "Radius");
    place<QLabel>(window, 16, 256, 137, 20, "Sicherheitsabstand");
    place<QLabel>(window, 16, 8, 340, 20, "Bitte geben Sie die Daten Ihres Autos in mm an!");
    for (const int top : {56, 112, 168, 224, 280}) place<QLineEdit>(window, 16, top, 121, 28);
    place<QPushButton>(window, 264, 272, 153, 33, "Parkanleitung");
    place<QPushButton>(window, 424, 272, 83, 33, "Beenden");
    place<QPlainTextEdit>(window, 160, 40, 337, 217);
}

}  // namespace

int main(int argc, char** argv) {
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setGeometry(205, 154, 512, 318);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(12);
    window.setFont(font);
    if (argc < 2 || std::strcmp(argv[1], "empty") != 0) addControls(window);
    window.show();
    return application.exec();
}
