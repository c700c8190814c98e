/*
 * Maps an errno value to a German sentence, sharing one sentence between codes that mean the same
 * to the reader.
 */
#include "wording/file_failures.h"

#include <cerrno>

namespace wording {

std::string fileFailure(int error) {
    switch (error) {
        case ENOENT: return "Das Verzeichnis gibt es nicht.";
        case ENOTDIR: return "Ein Teil des Pfads ist kein Verzeichnis.";
        case EACCES:
        case EPERM: return "Keine Berechtigung.";
        case EROFS: return "Das Dateisystem ist schreibgeschützt.";
        // A full device and an exhausted quota look alike to the user: nothing more can be
        // written.
        case ENOSPC:
        case EDQUOT: return "Kein Platz mehr auf dem Datenträger.";
        case EISDIR: return "Das Ziel ist ein Verzeichnis.";
        case EFBIG: return "Die Datei würde zu groß.";
        case ENAMETOOLONG: return "Der Name ist zu lang.";
        case ELOOP: return "Zu viele symbolische Verknüpfungen.";
        case EBUSY: return "Das Ziel ist belegt.";
        case ETXTBSY: return "Die Datei ist ein laufendes Programm.";
        case ENXIO:
        case ENODEV: return "Das Gerät gibt es nicht.";
        case ECONNREFUSED: return "Am Socket wartet kein Programm.";
        // Writing to a pipe without a reader and a connection reset by its peer both mean that the
        // receiving end is gone.
        case EPIPE:
        case ECONNRESET: return "Der Leser hat die Verbindung geschlossen.";
        case EIO: return "Ein- oder Ausgabefehler des Geräts.";
        case ENOMEM: return "Der Arbeitsspeicher reicht nicht aus.";
        // Codes without a sentence keep their number so that they can be looked up; 0 would give
        // "Systemfehler 0.".
        default: return "Systemfehler " + std::to_string(error) + ".";
    }
}

}  // namespace wording
