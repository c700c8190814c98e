#include <gtest/gtest.h>

#include "application.h"

int main(int argc, char** argv) {
    // No display is needed, and the locale is a German user's, with "," as decimal
    // separator (from the tests' own locales, so the system need not have that one);
    // GUI_TEST_LOCALE names another for a run of its own.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LOCPATH", TEST_LOCALES);
    qputenv("LC_ALL", qgetenv("GUI_TEST_LOCALE").isEmpty() ? "de_DE.UTF-8" : qgetenv("GUI_TEST_LOCALE"));
    ::testing::InitGoogleTest(&argc, argv);
    TApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
