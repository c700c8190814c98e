// parkcalc --batch as a plain C++ program writes it, the baseline of the batch
// benchmarks: the guide in the x87's long double with the status word read after every
// operation, glibc's sinl and atanl, the 21-digit texts by snprintf("%.21Lg"), the
// doubles by std::to_chars, lines read by getline and answers written through stdio.
// Its output is parkcalc's, but where glibc's sinl is not correctly rounded (the
// working's F by what a unit in the sine's last place makes of it, and rarely what
// follows from F). With --double the
// same in SSE's double, with printf's 17 digits: inexact, a speed reference only.
// It reads well-formed records: a CSV record on one line, its quotes in pairs.
// Usage: plain_batch [--double] [--csv] [--separator S] <records >answers

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "answer/utf8.h"
#include "plain_guide.h"

namespace {

using plain::Kind;
using plain::Path;
using plain::Run;
using Texts = std::array<std::string_view, 5>;

// The length counts without the line end and a leading byte order mark, both removed before the
// check; a record of exactly 1048576 bytes still passes.
constexpr std::size_t kRecordLimit = std::size_t{1} << 20U;

// Overflow leaves the switch for the last return, so every path returns a name and no default
// label hides a Kind added later from the compiler's warning.
const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::ConvertError: return "EConvertError";
        case Kind::InvalidOp: return "EInvalidOp";
        case Kind::ZeroDivide: return "EZeroDivide";
        case Kind::Overflow: break;
    }
    return "EOverflow";
}

// Needs run.failure to be set, since it is dereferenced unchecked; appendJson and runBatch test it
// first. Only ConvertError quotes the text that could not be read.
template <class U>
std::string failureMessage(const Run<U>& run) {
    switch (*run.failure) {
        case Kind::ConvertError: return "'" + std::string(run.badText) + "' ist kein gültiger Fließkommawert.";
        case Kind::InvalidOp: return "Fehler bei Fließkommaoperation.";
        case Kind::ZeroDivide: return "Fließkommadivision durch Null.";
        case Kind::Overflow: break;
    }
    return "Überlauf bei Fließkommaoperation.";
}

// Only a count of 1 takes the singular: "1 Feld statt 5", but "6 Felder statt 5".
std::string fieldCountMessage(std::size_t fields) {
    return "Der Datensatz hat " + std::to_string(fields) + (fields == 1 ? " Feld" : " Felder") + " statt 5.";
}
const char* const kNotUtf8 = "Der Datensatz ist kein gültiges UTF-8.";
const std::string kTooLong = "Der Datensatz ist länger als " + std::to_string(kRecordLimit) + " Bytes.";

// Without the cast, the bytes of a multi-byte UTF-8 character would be negative where char is
// signed, and so count as control characters. With it they pass through unescaped.
bool needsEscape(char c) { return static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\\'; }

// The bytes that need no escape are appended a run at a time.
void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = start;
        while (end < text.size() && !needsEscape(text[end])) ++end;
        out.append(text.substr(start, end - start));
        // The last run reached the end of the text, so there is no byte at end to escape.
        if (end == text.size()) break;
        const char c = text[end];
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            }
        }
        start = end + 1;
    }
    out += '"';
}

