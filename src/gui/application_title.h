#pragma once

#include <QString>

// The title rule: the file name without its directory, cut at its first ".", with
// every character after the first in lower case; "C:/X/PROJECT1.EXE" gives "Project1".
QString ApplicationTitle(const QString& executablePath);
