// The window reads a field as parkcalc reads the same text: with the C library's
// decimal separator for the locale the environment chooses, at the start and again
// when the system announces new regional settings. In these locales Qt's own locale
// data give another separator than the C library's.

#include <optional>
#include <tuple>
#include <utility>

#include <QProcess>

#include "form_fixture.h"

namespace {

// The length with each separator either could give, a typical car's other texts.
const QStringList kLengths = {"4500,5", "4500.5", QString::fromUtf8("4500\u066B5"), "4500"};

// What parkcalc, started in the process's environment, answers for the texts: its
// lines, and its message as the error box would show it.
std::pair<QString, QString> parkcalcAnswer(const QStringList& texts) {
    QProcess parkcalc;
    parkcalc.start(PARKCALC_PATH, texts);
    EXPECT_TRUE(parkcalc.waitForFinished()) << parkcalc.errorString().toStdString();
    const QString message = QString::fromUtf8(parkcalc.readAllStandardError());
    return {QString::fromUtf8(parkcalc.readAllStandardOutput()),
            message.isEmpty() ? message : message.mid(QStringLiteral("parkcalc: ").size()).chopped(1)};
}

// When the window takes the locale: starting in it, or told of it while open.
enum class Taken { AtTheStart, WhenAnnounced };

class LocaleSeparator : public FormTest, public testing::WithParamInterface<std::tuple<const char*, Taken>> {
protected:
    void SetUp() override {
        FormTest::SetUp();
        before_ = qgetenv("LC_ALL");
    }
    void TearDown() override {
        qputenv("LC_ALL", before_);
        announce();
    }
    void announce() {
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(&form, &change);
    }

private:
    QByteArray before_;
};

TEST_P(LocaleSeparator, ReadsTheTextsParkcalcReads) {
    const auto [locale, taken] = GetParam();
    qputenv("LC_ALL", QByteArray(locale) + ".UTF-8");
    announce();
    std::optional<TForm1> started;
    TForm1& window = taken == Taken::AtTheStart ? started.emplace() : form;
    for (const QString& length : kLengths) {
        const QStringList texts{length, "1800", "2700", "5500", "500"};
        window.Memo1->clear();
        QLineEdit* const edits[] = {window.L, window.B, window.la, window.R, window.d};
        for (int i = 0; i < 5; ++i) edits[i]->setText(texts[i]);
        const auto box = boxDuring([&] { window.Button1Click(); });
        const auto [lines, message] = parkcalcAnswer(texts);
        EXPECT_EQ(window.Memo1->toPlainText(), lines) << length.toStdString();
        EXPECT_EQ(box ? box->text : QString(), message) << length.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleSeparator,
    testing::Combine(testing::Values("en_ZA", "af_ZA", "fr_CH", "ar_SA", "ar_EG", "fa_IR", "de_DE"),
                     testing::Values(Taken::AtTheStart, Taken::WhenAnnounced)),
    [](const auto& p) {
        return std::string(std::get<0>(p.param)) +
               (std::get<1>(p.param) == Taken::AtTheStart ? "_at_the_start" : "_when_announced");
    });

}  // namespace