// Shortest digits, laid out as JSON for Modern C++ dumps a double: fixed from 1e-4 to
// below 1e15, whole ones with ".0"; else one digit, a point, the others and a printf
// exponent.
void appendShortest(std::string& out, double value) {
    // Negative zero also compares equal to 0, so its sign has to come from signbit. Zero is
    // settled here because the layout below goes by the place of the first significant digit.
    if (value == 0) {
        out += std::signbit(value) ? "-0.0" : "0.0";
        return;
    }
    char scientific[32];
    // to_chars writes no terminator, and atoi below needs one; the buffer is offered one byte
    // short to keep room for it. The value must be finite, since only then does the text have the
    // exponent that is read below.
    char* const end = std::to_chars(scientific, scientific + sizeof scientific - 1, value, std::chars_format::scientific).ptr;
    *end = '\0';
    const char* p = scientific;
    if (*p == '-') out += *p++;
    char digits[20];
    int k = 0;
    // Gathers the digits without their point and stops at the "e". The shortest form of a double
    // has at most 17 digits, so 20 places suffice.
    for (; p != end && *p != 'e'; ++p) {
        if (*p != '.') digits[k++] = *p;
    }
    // 5523.88 arrives as 5.52388e+03: the digits are 552388 and point is 3 + 1 = 4.
    const int point = std::atoi(p + 1) + 1;  // the digits before the point
    const std::string_view all(digits, static_cast<std::size_t>(k));
    if (k <= point && point <= 15) {
        // A whole number: 4500 has the digits 45 and point 4, so two zeros are filled in and ".0"
        // follows, giving 4500.0.
        out.append(all).append(static_cast<std::size_t>(point - k), '0').append(".0");
    } else if (0 < point && point <= 15) {
        // The point falls among the digits: 552388 with point 4 is split into 5523 and 88.
        out.append(all.substr(0, static_cast<std::size_t>(point))).append(".").append(all.substr(static_cast<std::size_t>(point)));
    } else if (-4 < point && point <= 0) {
        // 0.0001 is 1e-04, so point is -3 and three zeros go before the digit. The next smaller
        // power of ten, 1e-05, has point -4 and takes the exponent form.
        out.append("0.").append(static_cast<std::size_t>(-point), '0').append(all);
    } else {
        out += digits[0];
        if (k > 1) out.append(".").append(all.substr(1));
        char exponent[16];
        // The exponent is point - 1 again. The width of 3 includes the sign, so at least two
        // digits are written: e-07, e+15.
        std::snprintf(exponent, sizeof exponent, "e%+03d", point - 1);
        out += exponent;
    }
}

void appendPrintfDigits(std::string& out, double value) {
    char text[32];
    // snprintf fills text while the arguments are evaluated, before append copies from it. The
    // longest result, with sign, point, 17 digits and a three-digit exponent, has 24 characters.
    out.append(text, static_cast<std::size_t>(std::snprintf(text, sizeof text, "%.17g", value)));
}

// The unit picks the layout at compile time: the x87 run writes shortest digits, the SSE run
// printf's 17. A quantity the run did not reach is null.
template <class U>
void appendNumber(std::string& out, const std::optional<double>& value) {
    if (!value) {
        out += "null";
    } else if constexpr (std::is_same_v<U, plain::X87>) {
        appendShortest(out, *value);
    } else {
        appendPrintfDigits(out, *value);
    }
}

// The 21 digits go out as a JSON string, because a reader that takes numbers as doubles would lose
// the last ones. The format comes from U since it must match Real: "%.21Lg" for long double,
// "%.21g" for double.
template <class U>
void appendDecimal(std::string& out, const std::optional<typename U::Real>& value) {
    if (!value) {
        out += "null";
        return;
    }
    char text[40];
    out += '"';
    out.append(text, static_cast<std::size_t>(std::snprintf(text, sizeof text, U::kDecimalFormat, *value)));
    out += '"';
}

template <class T>
void appendInteger(std::string& out, const std::optional<T>& value) {
    out += value ? std::to_string(*value) : "null";
}

// The quotes are part of the name, so that appendJson can put either this or a bare null in the
// same place. sideName has none, because the CSV row uses it too.
const char* pathName(Path path) {
    switch (path) {
        case Path::ImpossibleCar: return "\"impossibleCar\"";
        case Path::HalfWidthBeyondRadius: return "\"halfWidthBeyondRadius\"";
        case Path::Normal: break;
    }
    return "\"normal\"";
}

const char* sideName(bool ahead) { return ahead ? "vor" : "hinter"; }

template <class U>
void appendJson(std::string& out, const Run<U>& run, const char* badRecord = nullptr) {
    out += "{\"lines\":[";
    for (std::size_t i = 0; i < run.lineCount; ++i) {
        if (i > 0) out += ',';
        appendJsonString(out, run.lines[i]);
    }
    out += "],\"error\":";
    if (badRecord != nullptr || run.failure) {
        out += "{\"kind\":";
        appendJsonString(out, badRecord != nullptr ? "BadRecord" : kindName(*run.failure));
        out += ",\"message\":";
        appendJsonString(out, badRecord != nullptr ? std::string(badRecord) : failureMessage(run));
        out += '}';
    } else {
        out += "null";
    }
    out += ",\"minimumSpace\":";
    appendInteger(out, run.minimumSpace);
    out += ",\"startOffset\":";
    appendInteger(out, run.startOffset);
    out += ",\"startSide\":";
    out += run.ahead ? std::string("\"") + sideName(*run.ahead) + "\"" : "null";
    out += ",\"turningDegrees\":";
    appendInteger(out, run.turningDegrees);
    out += ",\"working\":{\"rm\":";
    appendNumber<U>(out, run.rm);
    out += ",\"Lmin\":";
    appendNumber<U>(out, run.Lmin);
    out += ",\"X\":";
    appendDecimal<U>(out, run.X);
    out += ",\"XNarrowed\":";
    appendDecimal<U>(out, run.XNarrowed);
    out += ",\"alpha\":";
    appendNumber<U>(out, run.alpha);
    out += ",\"path\":";
    out += run.path ? pathName(*run.path) : "null";
    out += ",\"F\":";
    appendDecimal<U>(out, run.F);
    out += ",\"alphaDegrees\":";
    appendDecimal<U>(out, run.alphaDegrees);
    out += "}}\n";
}

