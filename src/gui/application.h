#pragma once

#include <functional>

#include <QApplication>
#include <QTranslator>

namespace calc {
class Exception;
}

// The application object. It fixes the application title from the executable's file
// name when it is created (application_title.h), and it is the one place where a
// failure of the calculation ends: the failure is shown in a modal error box and the
// program goes on.
class TApplication : public QApplication {
    Q_OBJECT
public:
    // Only argv[0] is meant to be passed: the program takes no command line. Qt's own
    // texts (the fields' context menus, for one) are German whatever the locale.
    // The window system is the one ChosenPlatform names (platform_start.h); when none
    // can be started, ends the process with status 1 and a German message on standard
    // error, naming what was tried and why it failed, instead of Qt's abort.
    TApplication(int& argc, char** argv);

    // Shows mainForm under the application title and runs the event loop until the
    // last window closes; returns the loop's exit code (0 after a normal close).
    int Run(QWidget& mainForm);

    // Runs handler as an event of its own that notify() delivers, so that a failure it
    // throws ends at the application's handler without unwinding through any of Qt's
    // code (which is not built for exceptions). Returns normally either way, once the
    // handler has finished or its error box has been closed. Needs a TApplication.
    static void Perform(const std::function<void()>& handler);

    // Delivers every event; a calc::Exception from it is shown by ShowException.
    bool notify(QObject* receiver, QEvent* event) override;

    // The default exception handler: the modal error box (error_box.h) with the
    // application title as caption and the failure's message with the final "." rule.
    void ShowException(const calc::Exception& failure);

private:
    QTranslator QtTranslations;
};
