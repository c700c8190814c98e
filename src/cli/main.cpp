// parkcalc: the parking guide of the window program for scripts and checks.

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <csignal>
#include <exception>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>

#include "answer/utf8.h"
#include "argument_run.h"
#include "batch/csv_batch.h"
#include "batch/tsv_batch.h"
#include "messages.h"
#include "regional/decimal_separator.h"

namespace {

const char* const kUsageText =
    "Aufruf: parkcalc [--separator Z] [--json] [--gap MM] [--language SPRACHE] [--svg DATEI [--mirror]]\n"
    "                 [--] L B la R d\n"
    "        parkcalc --batch [--csv] [--separator Z] [--jobs N]\n"
    "        parkcalc --help | --version\n";

const char* const kHelp =
    "Schreibt die Parkanleitung für ein Auto, wie sie der Knopf \"Parkanleitung\" ausgibt.\n"
    "\n"
    "L, B, la, R, d: Länge, Breite, Achsenabstand, Radius und Sicherheitsabstand in mm,\n"
    "als Texte wie in den Eingabefeldern. Texte, die wie eine Option aussehen, stehen\n"
    "nach \"--\".\n"
    "\n"
    "  --batch          liest je Zeile der Standardeingabe ein Auto, die fünf Texte durch\n"
    "                   Tabulatoren getrennt, und schreibt je Zeile ein JSON-Objekt\n"
    "                   {\"lines\":[...],\"error\":null oder {\"kind\":...,\"message\":...}}\n"
    "  --csv            mit --batch: liest und schreibt CSV mit \";\" als Feldtrenner, wie\n"
    "                   Tabellenkalkulationen es speichern; je Datensatz eine Zeile mit den\n"
    "                   fünf Texten, den Zahlen der Anleitung und der Meldung\n"
    "  --jobs N         mit --batch: rechnet mit N Threads (ohne die Option 1, höchstens\n"
    "                   256); die Ausgabe bleibt dieselbe, in der Reihenfolge der Eingabe\n"
    "  --json           schreibt für ein Auto das JSON-Objekt von --batch, mit den Zahlen\n"
    "                   und dem Rechenweg, statt der Sätze\n"
    "  --gap MM         die Länge einer gemessenen Lücke: nach der Anleitung eine Leerzeile\n"
    "                   und Hinweise, ob und wie das Auto hineinpasst und worauf zu achten\n"
    "                   ist; mit --json deren Zahlen (im Stapel: eine sechste Spalte)\n"
    "  --language SPRACHE\n"
    "                   de (ohne die Option) oder en: die Sätze, die Hinweise, die Meldung\n"
    "                   einer Berechnung und die Zeichnung auf Englisch\n"
    "  --svg DATEI      schreibt auch eine maßstäbliche Zeichnung des Einparkens (SVG) in\n"
    "                   DATEI, die sie in einem Schritt ersetzt, sonst an Ort und Stelle\n"
    "                   überschreibt; \"-\": auf die Standardausgabe, dann ohne die Sätze\n"
    "  --mirror         mit --svg: zeichnet das Einparken links, für Linksverkehr\n"
    "  --separator Z    das Dezimaltrennzeichen; ohne die Option das der Spracheinstellung\n"
    "                   (keine Ziffer, weder e, E, +, - noch Leerzeichen oder Tabulator)\n"
    "  --help           diese Hilfe\n"
    "  --version        die Version\n"
    "\n"
    "Exit-Status: 0 fertig, 1 Fehler bei der Berechnung oder keine Zeichnung (Meldung auf stderr),\n"
    "2 falscher Aufruf.\n";

const char* const kVersion =
    "parkcalc " PARKANLEITUNG_VERSION "\n"
    "Copyright (C) 2026 Die Entwickler von Parkanleitung\n"
    "Lizenz MIT: <https://opensource.org/licenses/MIT>\n"
    "Dies ist freie Software: Sie können sie verändern und weitergeben.\n"
    "Es gibt KEINE GARANTIE, soweit gesetzlich zulässig.\n";

// The usage text goes to standard output with --help only: after a wrong call a
// pointer to it keeps every line of standard error a message of parkcalc's own.
int usageError(const cli::Messages& messages, const std::string& reason) {
    messages.report(reason);
    messages.report("„parkcalc --help“ liefert weitere Informationen.");
    return cli::kBadUsage;
}

// CLI11's own messages are English; the error's type and the option its message
// names are enough to give ours.
std::string parseFailure(const CLI::App& app, const CLI::ParseError& error) {
    const std::string_view said = error.what();
    std::string option;
    for (const CLI::Option* candidate : app.get_options()) {
        if (said.find(candidate->get_name()) != std::string_view::npos) {
            option = candidate->get_name();
        }
    }
    if (option.empty()) {
        return "falscher Aufruf";
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
        return option + " braucht genau einen Wert";
    }
    if (dynamic_cast<const CLI::ConversionError*>(&error) != nullptr ||
        dynamic_cast<const CLI::ValidationError*>(&error) != nullptr) {
        return "ungültiger Wert für " + option;
    }
    return "falscher Aufruf von " + option;
}

constexpr unsigned kMaxJobs = 256;

// The number of threads --jobs names: a whole number of at least 1 in decimal digits,
// nothing for anything else. A larger number than kMaxJobs gives kMaxJobs, so that
// "--jobs $(nproc)" works on any machine: more threads would only cost memory. More
// threads than cores are the caller's choice, as with make -j.
std::optional<unsigned> jobsCount(const std::string& text) {
    unsigned jobs = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, jobs);
    if (stop != end || (error != std::errc() && error != std::errc::result_out_of_range) ||
        (error == std::errc() && jobs == 0)) {
        return std::nullopt;
    }
    return error == std::errc() ? std::min(jobs, kMaxJobs) : kMaxJobs;
}