// The fields of a record between separators, the first five kept; how many there are.
std::size_t split(std::string_view record, char separator, Texts& texts) {
    // Counting goes on past the fifth field so that the error message can give the true number. An
    // empty record has one empty field, and a separator at the end adds another. The kept views
    // point into record.
    std::size_t fields = 0;
    for (std::size_t start = 0;; ++fields) {
        const std::size_t end = record.find(separator, start);
        if (fields < texts.size()) texts[fields] = record.substr(start, end == std::string_view::npos ? end : end - start);
        if (end == std::string_view::npos) return fields + 1;
        start = end + 1;
    }
}

// Whether the record names the columns, in ASCII letters of any case.
bool isHeader(const Texts& texts, std::size_t fields) {
    // Each column may use its short or its long name, independently of the others, but the order
    // is fixed.
    static constexpr std::string_view kNames[5][2] = {
        {"l", "länge"}, {"b", "breite"}, {"la", "achsenabstand"}, {"r", "radius"}, {"d", "sicherheitsabstand"}};
    if (fields != 5) return false;
    for (std::size_t i = 0; i < 5; ++i) {
        std::string name(texts[i]);
        // Only A to Z are lowered; the bytes of an umlaut stay as they are. "Länge" therefore
        // matches, while "LÄNGE" does not.
        for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (name != kNames[i][0] && name != kNames[i][1]) return false;
    }
    return true;
}

