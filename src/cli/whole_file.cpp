#include "whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace cli {

namespace {

std::string reason(int error) {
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
        default: return "Systemfehler " + std::to_string(error) + ".";
    }
}

bool writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        if (written == 0) {
            errno = EIO;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::optional<std::string> writeWholeFile(const std::string& path, std::string_view content) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string temporary = folder + "." + path.substr(folder.size()) + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return reason(errno);
    }
    // mkstemp makes the file private; the drawing gets what the umask gives new files.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    bool done = ::fchmod(fd, 0666 & ~mask) == 0 && writeAll(fd, content) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && done) {
        done = false;
        error = errno;
    }
    if (done && std::rename(temporary.c_str(), path.c_str()) == 0) {
        return std::nullopt;
    }
    if (done) error = errno;
    ::unlink(temporary.c_str());
    return reason(error);
}

}  // namespace cli
