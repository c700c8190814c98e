#include "memo_layout.h"

#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>

#include <functional>
#include <optional>

namespace {

// Qt's cost of a run is about its length squared over the memo's width: at a thousand
// characters well below a millisecond, and no word of a text is that long.
constexpr qsizetype kLongRun = 1000;

bool hasLongRun(const QTextBlock& block) {
    if (block.length() <= kLongRun) return false;
    const QString text = block.text();
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype start = 0;
    for (qsizetype next = breaks.toNextBoundary(); next != -1; next = breaks.toNextBoundary()) {
        qsizetype end = next;
        while (end > start && text.at(end - 1).isSpace()) --end;
        if (end - start > kLongRun) return true;
        start = next;
    }
    return false;
}

// Qt's plain-text layout lays every line out with the document's one text option. A
// line with a long run is laid out while the option says "anywhere": the option is
// set for that moment and then set back, and the relayout of everything that setting
// it asks for is not done, since nothing else is laid out with it.
class LongRunLayout : public QPlainTextDocumentLayout {
public:
    explicit LongRunLayout(QTextDocument* document) : QPlainTextDocumentLayout(document) {}

    void documentChanged(int from, int charsRemoved, int charsAdded) override {
        if (settingOption) return;
        const QTextDocument* text = document();
        // A change within one line is laid out at once; others when they are shown.
        const QTextBlock first = text->findBlock(from);
        const bool oneLine = first == text->findBlock(qMax(0, from + charsRemoved + charsAdded - 1));
        layOutWithOptionFor(oneLine ? first : QTextBlock(),
                            [&] { QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded); });
    }

    // Where Qt lays out a line that is shown, or that the caret or the scroll bar meets.
    QRectF blockBoundingRect(const QTextBlock& block) const override {
        if (!block.isValid() || block.layout()->lineCount() > 0) return QPlainTextDocumentLayout::blockBoundingRect(block);
        QRectF rect;
        layOutWithOptionFor(block, [&] { rect = QPlainTextDocumentLayout::blockBoundingRect(block); });
        return rect;
    }

private:
    // Runs layOut while the document's option is the one for block: "anywhere" for a
    // long run, the usual one otherwise (also for no block).
    void layOutWithOptionFor(const QTextBlock& block, const std::function<void()>& layOut) const {
        const QTextOption current = document()->defaultTextOption();
        const QTextOption usual = usualOption.value_or(current);
        QTextOption wanted = usual;
        if (hasLongRun(block)) wanted.setWrapMode(QTextOption::WrapAnywhere);
        if (wanted.wrapMode() == current.wrapMode()) return layOut();
        const std::optional<QTextOption> outer = usualOption;
        usualOption = usual;
        setOption(wanted);
        layOut();
        setOption(current);
        usualOption = outer;
    }

    void setOption(const QTextOption& option) const {
        settingOption = true;
        document()->setDefaultTextOption(option);
        settingOption = false;
    }

    mutable bool settingOption = false;
    mutable std::optional<QTextOption> usualOption;  // while another one is set
};

}  // namespace

void WrapLongRunsAnywhere(QPlainTextEdit& memo) {
    auto* document = new QTextDocument(&memo);
    document->setDocumentLayout(new LongRunLayout(document));
    // The memo sets its font and margin on its document, not on a later one.
    document->setDefaultFont(memo.document()->defaultFont());
    document->setDocumentMargin(memo.document()->documentMargin());
    memo.setDocument(document);
}
