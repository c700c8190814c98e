// parkcalc: the parking guide of the window program for scripts and checks.

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "locale_separator.h"
#include "runs.h"
#include "utf8.h"

namespace {

const char* const kUsageText =
    "Aufruf: parkcalc [--separator Z] [--] L B la R d\n"
    "        parkcalc --batch [--separator Z]\n"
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
    "  --separator Z    das Dezimaltrennzeichen; ohne die Option das der Spracheinstellung\n"
    "  --help           diese Hilfe\n"
    "  --version        die Version\n"
    "\n"
    "Exit-Status: 0 fertig, 1 Fehler bei der Berechnung (Meldung auf stderr), 2 falscher Aufruf.\n";

int usageError(const std::string& reason) {
    std::cerr << "parkcalc: " << reason << "\n" << kUsageText;
    return cli::kBadUsage;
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

int run(int argc, char** argv) {
    CLI::App app{"parkcalc"};
    app.set_help_flag();
    app.allow_extras();
    bool help = false, version = false, batch = false;
    std::string separator;
    app.add_flag("-h,--help", help);
    app.add_flag("--version", version);
    app.add_flag("--batch", batch);
    CLI::Option* separatorOption = app.add_option("--separator", separator);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return usageError(e.what());
    }
    if (help) {
        std::cout << kUsageText << "\n" << kHelp;
        return cli::kSuccess;
    }
    if (version) {
        std::cout << "parkcalc " PARKANLEITUNG_VERSION "\n";
        return cli::kSuccess;
    }
    std::vector<std::string> texts;
    std::string reason;
    if (!collectTexts(app.remaining(), texts, reason)) {
        return usageError(reason);
    }
    if (separatorOption->count() == 0) {
        separator = cli::localeDecimalSeparator();
    } else if (separator.empty() || cli::firstCharacterLength(separator) != separator.size()) {
        return usageError("--separator braucht genau ein Zeichen (UTF-8)");
    }
    if (batch) {
        if (!texts.empty()) {
            return usageError("--batch liest die Texte von der Standardeingabe, nicht aus den Argumenten");
        }
        // runBatch flushes when input runs dry; a flush before every read would cost a
        // write per record.
        std::cin.tie(nullptr);
        return cli::runBatch(std::cin, separator, std::cout, std::cerr);
    }
    if (texts.size() != 5) {
        return usageError("fünf Texte erwartet, nicht " + std::to_string(texts.size()));
    }
    return cli::runArguments({texts[0], texts[1], texts[2], texts[3], texts[4]}, separator, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "parkcalc: " << e.what() << "\n";
        return cli::kFailure;
    }
}
