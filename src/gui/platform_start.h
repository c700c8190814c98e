#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

// The window system Qt starts on, as a QT_QPA_PLATFORM value, or empty for Qt's own
// choice. The user's QT_QPA_PLATFORM stands. Wherever DISPLAY names an X server, also
// XWayland's, X11 comes first: only there may a window place itself, and the window
// belongs at its stored place; a Wayland server beside it is the fallback. Where only
// WAYLAND_DISPLAY is set, Wayland, whose compositor then places the window.
QByteArray ChosenPlatform(const QByteArray& userPlatform, const QByteArray& display, const QByteArray& waylandDisplay);

// One of Qt's messages while it starts its platform.
struct QtStartMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// The German message for standard error when no platform could be started: each
// platform Qt tried, with Qt's reason (its own words) or the missing plugin, from the
// messages Qt gave while it tried. displayNamed: DISPLAY or WAYLAND_DISPLAY was set.
QString NoPlatformMessage(const QString& program, const QList<QtStartMessage>& messages, bool displayNamed);

// Qt meets the window system while QApplication is being constructed; when it reaches
// none, it ends the process through qFatal, with an English hint to reinstall. Watch()
// before the construction chooses the platform and holds Qt's messages back; the fatal
// one gives way to NoPlatformMessage and exit status 1. Through() once a platform was
// started passes the held messages on and gives back the user's environment.
class PlatformStart {
public:
    static int& watch(int& argc, char** argv);
    static void through();
};
