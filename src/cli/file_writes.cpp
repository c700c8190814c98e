#include "file_writes.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace cli {

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        if (written == 0) {
            errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string failureReason(int error) {
    switch (error) {
        case ENOENT: return "Das Verzeichnis gibt es nicht.";
        case ENOTDIR: return "Ein Teil des Pfads ist kein Verzeichnis.";
        case EACCES:
        case EPERM: return "Keine Berechtigung.";
        case EROFS: return "Das Dateisystem ist schreibgeschützt.";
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
        case EPIPE:
        case ECONNRESET: return "Der Leser hat die Verbindung geschlossen.";
        case EIO: return "Ein- oder Ausgabefehler des Geräts.";
        case ENOMEM: return "Der Arbeitsspeicher reicht nicht aus.";
        default: return "Systemfehler " + std::to_string(error) + ".";
    }
}

FileSizeSignalIgnored::FileSizeSignalIgnored() {
    struct sigaction ignored {};
    ignored.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignored, &saved_);
}

FileSizeSignalIgnored::~FileSizeSignalIgnored() { ::sigaction(SIGXFSZ, &saved_, nullptr); }

}  // namespace cli
