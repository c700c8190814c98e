/*
 * Checks the start of the program on a desktop in three steps: which Qt platform is chosen from
 * the environment, how long that choice stays in QT_QPA_PLATFORM, and what the user reads when no
 * platform starts. The choice and the message are tested through tables of plain values, so
 * neither needs a display. The middle test changes the real environment of the process, which
 * other tests share, and therefore puts it back at the end.
 */
#include <gtest/gtest.h>

#include "platform_start.h"
#include "qt_printers.h"

namespace {

// The first three values are passed to ChosenPlatform in this order, and "" stands for a variable
// without a value. An empty result means that no platform is chosen; a result such as
// "xcb;wayland" is a list that Qt tries from left to right.
struct PlatformCase {
    const char* user;
    const char* display;
    const char* waylandDisplay;
    const char* chosen;
};

// X11 wherever there is an X server, Wayland where there is only Wayland; the
// user's choice over either.
const PlatformCase kPlatformCases[] = {
    {"", ":0", "", "xcb"},
    {"", ":0", "wayland-0", "xcb;wayland"},
    {"", "", "wayland-0", "wayland"},
    {"", "", "", ""},
    {"wayland", ":0", "wayland-0", "wayland"},
    {"offscreen", "", "", "offscreen"},
};

TEST(ChosenPlatform, IsX11WhereverThereIsAnXServer) {
    for (const PlatformCase& c : kPlatformCases)
        EXPECT_EQ(ChosenPlatform(c.user, c.display, c.waylandDisplay), QByteArray(c.chosen))
            << "QT_QPA_PLATFORM=" << c.user << " DISPLAY=" << c.display << " WAYLAND_DISPLAY=" << c.waylandDisplay;
}

// Null and empty differ here: qgetenv returns null for a variable that is not set, so a value
// saved with it can be put back exactly, without turning an unset variable into an empty one.
void setOrUnset(const char* name, const QByteArray& value) {
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

// The chosen platform is in the environment only while Qt starts; the user's own
// setting stands throughout.
TEST(PlatformStart, SetsThePlatformOnlyForQtsStart) {
    // Taken before the first change, as the test overwrites or removes all three.
    const QByteArray user = qgetenv("QT_QPA_PLATFORM"), display = qgetenv("DISPLAY"), wayland = qgetenv("WAYLAND_DISPLAY");
    char name[] = "Parkanleitung";
    char* argv[] = {name, nullptr};
    int argc = 1;
    // An X display without a Wayland one makes "xcb" the choice whenever the user has set nothing.
    qputenv("DISPLAY", ":0");
    qunsetenv("WAYLAND_DISPLAY");
    // The null array stands for a user without a setting, "offscreen" for one whose own choice
    // must survive both calls.
    for (const QByteArray& setting : {QByteArray(), QByteArray("offscreen")}) {
        setOrUnset("QT_QPA_PLATFORM", setting);
        PlatformStart::watch(argc, argv);
        // Between watch and through the variable holds the platform Qt is to start with.
        EXPECT_EQ(qgetenv("QT_QPA_PLATFORM").toStdString(), setting.isNull() ? "xcb" : setting.toStdString());
        PlatformStart::through();
        // Comparing the texts would not be enough, since an unset variable and an empty one both
        // read as "".
        EXPECT_EQ(qEnvironmentVariableIsSet("QT_QPA_PLATFORM"), !setting.isNull());
        EXPECT_EQ(qgetenv("QT_QPA_PLATFORM").toStdString(), setting.toStdString());
    }
    // The checks above are EXPECTs, which let the test run on after a failure, so the environment
    // is restored then too.
    setOrUnset("QT_QPA_PLATFORM", user);
    setOrUnset("DISPLAY", display);
    setOrUnset("WAYLAND_DISPLAY", wayland);
}

// The part common to all the messages. It begins with the program name that the test passes in and
// ends its own line, so the details of each case follow directly.
const QString kHeadline =
    QStringLiteral("Parkanleitung: Dieses Programm braucht eine grafische Oberfläche, konnte aber keine öffnen.\n");

QtStartMessage warning(const char* category, const QString& text) { return {QtWarningMsg, category, text}; }

// Ends the message list of each case. Its text is not repeated to the user: with nothing before
// it, the headline stands alone.
const QtStartMessage kFatal = {QtFatalMsg, "default",
                               "This application failed to start because no Qt platform plugin could be initialized. "
                               "Reinstalling the application may fix this problem.\n"};

// One failed start. Reasons are gathered until a "Could not load" message names the platform they
// belong to, and are joined with "; ": in several_reasons both texts before the verdict on
// "wayland" go to it. "Could not find" instead means that the plugin is missing, and a reason with
// no verdict after it is shown without a platform.
struct MessageCase {
    const char* name;
    // In the order Qt gives them, which decides the platform a reason is counted for.
    QList<QtStartMessage> messages;
    // False adds the line saying that neither display variable is set.
    bool displayNamed;
    QString expected;  // after the headline
};

// Qt's messages as Qt 6.4 gives them when its platforms fail.
const MessageCase kMessageCases[] = {
    {"x_server_unserved",
     {warning("qt.qpa.xcb", "could not connect to display :7"),
      warning("qt.qpa.plugin", R"(Could not load the Qt platform plugin "xcb" in "" even though it was found.)"), kFatal},
     true,
     "Versucht: „xcb“ – Qt meldet: „could not connect to display :7“\n"},
    {"no_display_named",
     {warning("qt.qpa.xcb", "could not connect to display "),
      warning("qt.qpa.plugin", R"(Could not load the Qt platform plugin "xcb" in "" even though it was found.)"), kFatal},
     false,
     "Weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt.\nVersucht: „xcb“ – Qt meldet: „could not connect to display“\n"},
    {"wayland_plugin_missing_then_x_unserved",
     {warning("qt.qpa.plugin", R"(Could not find the Qt platform plugin "wayland" in "")"),
      warning("qt.qpa.xcb", "could not connect to display :7"),
      warning("qt.qpa.plugin", R"(Could not load the Qt platform plugin "xcb" in "" even though it was found.)"), kFatal},
     true,
     "Versucht: „wayland“ – das Qt-Plugin dafür ist nicht installiert (Debian-Paket qt6-wayland).\n"
     "Versucht: „xcb“ – Qt meldet: „could not connect to display :7“\n"},
    {"several_reasons",
     {warning("default", "Failed to create wl_display (No such file or directory)"),
      warning("qt.qpa.wayland", "second reason"),
      warning("qt.qpa.plugin", R"(Could not load the Qt platform plugin "wayland" in "" even though it was found.)"),
      warning("qt.qpa.plugin", R"(Could not find the Qt platform plugin "eglfs" in "")"), kFatal},
     true,
     "Versucht: „wayland“ – Qt meldet: „Failed to create wl_display (No such file or directory); second reason“\n"
     "Versucht: „eglfs“ – das Qt-Plugin dafür ist nicht installiert.\n"},
    {"no_reason",
     {warning("qt.qpa.plugin", R"(Could not load the Qt platform plugin "vnc" in "" even though it was found.)"), kFatal},
     true,
     "Versucht: „vnc“ – ließ sich nicht starten.\n"},
    // With Qt's plugin messages filtered out by logging rules, Qt's reasons still show.
    {"verdicts_filtered", {warning("qt.qpa.xcb", "could not connect to display :7"), kFatal}, true,
     "Qt meldet: „could not connect to display :7“\n"},
    {"nothing_said", {kFatal}, true, ""},
};

// Makes GoogleTest show a case by its name instead of dumping its contents.
void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

class NoPlatform : public ::testing::TestWithParam<MessageCase> {};

TEST_P(NoPlatform, NamesEachPlatformTriedWithQtsReason) {
    EXPECT_EQ(NoPlatformMessage("Parkanleitung", GetParam().messages, GetParam().displayNamed),
              kHeadline + GetParam().expected);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(QtMessages, NoPlatform, ::testing::ValuesIn(kMessageCases),
                         [](const ::testing::TestParamInfo<MessageCase>& test) { return std::string(test.param.name); });

}  // namespace
