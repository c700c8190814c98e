#include "application.h"

#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QPointer>
#include <QWidget>

#include "application_title.h"
#include "calc/failures.h"
#include "error_box.h"
#include "platform_start.h"

namespace {

// The event that carries a handler to notify().
class HandlerEvent : public QEvent {
public:
    explicit HandlerEvent(const std::function<void()>& handler) : QEvent(type()), handler_(handler) {}
    static QEvent::Type type() {
        static const auto registered = static_cast<QEvent::Type>(QEvent::registerEventType());
        return registered;
    }
    void run() const { handler_(); }

private:
    // A reference suffices: the event lives on Perform's stack and is delivered with
    // sendEvent, synchronously, so the handler outlives its delivery; it is never posted.
    const std::function<void()>& handler_;
};

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(PlatformStart::watch(argc, argv), argv) {
    PlatformStart::through();
    setApplicationDisplayName(ApplicationTitle(applicationFilePath()));
    // Wayland's app id, by which the desktop finds the program's desktop file and icon.
    setDesktopFileName(QStringLiteral("de.parkanleitung.Parkanleitung"));
    // The program is German; Qt's own texts follow it, not the user's locale.
    if (QtTranslations.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&QtTranslations);
    // The layout's font is a Windows font; this free one has the same character widths.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

int TApplication::Run(QWidget& mainForm) {
    // The task bar shows the application title; the form's own caption stays unseen.
    mainForm.setWindowTitle(applicationDisplayName());
    mainForm.show();
    // Decoding the icon loads Qt's image plugins; the window need not wait for that.
    QMetaObject::invokeMethod(
        this, [] { setWindowIcon(QIcon(QStringLiteral(":/icons/parkanleitung.png"))); }, Qt::QueuedConnection);
    return exec();
}

void TApplication::Perform(const std::function<void()>& handler) {
    HandlerEvent event(handler);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        if (event->type() == HandlerEvent::type()) {
            static_cast<HandlerEvent*>(event)->run();
            return true;
        }
        return QApplication::notify(receiver, event);
    } catch (const calc::Exception& failure) {
        ShowException(failure);
        return true;
    }
}

void TApplication::ShowException(const calc::Exception& failure) {
    const QPointer<QWidget> previouslyActive = activeWindow();
    ShowErrorBox(applicationDisplayName(), QString::fromStdString(calc::displayedMessage(failure)));
    // Not every window system hands the activation back when a box closes.
    if (previouslyActive) previouslyActive->activateWindow();
}