// A CSV record's fields, unquoted where they were quoted, into storage.
std::size_t splitCsv(std::string_view record, std::array<std::string, 5>& storage, Texts& texts) {
    // The texts become views into storage, so they hold only until the next call overwrites it.
    // For example, the record "a;""b";1 gives the two fields a;"b and 1.
    std::size_t fields = 0;
    std::string field;
    for (std::size_t i = 0;; ++fields) {
        field.clear();
        if (i < record.size() && record[i] == '"') {
            // Up to the quote that is not doubled.
            for (++i; i < record.size(); ++i) {
                if (record[i] != '"') {
                    // A ";" between the quotes is data and ends no field.
                    field += record[i];
                } else if (i + 1 < record.size() && record[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    // Steps past the closing quote, so that i stands on the ";" or at the record's
                    // end, just as after an unquoted field.
                    ++i;
                    break;
                }
            }
        } else {
            // Without a further ";" find returns npos, which min turns into the record's end.
            const std::size_t end = std::min(record.find(';', i), record.size());
            field.assign(record.substr(i, end - i));
            i = end;
        }
        if (fields < storage.size()) {
            storage[fields] = field;
            texts[fields] = storage[fields];
        }
        // This is tested before the ";" is skipped, so a record that ends in ";" goes round once
        // more and counts an empty last field.
        if (i >= record.size()) return fields + 1;
        ++i;  // the ";"
    }
}

// A ";", a quote or a line break would otherwise be taken for the file's own structure. An empty
// text needs no quotes.
bool needsQuotes(std::string_view text) {
    return text.starts_with(' ') || text.ends_with(' ') || text.find_first_of(";\"\r\n") != std::string_view::npos;
}

void appendCsvField(std::string& out, std::string_view text) {
    if (!needsQuotes(text)) {
        out += text;
        return;
    }
    // Inner quotes are doubled, which splitCsv undoes: a"b is written as "a""b".
    out += '"';
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

// Writes the ten columns of the heading that runBatch prints: the five texts, four figures and the
// message. A missing figure leaves its field empty but keeps its ";", so the columns stay aligned.
template <class U>
void appendCsvRow(std::string& out, const Texts& texts, const Run<U>& run, std::string_view message) {
    for (const std::string_view text : texts) {
        appendCsvField(out, text);
        out += ';';
    }
    if (run.minimumSpace) out += std::to_string(*run.minimumSpace);
    out += ';';
    if (run.startOffset) out += std::to_string(*run.startOffset);
    out += ';';
    if (run.ahead) out += sideName(*run.ahead);
    out += ';';
    if (run.turningDegrees) out += std::to_string(*run.turningDegrees);
    out += ';';
    appendCsvField(out, message);
    out += "\r\n";
}

template <class U>
int runBatch(bool csv, std::string_view separator) {
    Run<U> run;
    std::string out;
    std::array<std::string, 5> storage;
    // Null and 0 let getline allocate the buffer and enlarge it as needed. It is reused for each
    // line, so views into a record are valid only until the next read.
    char* line = nullptr;
    std::size_t room = 0;
    // Counts the header and bad records too, so the "Zeile" in a message is the line's number in
    // the input.
    std::size_t lineNumber = 0;
    if (csv) std::fputs("L;B;la;R;d;Parklücke mm;Startabstand mm;Seite;Drehung Grad;Meldung\r\n", stdout);
    for (ssize_t read; (read = getline(&line, &room, stdin)) != -1;) {
        ++lineNumber;
        std::string_view record(line, static_cast<std::size_t>(read));
        // The line feed must go first, since only then is the CR of a CR LF end the last
        // character. The last line of the input may have neither.
        if (record.ends_with('\n')) record.remove_suffix(1);
        if (record.ends_with('\r')) record.remove_suffix(1);
        // A UTF-8 byte order mark would otherwise stick to the first field, and neither a header's
        // "L" nor a number would be recognised.
        if (lineNumber == 1 && record.starts_with("\xEF\xBB\xBF")) record.remove_prefix(3);
        out.clear();
        Texts texts;
        std::string problem;
        std::size_t fields = 0;
        if (record.size() > kRecordLimit) {
            problem = kTooLong;
        } else if (!answer::isValidUtf8(record)) {
            problem = kNotUtf8;
        } else if (fields = csv ? splitCsv(record, storage, texts) : split(record, '\t', texts); fields != 5) {
            // The count is checked before the header is looked for, so a first line with, say,
            // four column names is answered as a bad record.
            problem = fieldCountMessage(fields);
        } else if (lineNumber == 1 && isHeader(texts, fields)) {
            // A header gets no answer. It is recognised on the first line only, with TAB-separated
            // records as well as CSV.
            continue;
        }
        if (!problem.empty()) {
            // run is shared by all the records and may still hold the previous car's figures,
            // which must not appear beside this error.
            run.clear();
            if (csv) {
                appendCsvRow(out, Texts{}, run, "Zeile " + std::to_string(lineNumber) + ": " + problem);
            } else {
                appendJson(out, run, problem.c_str());
            }
        } else {
            plain::answer(texts, separator, run);
            if (!csv) {
                appendJson(out, run);
            } else if (run.failure) {
                appendCsvRow(out, texts, run, failureMessage(run));
            } else {
                // A run without a failure must have its path set, as it is dereferenced here. Off
                // the normal path the first line of the guide serves as the message.
                appendCsvRow(out, texts, run, *run.path == Path::Normal ? std::string_view() : run.lines[0]);
            }
        }
        std::fwrite(out.data(), 1, out.size(), stdout);
    }
    // getline allocates with malloc, so the buffer is released with free.
    std::free(line);
    // getline returns -1 at the end of the input and on a read error alike; ferror tells them
    // apart for the exit code.
    return std::fflush(stdout) == 0 && !std::ferror(stdin) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    bool inDouble = false, csv = false;
    // This is the decimal separator handed to plain::answer, not the one between fields, which is
    // a TAB, or ";" with --csv.
    std::string_view separator = ",";
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--double") {
            inDouble = true;
        } else if (argument == "--csv") {
            csv = true;
        } else if (argument == "--separator" && i + 1 < argc) {
            // Takes the next argument as the value. A --separator that comes last has none and
            // falls through to the usage message and exit code 2.
            separator = argv[++i];
        } else {
            std::fputs("usage: plain_batch [--double] [--csv] [--separator S] <records >answers\n", stderr);
            return 2;
        }
    }
    // The unit is chosen once here and the whole batch loop is instantiated for each, so no
    // operation has to test which one is in use.
    return inDouble ? runBatch<plain::Sse>(csv, separator) : runBatch<plain::X87>(csv, separator);
}
