/*
 * Picks the window system Qt is to start on and turns a failed start into a German message on
 * standard error. watch() puts the choice into the environment and installs hold(), which collects
 * Qt's messages in file-wide state. A fatal message ends the process there, with a text built from
 * those collected; otherwise through() undoes both steps and replays them. The two calls belong
 * around the construction of QApplication, in that order, since they share this state.
 */
#include "platform_start.h"

#include <QRegularExpression>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

#include "application_title.h"

QByteArray ChosenPlatform(const QByteArray& userPlatform, const QByteArray& display, const QByteArray& waylandDisplay) {
    if (!userPlatform.isEmpty()) return userPlatform;
    // Qt tries a semicolon list from left to right, so "xcb;wayland" reaches Wayland only when X11
    // could not be started.
    if (!display.isEmpty()) return waylandDisplay.isEmpty() ? "xcb" : "xcb;wayland";
    if (!waylandDisplay.isEmpty()) return "wayland";
    return {};
}

namespace {

// A platform Qt tried and could not start: its plugin is missing, or it gave reasons.
struct Attempt {
    QString platform;
    bool pluginMissing;
    QStringList reasons;
};

// Qt names each platform it gives up on in a message of its own, after the platform's
// own messages (its reasons).
QList<Attempt> attemptsIn(const QList<QtStartMessage>& messages, QStringList& unattributed) {
    static const QRegularExpression verdict(QStringLiteral(R"re(^Could not (find|load) the Qt platform plugin "([^"]*)")re"));
    QList<Attempt> attempts;
    for (const QtStartMessage& message : messages) {
        if (message.type == QtFatalMsg) continue;
        const QRegularExpressionMatch match = verdict.match(message.text);
        if (match.hasMatch()) {
            // The messages gathered since the previous verdict become this platform's reasons:
            // with "xcb;wayland", those before the xcb verdict go to xcb and the list starts
            // afresh for wayland. What follows the last verdict stays in unattributed for the
            // caller.
            attempts.append({match.captured(2), match.captured(1) == u"find", unattributed});
            unattributed.clear();
        } else if (!message.text.trimmed().isEmpty()) {
            unattributed.append(message.text.trimmed());
        }
    }
    return attempts;
}

QString quoted(const QString& text) { return u'„' + text + u'“'; }

QString describe(const Attempt& attempt) {
    QString line = QStringLiteral("Versucht: ") + quoted(attempt.platform) + QStringLiteral(" – ");
    if (attempt.pluginMissing) {
        line += QStringLiteral("das Qt-Plugin dafür ist nicht installiert");
        if (attempt.platform == u"wayland") line += QStringLiteral(" (Debian-Paket qt6-wayland)");
        return line + u'.';
    }
    if (attempt.reasons.isEmpty()) return line + QStringLiteral("ließ sich nicht starten.");
    return line + QStringLiteral("Qt meldet: ") + quoted(attempt.reasons.join(QStringLiteral("; ")));
}

}  // namespace

QString NoPlatformMessage(const QString& program, const QList<QtStartMessage>& messages, bool displayNamed) {
    QStringList lines = {program + QStringLiteral(": Dieses Programm braucht eine grafische Oberfläche, konnte aber keine öffnen.")};
    if (!displayNamed) lines << QStringLiteral("Weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt.");
    QStringList unattributed;
    for (const Attempt& attempt : attemptsIn(messages, unattributed)) lines << describe(attempt);
    if (!unattributed.isEmpty()) lines << QStringLiteral("Qt meldet: ") + quoted(unattributed.join(QStringLiteral("; ")));
    return lines.join(u'\n') + u'\n';
}

namespace {

QString program;
QtMessageHandler previousHandler = nullptr;
QList<QtStartMessage> held;
bool platformChosen = false;

bool displayNamed() { return !qgetenv("DISPLAY").isEmpty() || !qgetenv("WAYLAND_DISPLAY").isEmpty(); }

void hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    held.append({type, context.category, text});
    if (type != QtFatalMsg) return;
    std::fputs(NoPlatformMessage(program, held, displayNamed()).toLocal8Bit().constData(), stderr);
    // Returning from a fatal message would let Qt abort; _Exit leaves at once, running no static
    // destructors while QApplication is half constructed.
    std::_Exit(EXIT_FAILURE);
}

}  // namespace

// Handing argc back lets the call stand among the arguments of QApplication's constructor, and so
// run before it.
int& PlatformStart::watch(int& argc, char** argv) {
    program = ApplicationTitle(QString::fromLocal8Bit(argv[0]));
    const QByteArray user = qgetenv("QT_QPA_PLATFORM");
    const QByteArray chosen = ChosenPlatform(user, qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"));
    platformChosen = user.isEmpty() && !chosen.isEmpty();
    if (platformChosen) qputenv("QT_QPA_PLATFORM", chosen);
    previousHandler = qInstallMessageHandler(hold);
    return argc;
}

void PlatformStart::through() {
    if (platformChosen) qunsetenv("QT_QPA_PLATFORM");
    // The old handler goes back first, so that a message raised during the replay is not appended
    // to held while the loop walks it.
    qInstallMessageHandler(previousHandler);
    for (const QtStartMessage& message : held)
        previousHandler(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category.constData()), message.text);
    held.clear();
}
