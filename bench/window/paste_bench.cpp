// How the window copes with a huge paste: the time of the paste itself, until the
// window answers, of a repaint of the field or memo holding it, and of a click until
// the error box is open.
//   paste_bench [MEGABYTES]      (default 10; offscreen, so no display is needed)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "Unit1.h"
#include "application.h"
#include "memo_lines.h"

namespace {

double milliseconds(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; }

// The median of a few synchronous repaints, as the blinking caret causes them.
double repaintMilliseconds(QWidget& widget) {
    std::vector<double> times;
    for (int i = 0; i < 9; ++i) {
        QElapsedTimer timer;
        timer.start();
        widget.repaint();
        times.push_back(milliseconds(timer));
    }
    std::nth_element(times.begin(), times.begin() + 4, times.end());
    return times[4];
}

double pasteMilliseconds(QWidget& target) {
    target.setFocus();
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(&target, Qt::Key_V, Qt::ControlModifier);
    return milliseconds(timer);
}

}  // namespace

int main(int argc, char** argv) {
    const double megabytes = argc > 1 ? std::strtod(argv[1], nullptr) : 10;
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    TApplication application(qtArgc, argv);
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return EXIT_FAILURE;

    // Into the memo: words on one line, lines of 100 characters as copied from a table,
    // and one line with no place to break it (which Qt's word wrap alone lays out in
    // time that grows with the square of its length), each followed by the time until
    // the window answers again: a queued event delivered, then a line appended.
    const auto characters = static_cast<qsizetype>(megabytes * 1000000);
    QString table;
    for (qsizetype i = 0; i < characters / 100; ++i) table += QString(99, u'9') + u'\n';
    const std::pair<const char*, QString> texts[] = {
        {"words on one line", QStringLiteral("9999999 ").repeated(characters / 8)},
        {"lines of 100", table},
        {"one unbroken line", QString(characters, u'9')},
    };
    for (const auto& [what, text] : texts) {
        form.Memo1->clear();
        QApplication::clipboard()->setText(text);
        QElapsedTimer timer;
        timer.start();
        const double paste = pasteMilliseconds(*form.Memo1);
        QCoreApplication::processEvents();
        const double answered = milliseconds(timer);
        timer.start();
        AppendLine(*form.Memo1, QStringLiteral("Die Parklücke muss mindestens eine Größe von 6415 mm haben."));
        const double appended = milliseconds(timer);
        std::printf("memo, %g MB in %s: paste %.1f ms, answers after %.1f ms, a line appended in %.1f ms, repaint %.2f ms\n",
                    megabytes, what, paste, answered, appended, repaintMilliseconds(*form.Memo1));
    }
    // Into L, which then holds what the click quotes in the error box.
    const double paste = pasteMilliseconds(*form.L);
    std::printf("field L, %g MB in lines of 100: paste %.1f ms, holds %lld characters, repaint %.2f ms\n", megabytes,
                paste, static_cast<long long>(form.L->text().size()), repaintMilliseconds(*form.L));

    QElapsedTimer timer;
    double boxOpen = -1;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) return;
        poll.stop();
        boxOpen = milliseconds(timer);
        std::printf("error box open after %.1f ms, %dx%d pixels, on a screen of %dx%d\n", boxOpen, box->width(),
                    box->height(), box->screen()->availableGeometry().width(), box->screen()->availableGeometry().height());
        QTest::keyClick(box, Qt::Key_Return);
    });
    poll.start();
    timer.start();
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    std::printf("click done after %.1f ms\n", milliseconds(timer));
    return boxOpen < 0 ? EXIT_FAILURE : EXIT_SUCCESS;
}
