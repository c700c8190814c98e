#pragma once

class QPlainTextEdit;

// Qt's word wrap costs time that grows with the square of the longest run of
// characters in a line that gives no place to break it: a pasted megabyte without a
// space would hold the window for minutes. memo wraps a line that holds such a run of
// more than a thousand characters anywhere instead, in time that grows with the
// line's length; every other line wraps at word boundaries as before. For an empty
// memo whose wrap mode is Qt's default: it gets a document of its own.
void WrapLongRunsAnywhere(QPlainTextEdit& memo);
