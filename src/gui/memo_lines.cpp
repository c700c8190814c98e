#include "memo_lines.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

void AppendLine(QPlainTextEdit& memo, const QString& line) {
    QTextCursor cursor(memo.document());
    cursor.movePosition(QTextCursor::End);
    // An empty last block means the text is empty or ends with a line break.
    const bool lineOpen = !memo.document()->lastBlock().text().isEmpty();
    cursor.insertText(lineOpen ? u'\n' + line : line + u'\n');
    memo.setTextCursor(cursor);
    memo.ensureCursorVisible();
}