// Characters that belong to number texts, or would run into the spaces around one,
// would make a text read differently with them as its separator ("4505" with "5").
bool separatorIsAmbiguous(std::string_view separator) {
    return separator.size() == 1 && std::string_view("0123456789eE+- \t").find(separator) != std::string_view::npos;
}

// Takes --gap and --language into output, after the other options: the reason for a
// wrong call, empty when they are right. The gap is read as the five texts are.
std::string sentencesOptions(bool gapGiven, const std::string& gapText, bool languageGiven,
                             const std::string& language, const std::string& separator, bool batch,
                             cli::ArgumentOutput& output) {
    if (gapGiven) {
        if (batch) return "--gap gilt nur für ein Auto; im Stapel steht die Lücke in der sechsten Spalte";
        if (output.svg == "-") return "--gap gilt nicht mit --svg -, das nur die Zeichnung schreibt";
        const answer::Gap gap = answer::readGap(gapText, separator);
        if (gap.failure) return "ungültiger Wert für --gap: " + gap.failure->message;
        output.gap = gap.length;
    }
    if (languageGiven) {
        if (language != "de" && language != "en") return "--language braucht de oder en";
        if (batch || (output.json && !output.svg)) {
            return "--language gilt für die Sätze und die Zeichnung, nicht für JSON oder --batch";
        }
        output.language = language == "en" ? wording::Language::English : wording::Language::German;
    }
    return {};
}

// Texts come in as CLI11's left-over arguments, in order, so that ones starting with
// "-" (such as "-0" or "-,5") need no quoting. Before a "--", anything starting with
// "--" is an unknown option.
bool collectTexts(const std::vector<std::string>& leftOver, std::vector<std::string>& texts, std::string& reason) {
    bool afterDashes = false;
    for (const std::string& argument : leftOver) {
        if (!afterDashes && argument == "--") {
            afterDashes = true;
        } else if (!afterDashes && argument.starts_with("--")) {
            reason = "unbekannte Option " + argument;
            return false;
        } else {
            texts.push_back(argument);
        }
    }
    return true;
}

