#pragma once

#include <string>

#include <QWidget>

#include "ui_Unit1.h"

// The main window, loaded from its stored layout (Unit1.ui), which also binds the
// buttons' clicks to Button1Click and Button2Click.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

private:
    Ui::TForm1 ui;  // first: the components below point into it

public:
    QLineEdit* const L;
    QLineEdit* const B;
    QLineEdit* const la;
    QLineEdit* const R;
    QLineEdit* const d;
    QLabel* const Label1;
    QLabel* const Label2;
    QLabel* const Label3;
    QLabel* const Label4;
    QLabel* const Label5;
    QPushButton* const Button1;
    QPushButton* const Button2;
    QPlainTextEdit* const Memo1;
    QLabel* const Label6;

public slots:
    // "Parkanleitung": reads the five fields and appends the parking guide to Memo1.
    // A failure ends the click where it arises (lines already appended stay) and is
    // shown by the application's error box; the fields and the focus stay as they are.
    void Button1Click();
    // "Beenden": closes the window, which ends the program.
    void Button2Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    std::string DecimalSeparator;  // UTF-8, the user's locale's, as parkcalc reads it
};
