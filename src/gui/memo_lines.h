#pragma once

#include <QString>

class QPlainTextEdit;

// Appends line to the end of memo as its new last line, closed by a line break, and
// puts the caret at the end. When the memo's text does not end with a line break (the
// user typed there), the break goes before the line instead and the line stays open,
// so an empty line then only closes the open one. Nothing else of the text changes.
void AppendLine(QPlainTextEdit& memo, const QString& line);
