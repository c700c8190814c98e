/*
 * Checks the application object that the test main creates before any test runs: how it derives
 * its title from a path, what its loop sets up, and how it reports a failure.
 */
#include "application.h"
#include "application_title.h"
#include "calc/failures.h"
#include "expected_texts.h"
#include "form_fixture.h"

namespace {

// The first letter keeps its case, so "/opt/parkanleitung" stays lower-case while "PROJECT1.EXE"
// gives "Project1"; a name starting with a dot gives an empty title.
TEST(ApplicationTitle, IsTheFileNameUpToItsFirstDotWithTheRestInLowerCase) {
    const std::pair<QString, QString> cases[] = {
        {"PROJECT1.EXE", "Project1"},
        {"/usr/bin/Parkanleitung", "Parkanleitung"},
        {"C:/Programme/PARKANLEITUNG.tar.gz", "Parkanleitung"},
        {"/opt/parkanleitung", "parkanleitung"},
        {"/opt/ÄRGER.exe", "Ärger"},
        {"/opt/x", "x"},
        {"/opt/.hidden", ""},
        {"", ""},
    };
    for (const auto& [path, title] : cases) EXPECT_EQ(ApplicationTitle(path), title) << path.toStdString();
}

TEST(ApplicationTitle, IsFixedFromTheRunningExecutable) {
    EXPECT_EQ(QApplication::applicationDisplayName(), ApplicationTitle(QApplication::applicationFilePath()));
    EXPECT_EQ(QApplication::applicationDisplayName(), "gui_tests");
}

TEST(TApplication, ShowsTheProgramIconOnceTheLoopRuns) {
    QWidget window;
    // The inner timer starts only once the loop is running, so the window closes after the outer
    // timer's pass, not during it.
    QTimer::singleShot(0, [&] { QTimer::singleShot(0, [&] { window.close(); }); });
    EXPECT_EQ(static_cast<TApplication*>(QCoreApplication::instance())->Run(window), 0);
    EXPECT_EQ(window.windowTitle(), "gui_tests");
    EXPECT_EQ(QApplication::windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
}

TEST(Perform, ReturnsNormallyAfterTheFailureWasShown) {
    bool returned = false;
    // boxDuring presses OK itself; otherwise the modal box would keep Perform from returning.
    const auto box = boxDuring([&] {
        TApplication::Perform([] { throw calc::EZeroDivide(); });
        returned = true;
    });
    EXPECT_TRUE(returned);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, QString::fromStdString(expected::shown(expected::kZeroDivide)));
}

}  // namespace
