#include "application.h"

#include <QClipboard>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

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

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationDisplayName(ApplicationTitle(applicationFilePath()));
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
