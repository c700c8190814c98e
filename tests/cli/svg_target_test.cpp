// Where --svg writes: a file is replaced whole, keeping its mode, its names and the
// links that lead to it; a device, FIFO, socket or standard output gets the drawing as
// a stream; what cannot take it gets a German reason.

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "expected_texts.h"
#include "run_program.h"

namespace {

using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

const Strings kTypicalCar{"4500", "1800", "2700", "5500", "500"};
const std::string kTypicalLines = expected::text(expected::kTypicalCar);

Strings svgTo(const std::string& path) {
    Strings arguments{"--svg", path};
    arguments.insert(arguments.end(), kTypicalCar.begin(), kTypicalCar.end());
    return arguments;
}

Finished parkcalc(const Strings& arguments, const Strings& environment = {}) {
    Strings all{"LC_ALL=C.UTF-8"};
    all.insert(all.end(), environment.begin(), environment.end());
    return runProgram(PARKCALC_PATH, arguments, {"", "", ""}, all);
}

const std::string& drawing() {
    static const std::string svg = parkcalc(svgTo("-")).out;
    return svg;
}

void write(const std::string& path, const std::string& text, mode_t mode = 0644) {
    std::ofstream(path, std::ios::binary) << text;
    chmod(path.c_str(), mode);
}

std::string failed(const std::string& path, const std::string& reason) {
    return "parkcalc: Die Zeichnung konnte nicht nach „" + path + "“ geschrieben werden: " + reason + "\n";
}

// A folder of the test's own, emptied before and removed after.
class Target : public testing::Test {
protected:
    void SetUp() override {
        folder_ = testing::TempDir() + "parkcalc_target_" + std::to_string(getpid());
        fs::remove_all(folder_);
        fs::create_directory(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string at(const std::string& name) const { return folder_ + "/" + name; }
    Strings names() const {
        Strings all;
        for (const auto& entry : fs::directory_iterator(folder_)) all.push_back(entry.path().filename());
        std::sort(all.begin(), all.end());
        return all;
    }

    std::string folder_;
};

// Files: what the drawing replaces, and what must stay as it was around it.
struct FileCase {
    const char* name;
    std::function<void(const std::string& folder)> prepare;
    std::string target;   // given to --svg, in the folder
    std::string written;  // the file that then holds the drawing
    mode_t mode;          // its permissions
    nlink_t links;        // its names
    Strings symlinks;     // which stay symbolic links
    Strings names;        // the folder's entries afterwards: no temporary file among them
};

class FileTarget : public Target, public testing::WithParamInterface<FileCase> {};

TEST_P(FileTarget, IsReplacedWholeKeepingWhatItWas) {
    const FileCase& c = GetParam();
    const mode_t mask = umask(022);
    c.prepare(folder_);
    const Finished run = parkcalc(svgTo(at(c.target)));
    umask(mask);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, kTypicalLines);
    EXPECT_TRUE(contents(at(c.written)) == drawing()) << c.written << " holds no drawing";
    struct stat file {};
    ASSERT_EQ(stat(at(c.written).c_str(), &file), 0);
    EXPECT_EQ(file.st_mode & 07777, c.mode);
    EXPECT_EQ(file.st_nlink, c.links);
    for (const std::string& link : c.symlinks) {
        EXPECT_TRUE(fs::is_symlink(at(link))) << link << " is no longer a link";
    }
    EXPECT_EQ(names(), c.names);
}

const std::string kLongest(255, 'n');  // NAME_MAX

INSTANTIATE_TEST_SUITE_P(
    Cases, FileTarget,
    testing::Values(
        FileCase{"new_name", [](const std::string&) {}, "a.svg", "a.svg", 0644, 1, {}, {"a.svg"}},
        FileCase{"private_file", [](const std::string& f) { write(f + "/a.svg", "earlier", 0600); }, "a.svg",
                 "a.svg", 0600, 1, {}, {"a.svg"}},
        FileCase{"group_readable_file", [](const std::string& f) { write(f + "/a.svg", "earlier", 0640); },
                 "a.svg", "a.svg", 0640, 1, {}, {"a.svg"}},
        // Every name of the file shows the new drawing.
        FileCase{"hard_links",
                 [](const std::string& f) {
                     write(f + "/a.svg", "earlier", 0600);
                     fs::create_hard_link(f + "/a.svg", f + "/b.svg");
                 },
                 "a.svg", "b.svg", 0600, 2, {}, {"a.svg", "b.svg"}},
        FileCase{"symlink_kept",
                 [](const std::string& f) {
                     write(f + "/a.svg", "earlier", 0600);
                     fs::create_symlink("a.svg", f + "/link.svg");
                 },
                 "link.svg", "a.svg", 0600, 1, {"link.svg"}, {"a.svg", "link.svg"}},
        FileCase{"symlinks_in_a_row_into_a_folder",
                 [](const std::string& f) {
                     fs::create_directory(f + "/sub");
                     write(f + "/sub/a.svg", "earlier", 0640);
                     fs::create_symlink("sub/a.svg", f + "/one");
                     fs::create_symlink(f + "/one", f + "/two");
                 },
                 "two", "sub/a.svg", 0640, 1, {"one", "two"}, {"one", "sub", "two"}},
        FileCase{"dangling_symlink_makes_its_file",
                 [](const std::string& f) { fs::create_symlink("new.svg", f + "/link.svg"); }, "link.svg", "new.svg",
                 0644, 1, {"link.svg"}, {"link.svg", "new.svg"}},
        FileCase{"longest_name", [](const std::string&) {}, kLongest, kLongest, 0644, 1, {}, {kLongest}},
        FileCase{"longest_name_replaced", [](const std::string& f) { write(f + "/" + kLongest, "earlier", 0600); },
                 kLongest, kLongest, 0600, 1, {}, {kLongest}}),
    [](const auto& p) { return std::string(p.param.name); });

// Root replaces another's file keeping its owner, group and set-id bits, which a
// change of owner after the mode would clear.
TEST_F(Target, ReplacedFileKeepsItsOwnerAsRoot) {
    if (geteuid() != 0) GTEST_SKIP() << "only root may give a file away";
    write(at("a.svg"), "earlier", 0644);
    // A user namespace may map no such owner.
    if (chown(at("a.svg").c_str(), 4242, 4343) != 0) GTEST_SKIP() << "no other owner: " << std::strerror(errno);
    ASSERT_EQ(chmod(at("a.svg").c_str(), 06750), 0);
    const Finished run = parkcalc(svgTo(at("a.svg")));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(contents(at("a.svg")) == drawing()) << "a.svg holds no drawing";
    struct stat file {};
    ASSERT_EQ(stat(at("a.svg").c_str(), &file), 0);
    EXPECT_EQ(file.st_uid, 4242U);
    EXPECT_EQ(file.st_gid, 4343U);
    EXPECT_EQ(file.st_mode & 07777, 06750U);
}

// Names that cannot take a drawing: the reason in German, and nothing changed.
struct UnusableCase {
    const char* name;
    std::function<void(const std::string& folder)> prepare;
    std::string target;  // in the folder; "" for the folder itself
    std::string reason;
};

class UnusableTarget : public Target, public testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableTarget, GetsItsReasonAndChangesNothing) {
    const UnusableCase& c = GetParam();
    c.prepare(folder_);
    const Strings before = names();
    const std::string path = c.target.empty() ? folder_ : at(c.target);
    const Finished run = parkcalc(svgTo(path));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, failed(path, c.reason));
    EXPECT_EQ(names(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableTarget,
    testing::Values(
        UnusableCase{"folder", [](const std::string&) {}, "", "Das Ziel ist ein Verzeichnis."},
        UnusableCase{"folder_with_slash", [](const std::string& f) { fs::create_directory(f + "/sub"); }, "sub/",
                     "Das Ziel ist ein Verzeichnis."},
        UnusableCase{"dot", [](const std::string& f) { fs::create_directory(f + "/sub"); }, "sub/.",
                     "Das Ziel ist ein Verzeichnis."},
        UnusableCase{"link_to_a_folder",
                     [](const std::string& f) {
                         fs::create_directory(f + "/sub");
                         fs::create_symlink("sub", f + "/link");
                     },
                     "link", "Das Ziel ist ein Verzeichnis."},
        UnusableCase{"new_folder_with_slash", [](const std::string&) {}, "sub/", "Das Verzeichnis gibt es nicht."},
        UnusableCase{"file_as_folder", [](const std::string& f) { write(f + "/a", "earlier"); }, "a/b.svg",
                     "Ein Teil des Pfads ist kein Verzeichnis."},
        UnusableCase{"name_too_long", [](const std::string&) {}, std::string(256, 'n'), "Der Name ist zu lang."},
        UnusableCase{"links_in_a_circle",
                     [](const std::string& f) {
                         fs::create_symlink("b", f + "/a");
                         fs::create_symlink("a", f + "/b");
                     },
                     "a", "Zu viele symbolische Verknüpfungen."}),
    [](const auto& p) { return std::string(p.param.name); });

// A FIFO with a reader waiting gets the drawing, and stays a FIFO.
TEST_F(Target, FifoIsWrittenAsAStream) {
    const std::string fifo = at("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const Finished run = parkcalc(svgTo(fifo));
    std::string received;
    char block[4096];
    for (ssize_t got; (got = read(reader, block, sizeof block)) > 0;) received.append(block, static_cast<std::size_t>(got));
    close(reader);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(received == drawing()) << received.size() << " bytes";
    EXPECT_TRUE(fs::is_fifo(fifo));
}

// A socket with a program listening gets the drawing, also under a name longer than
// a socket address holds.
TEST_F(Target, SocketIsWrittenAsAStream) {
    for (const std::string& name : {std::string("socket"), std::string(200, 's')}) {
        const std::string path = at(name);
        // Not blocking: a parkcalc that did not connect leaves nothing to accept.
        const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Bound from inside the folder: the whole path may not fit the address.
        const std::string cwd = fs::current_path();
        fs::current_path(folder_);
        std::strncpy(address.sun_path, name.c_str(), sizeof address.sun_path - 1);
        ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
        fs::current_path(cwd);
        if (name.size() >= sizeof address.sun_path) fs::rename(at(name.substr(0, sizeof address.sun_path - 1)), path);
        ASSERT_EQ(listen(listener, 1), 0);
        const Finished run = parkcalc(svgTo(path));
        const int connection = accept(listener, nullptr, nullptr);
        std::string received;
        char block[4096];
        for (ssize_t got; connection >= 0 && (got = read(connection, block, sizeof block)) > 0;) {
            received.append(block, static_cast<std::size_t>(got));
        }
        close(connection);
        close(listener);
        EXPECT_EQ(run.status, 0) << name.size() << " bytes of name";
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(received == drawing()) << received.size() << " bytes";
        EXPECT_TRUE(fs::is_socket(path));
        fs::remove(path);
    }
}

// /dev/stdout and /dev/fd/1 are links into /proc: the drawing follows the lines on
// standard output, and the links stay. Links of the test's own, so that a fault
// could never replace the system's.
TEST_F(Target, StandardOutputThroughItsLinks) {
    fs::create_symlink("/proc/self/fd/1", at("stdout"));
    fs::create_symlink("/proc/self/fd", at("fd"));
    for (const std::string& path : {at("stdout"), at("fd/1"), std::string("/proc/self/fd/1")}) {
        const Finished run = parkcalc(svgTo(path));
        EXPECT_EQ(run.status, 0) << path;
        EXPECT_EQ(run.err, "") << path;
        EXPECT_TRUE(run.out == kTypicalLines + drawing()) << path << ": " << run.out.size() << " bytes";
    }
    EXPECT_TRUE(fs::is_symlink(at("stdout")));
    EXPECT_TRUE(fs::is_symlink(at("fd")));
}

// A write cut short, here by a file size limit, leaves a file with several names as
// it was: room for the drawing is taken before its first byte is written.
TEST_F(Target, HardLinkedFileCutShortStaysAsItWas) {
    write(at("a.svg"), "earlier drawing", 0600);
    fs::create_hard_link(at("a.svg"), at("b.svg"));
    // The guide fits, the drawing does not.
    const Finished run = underFileSizeLimit(4000, [&] { return parkcalc(svgTo(at("a.svg"))); });
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, failed(at("a.svg"), "Die Datei würde zu groß."));
    EXPECT_EQ(contents(at("b.svg")), "earlier drawing");
    EXPECT_EQ(names(), (Strings{"a.svg", "b.svg"}));
}

// A signal that ends parkcalc while the drawing is on its way removes the temporary
// file; the earlier file stays. The signal comes at the worst moment, from inside
// the write's fsync (see raise_in_fsync.cpp).
class EndedBySignal : public Target, public testing::WithParamInterface<int> {};

TEST_P(EndedBySignal, LeavesNoTemporaryFile) {
    write(at("a.svg"), "earlier drawing", 0600);
    const Finished run = parkcalc(svgTo(at("a.svg")), {"LD_PRELOAD=" RAISE_IN_FSYNC_PATH,
                                                        "PARKCALC_TEST_SIGNAL=" + std::to_string(GetParam()),
                                                        "ASAN_OPTIONS=verify_asan_link_order=0"});
    EXPECT_EQ(run.status, 128 + GetParam());
    EXPECT_EQ(contents(at("a.svg")), "earlier drawing");
    EXPECT_EQ(names(), Strings{"a.svg"});
}

// A signal the program was started ignoring, as under nohup, stays ignored: it comes
// and goes, and the drawing takes its place.
TEST_P(EndedBySignal, IgnoredFromTheStartChangesNothing) {
    write(at("a.svg"), "earlier drawing", 0600);
    // The library goes into parkcalc only: the shell may be of another word size.
    Strings shell{"-c",
                  std::string("trap '' ") + sigabbrev_np(GetParam()) +
                      " && export LD_PRELOAD=\"$PRELOAD\" && exec \"$0\" \"$@\"",
                  PARKCALC_PATH};
    const Strings arguments = svgTo(at("a.svg"));
    shell.insert(shell.end(), arguments.begin(), arguments.end());
    const Finished run = runProgram("/bin/sh", shell, {"", "", ""},
                                    {"LC_ALL=C.UTF-8", "PRELOAD=" RAISE_IN_FSYNC_PATH,
                                     "PARKCALC_TEST_SIGNAL=" + std::to_string(GetParam()),
                                     "ASAN_OPTIONS=verify_asan_link_order=0"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(contents(at("a.svg")) == drawing()) << "a.svg holds no drawing";
    EXPECT_EQ(names(), Strings{"a.svg"});
}

INSTANTIATE_TEST_SUITE_P(Signals, EndedBySignal, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& p) { return std::string(sigabbrev_np(p.param)); });

// Devices are written, never replaced: as root, in a mount namespace of the test's
// own with device nodes on a tmpfs, so that a fault could only replace those.
class DeviceTarget : public Target {
protected:
    void SetUp() override {
        Target::SetUp();
        if (geteuid() != 0) GTEST_SKIP() << "device nodes need root";
        if (unshare(CLONE_NEWNS) != 0) GTEST_SKIP() << "no mount namespace: " << std::strerror(errno);
        // Unless nothing mounted here reaches the host's mounts, the test mounts nothing:
        // in a chroot "/" is no mount point and cannot be made private.
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            GTEST_SKIP() << "the mounts cannot be made private: " << std::strerror(errno);
        }
        ASSERT_EQ(mount("parkcalc-test", folder_.c_str(), "tmpfs", 0, "mode=0700"), 0) << std::strerror(errno);
        ASSERT_EQ(mknod(at("null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0) << std::strerror(errno);
        ASSERT_EQ(mknod(at("full").c_str(), S_IFCHR | 0666, makedev(1, 7)), 0) << std::strerror(errno);
        fs::create_symlink("null", at("link"));
    }
    void TearDown() override {
        umount(folder_.c_str());
        Target::TearDown();
    }
    bool isTheDevice(const std::string& name, unsigned minor) const {
        struct stat node {};
        return lstat(at(name).c_str(), &node) == 0 && S_ISCHR(node.st_mode) && node.st_rdev == makedev(1, minor);
    }
};

TEST_F(DeviceTarget, IsWrittenNotReplaced) {
    for (const std::string name : {"null", "link"}) {
        const Finished run = parkcalc(svgTo(at(name)));
        EXPECT_EQ(run.status, 0) << name;
        EXPECT_EQ(run.err, "") << name;
    }
    const Finished full = parkcalc(svgTo(at("full")));
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, failed(at("full"), "Kein Platz mehr auf dem Datenträger."));
    EXPECT_TRUE(isTheDevice("null", 3));
    EXPECT_TRUE(isTheDevice("full", 7));
    EXPECT_TRUE(fs::is_symlink(at("link")));
    EXPECT_EQ(names(), (Strings{"full", "link", "null"}));
}

}  // namespace
