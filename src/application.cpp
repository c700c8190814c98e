#include "application.h"

#include <QClipboard>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>

#include "calc/failures.h"

QString ApplicationTitle(const QString& executablePath) {
    const QString name = QFileInfo(executablePath).fileName();
    const QString stem = name.left(name.indexOf(u'.'));
    return stem.left(1) + stem.mid(1).toLower();
}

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

// Qt lets a message box copy itself with Ctrl+C only on Windows; the same here.
class ErrorBox : public QMessageBox {
public:
    ErrorBox(const QString& caption, const QString& text)
        : QMessageBox(QMessageBox::Critical, caption, text, QMessageBox::Ok, QApplication::activeWindow()) {
        // The message quotes what the user typed: show it as typed, never as markup.
        setTextFormat(Qt::PlainText);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Copy)) {
            QApplication::clipboard()->setText(copiedText());
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

private:
    QString copiedText() const {
        const QString separator = QStringLiteral("---------------------------\n");
        QString buttonTexts;
        for (const QAbstractButton* button : buttons()) buttonTexts += button->text() + QStringLiteral("   ");
        return separator + windowTitle() + u'\n' + separator + text() + u'\n' + separator + buttonTexts + u'\n' +
               separator;
    }
};

// Qt meets the window system while QApplication is being constructed; when it reaches
// none, it ends the process through qFatal, with an English hint to reinstall. Until
// the start is through, Qt's messages are held back: the fatal one gives way to a
// German message and exit status 1, the others are passed on once a window system
// was reached.
class PlatformStart {
public:
    static int& watch(int& argc, char** argv) {
        program = ApplicationTitle(QString::fromLocal8Bit(argv[0]));
        previous = qInstallMessageHandler(hold);
        return argc;
    }

    static void through() {
        qInstallMessageHandler(previous);
        for (const Held& message : held)
            previous(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category.constData()), message.text);
        held.clear();
    }

private:
    struct Held {
        QtMsgType type;
        QByteArray category;
        QString text;
    };

    static void hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtFatalMsg) {
            const QString message =
                program + QStringLiteral(": Dieses Programm braucht eine grafische Oberfläche, es wurde aber keine gefunden.\n");
            std::fputs(message.toLocal8Bit().constData(), stderr);
            std::_Exit(EXIT_FAILURE);
        }
        held.append({type, context.category, text});
    }

    static inline QString program;
    static inline QtMessageHandler previous = nullptr;
    static inline QList<Held> held;
};

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(PlatformStart::watch(argc, argv), argv) {
    PlatformStart::through();
    setApplicationDisplayName(ApplicationTitle(applicationFilePath()));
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
    ErrorBox box(applicationDisplayName(), QString::fromStdString(calc::displayedMessage(failure)));
    box.exec();
    // Not every window system hands the activation back when a box closes.
    if (previouslyActive) previouslyActive->activateWindow();
}
