/*
 * Gives GoogleTest text output for Qt strings; it finds these overloads by argument lookup, so
 * they stay in the global namespace, like Qt's types.
 */
#pragma once

#include <ostream>

#include <QString>
#include <QStringList>

// Readable failure output for Qt strings.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& texts, std::ostream* os) { *os << '{' << texts.join("|").toStdString() << '}'; }