int run(int argc, char** argv, const cli::Messages& messages) {
    CLI::App app{"parkcalc"};
    app.set_help_flag();
    app.allow_extras();
    bool help = false, version = false, batch = false, csv = false;
    cli::ArgumentOutput output;
    std::string separator, svg, jobsText, gapText, language;
    app.add_flag("-h,--help", help);
    app.add_flag("--version", version);
    app.add_flag("--batch", batch);
    app.add_flag("--csv", csv);
    app.add_flag("--json", output.json);
    CLI::Option* svgOption = app.add_option("--svg", svg);
    app.add_flag("--mirror", output.mirror);
    CLI::Option* separatorOption = app.add_option("--separator", separator);
    CLI::Option* jobsOption = app.add_option("--jobs", jobsText);
    CLI::Option* gapOption = app.add_option("--gap", gapText);
    CLI::Option* languageOption = app.add_option("--language", language);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return usageError(messages, parseFailure(app, e));
    }
    // CLI11 takes a flag given twice as once; an option with a value it refuses itself.
    for (const CLI::Option* option : app.get_options()) {
        if (option->count() > 1) {
            return usageError(messages, option->get_name() + " darf nur einmal angegeben werden");
        }
    }
    if (help) {
        std::cout << kUsageText << "\n" << kHelp;
        return cli::flushed(std::cout, messages) ? cli::kSuccess : cli::kFailure;
    }
    if (version) {
        std::cout << kVersion;
        return cli::flushed(std::cout, messages) ? cli::kSuccess : cli::kFailure;
    }
    std::vector<std::string> texts;
    std::string reason;
    if (!collectTexts(app.remaining(), texts, reason)) {
        return usageError(messages, reason);
    }
    if (separatorOption->count() == 0) {
        separator = regional::decimalSeparator();
    } else if (separator.empty() || answer::firstCharacterLength(separator) != separator.size()) {
        return usageError(messages, "--separator braucht genau ein Zeichen (UTF-8)");
    } else if (separatorIsAmbiguous(separator)) {
        return usageError(messages, "--separator darf weder Ziffer noch e, E, +, -, Leerzeichen oder Tabulator sein");
    }
    if (svgOption->count() != 0) {
        if (batch) {
            return usageError(messages, "--svg zeichnet ein Auto, nicht --batch");
        }
        if (svg.empty()) {
            return usageError(messages, "--svg braucht einen Dateinamen oder \"-\"");
        }
        if (svg == "-" && output.json) {
            return usageError(messages, "--svg - und --json schreiben beide auf die Standardausgabe");
        }
        output.svg = svg;
    }
    if (output.mirror && !output.svg) {
        return usageError(messages, "--mirror gilt nur mit --svg");
    }
    if (output.json && batch) {
        return usageError(messages, "--json gilt nur für ein Auto, nicht mit --batch");
    }
    if (csv && !batch) {
        return usageError(messages, "--csv gilt nur mit --batch");
    }
    if (jobsOption->count() != 0 && !batch) {
        return usageError(messages, "--jobs gilt nur mit --batch");
    }
    const std::optional<unsigned> jobs = jobsOption->count() == 0 ? 1U : jobsCount(jobsText);
    if (!jobs) {
        return usageError(messages, "--jobs braucht eine ganze Zahl ab 1");
    }
    reason = sentencesOptions(gapOption->count() != 0, gapText, languageOption->count() != 0, language, separator,
                              batch, output);
    if (!reason.empty()) {
        return usageError(messages, reason);
    }
    if (batch) {
        if (!texts.empty()) {
            return usageError(messages, "--batch liest die Texte von der Standardeingabe, nicht aus den Argumenten");
        }
        // The batch writes to standard output itself, whenever input runs dry.
        std::cin.tie(nullptr);
        const batch::Report report = [&](std::string_view text) { messages.report(text); };
        const bool answered = csv ? batch::runCsvBatch(std::cin, separator, STDOUT_FILENO, report, *jobs)
                                  : batch::runBatch(std::cin, separator, STDOUT_FILENO, report, *jobs);
        return answered ? cli::kSuccess : cli::kFailure;
    }
    if (texts.size() != 5) {
        return usageError(messages, "fünf Texte erwartet, nicht " + std::to_string(texts.size()));
    }
    return cli::runArguments({texts[0], texts[1], texts[2], texts[3], texts[4]}, separator, output, std::cout,
                             messages);
}

}  // namespace

int main(int argc, char** argv) {
    // A write beyond the file size limit (ulimit -f), of a drawing's file or of standard
    // output, fails with EFBIG, which is reported and leaves a batch's output on a whole
    // record, instead of ending the program anywhere.
    std::signal(SIGXFSZ, SIG_IGN);
    std::ios::sync_with_stdio(false);
    const cli::Messages messages(std::cerr, isatty(STDERR_FILENO) == 1);
    try {
        return run(argc, argv, messages);
    } catch (const std::bad_alloc&) {
        messages.report("Der Arbeitsspeicher reicht nicht aus.");
    } catch (const std::exception&) {
        // What the library says is English and means nothing to a user.
        messages.report("Unerwarteter interner Fehler.");
    }
    return cli::kFailure;
}
