#pragma once

// Rows that parkcalc --batch --csv writes, for the tests that expect them.

#include <string>

inline const std::string kCsvHeader = "L;B;la;R;d;Parklücke mm;Startabstand mm;Seite;Drehung Grad;Meldung\r\n";
// The typical car 4500, 1800, 2700, 5500, 500.
inline const std::string kTypicalRow = "4500;1800;2700;5500;500;6415;891;hinter;45;\r\n";
// A record that could not be read: no texts, no figures, the message.
inline std::string badRow(const std::string& message) { return ";;;;;;;;;" + message + "\r\n"; }
