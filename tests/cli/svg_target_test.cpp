// Where --svg writes: a file is replaced whole, keeping its mode, its names and the
// links that lead to it, or written in place where the user may write it but not
// replace it, as the shell's ">" would; a device, FIFO, socket or standard output gets
// the drawing as a stream; what cannot take it gets a German reason, and no signal
// leaves a temporary name behind.

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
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
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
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

// parkcalc with the hooks of write_hooks.cpp, set as settings say, started with
// every signal at its default action. The library goes into parkcalc only, through a
// shell that may be of another word size, after what the shell runs before; front,
// when given, is a command that starts that shell.
Finished hookedParkcalc(const Strings& arguments, const Strings& settings, const std::string& before = "",
                        Strings front = {}) {
    Strings command = std::move(front);
    command.insert(command.end(),
                   {"/bin/sh", "-c", before + "export LD_PRELOAD=\"$PRELOAD\" && exec \"$0\" \"$@\"", PARKCALC_PATH});
    command.insert(command.end(), arguments.begin(), arguments.end());
    Strings environment{"LC_ALL=C.UTF-8", "PRELOAD=" WRITE_HOOKS_PATH, "ASAN_OPTIONS=verify_asan_link_order=0"};
    environment.insert(environment.end(), settings.begin(), settings.end());
    const std::string program = command.front();
    command.erase(command.begin());
    Streams streams;
    streams.signalsAtDefault = true;
    return runProgram(program, command, streams, environment);
}

// The two ways a file is replaced whole: unnamed until it is whole, where the file
// system has such files, as ext4 and tmpfs do; named from the start elsewhere, as the
// hooks make it here.
enum class NewFile { Unnamed, Named };

Strings madeAs(NewFile way) {
    return way == NewFile::Named ? Strings{"PARKCALC_TEST_NO_UNNAMED_FILES=1"} : Strings{};
}
std::string nameOf(NewFile way) { return way == NewFile::Named ? "named" : "unnamed"; }

struct EndingSignal {
    int number;
    const char* name;
};

// Signals that end a program left to their default action, among them a real-time
// one; none that dumps a core, which would land in the test's folder.
std::vector<EndingSignal> endingSignals() {
    return {{SIGHUP, "HUP"},   {SIGINT, "INT"},   {SIGPIPE, "PIPE"},     {SIGALRM, "ALRM"},
            {SIGTERM, "TERM"}, {SIGUSR1, "USR1"}, {SIGUSR2, "USR2"},     {SIGPROF, "PROF"},
            {SIGVTALRM, "VTALRM"}, {SIGPWR, "PWR"}, {SIGRTMIN + 1, "RTMIN1"}};
}

// Where the signal comes: while the new file is written (inside its fsync), or while
// it takes the earlier one's place (inside the rename), where it must wait until the
// drawing has that place.
enum class Moment { Writing, Placing };

// No signal that ends parkcalc while the drawing is on its way leaves a temporary
// name; the earlier file stays, or the drawing has taken its place.
class EndedBySignal : public Target,
                      public testing::WithParamInterface<std::tuple<EndingSignal, NewFile, Moment>> {};

TEST_P(EndedBySignal, LeavesNoTemporaryName) {
    const auto& [signal, way, moment] = GetParam();
    write(at("a.svg"), "earlier drawing", 0600);
    Strings settings = madeAs(way);
    settings.push_back("PARKCALC_TEST_SIGNAL=" + std::to_string(signal.number));
    settings.push_back(std::string("PARKCALC_TEST_SIGNAL_IN=") + (moment == Moment::Writing ? "fsync" : "rename"));
    const Finished run = hookedParkcalc(svgTo(at("a.svg")), settings);
    EXPECT_EQ(run.status, 128 + signal.number);
    if (moment == Moment::Writing) {
        EXPECT_EQ(contents(at("a.svg")), "earlier drawing");
    } else {
        EXPECT_TRUE(contents(at("a.svg")) == drawing()) << "a.svg holds no drawing";
    }
    EXPECT_EQ(names(), Strings{"a.svg"});
}

INSTANTIATE_TEST_SUITE_P(Signals, EndedBySignal,
                         testing::Combine(testing::ValuesIn(endingSignals()),
                                          testing::Values(NewFile::Unnamed, NewFile::Named),
                                          testing::Values(Moment::Writing, Moment::Placing)),
                         [](const auto& p) {
                             return std::string(std::get<0>(p.param).name) + "_" + nameOf(std::get<1>(p.param)) +
                                    (std::get<2>(p.param) == Moment::Writing ? "_writing" : "_placing");
                         });

// A signal the program was started ignoring, as under nohup, stays ignored: it comes
// and goes, and the drawing takes its place.
class IgnoredFromTheStart : public Target, public testing::WithParamInterface<std::tuple<EndingSignal, NewFile>> {};

TEST_P(IgnoredFromTheStart, ChangesNothing) {
    const auto& [signal, way] = GetParam();
    write(at("a.svg"), "earlier drawing", 0600);
    Strings settings = madeAs(way);
    settings.push_back("PARKCALC_TEST_SIGNAL=" + std::to_string(signal.number));
    const Finished run =
        hookedParkcalc(svgTo(at("a.svg")), settings, "trap '' " + std::to_string(signal.number) + " && ");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(contents(at("a.svg")) == drawing()) << "a.svg holds no drawing";
    EXPECT_EQ(names(), Strings{"a.svg"});
}

INSTANTIATE_TEST_SUITE_P(Signals, IgnoredFromTheStart,
                         testing::Combine(testing::ValuesIn(endingSignals()),
                                          testing::Values(NewFile::Unnamed, NewFile::Named)),
                         [](const auto& p) {
                             return std::string(std::get<0>(p.param).name) + "_" + nameOf(std::get<1>(p.param));
                         });

// Beyond a file size limit (ulimit -f) SIGXFSZ does not end parkcalc midway: the
// write fails with its reason, leaves no temporary name, and the earlier file as it
// was, whether the drawing replaces it whole or is written into it in place.
struct LimitCase {
    const char* name;
    std::function<void(const std::string& folder)> prepare;
    Strings names;  // each, when there, holding the earlier drawing
};

class BeyondTheFileSizeLimit : public Target, public testing::WithParamInterface<std::tuple<LimitCase, NewFile>> {};

TEST_P(BeyondTheFileSizeLimit, FailsWithItsReason) {
    const auto& [c, way] = GetParam();
    c.prepare(folder_);
    // The guide fits, the drawing does not.
    const Finished run = hookedParkcalc(svgTo(at("a.svg")), madeAs(way), "", {PRLIMIT_PATH, "--fsize=4000"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, failed(at("a.svg"), "Die Datei würde zu groß."));
    EXPECT_EQ(names(), c.names);
    for (const std::string& name : c.names) EXPECT_EQ(contents(at(name)), "earlier drawing") << name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BeyondTheFileSizeLimit,
    testing::Combine(
        testing::Values(LimitCase{"new_name", [](const std::string&) {}, {}},
                        LimitCase{"replaced", [](const std::string& f) { write(f + "/a.svg", "earlier drawing"); },
                                  {"a.svg"}},
                        LimitCase{"in_place",
                                  [](const std::string& f) {
                                      write(f + "/a.svg", "earlier drawing");
                                      fs::create_hard_link(f + "/a.svg", f + "/b.svg");
                                  },
                                  {"a.svg", "b.svg"}}),
        testing::Values(NewFile::Unnamed, NewFile::Named)),
    [](const auto& p) { return std::string(std::get<0>(p.param).name) + "_" + nameOf(std::get<1>(p.param)); });

// Two writers of a file with several names take turns. The first is held between
// writing its drawing and cutting the file to its length while the second comes: the
// file ends up holding the second's drawing whole, neither cut short by the first nor
// followed by the end of the first's.
TEST_F(Target, WritersOfAHardLinkedFileTakeTurns) {
    using namespace std::chrono_literals;
    write(at("a.svg"), "earlier drawing", 0600);
    fs::create_hard_link(at("a.svg"), at("b.svg"));
    const Strings wideTurn{"--svg", at("b.svg"), "4000", "1700", "2500", "6500", "800"};
    const std::string second = parkcalc({"--svg", "-", "4000", "1700", "2500", "6500", "800"}).out;
    ASSERT_NE(second.size(), drawing().size());
    const std::string gate = folder_ + ".gate";
    write(gate, "");
    Finished firstRun{}, secondRun{};
    std::thread firstWriter([&] {
        firstRun = hookedParkcalc(svgTo(at("a.svg")), {"PARKCALC_TEST_HOLD_IN_FTRUNCATE=" + gate});
    });
    for (int waited = 0; waited < 30'000 && !fs::exists(gate + ".reached"); ++waited) {
        std::this_thread::sleep_for(1ms);
    }
    std::thread secondWriter([&] { secondRun = parkcalc(wideTurn); });
    // Time enough for a second writer that does not wait to be done.
    std::this_thread::sleep_for(300ms);
    fs::remove(gate);
    firstWriter.join();
    secondWriter.join();
    fs::remove(gate + ".reached");
    EXPECT_EQ(firstRun.status, 0) << firstRun.err;
    EXPECT_EQ(secondRun.status, 0) << secondRun.err;
    const std::string written = contents(at("a.svg"));
    EXPECT_TRUE(written == second) << written.size() << " bytes, the second drawing has " << second.size();
    EXPECT_EQ(names(), (Strings{"a.svg", "b.svg"}));
}

// As a user without root's rights (nobody, through setpriv, when the tests run as
// root, whose rights would let it write anything), --svg writes what the shell's ">"
// would write and refuses what it would refuse.
class AsAUser : public Target {
protected:
    void SetUp() override {
        Target::SetUp();
        if (geteuid() != 0) {
            user_ = geteuid();
            group_ = getegid();
            return;
        }
        const passwd* nobody = getpwnam("nobody");
        const group* nogroup = getgrnam("nogroup");
        if (nobody == nullptr || nogroup == nullptr) GTEST_SKIP() << "no user nobody and group nogroup to be";
        user_ = nobody->pw_uid;
        group_ = nogroup->gr_gid;
        ASSERT_EQ(chown(folder_.c_str(), user_, group_), 0) << std::strerror(errno);
        const Finished probe = runProgram(SETPRIV_PATH,
                                          {"--reuid=nobody", "--regid=nogroup", "--clear-groups", "/bin/sh", "-c",
                                           "test -w \"$0\" && exec \"$1\" --version", folder_, PARKCALC_PATH},
                                          {"", "", ""}, {});
        if (probe.status != 0) GTEST_SKIP() << "nobody cannot write the test's folder or start parkcalc: " << probe.err;
    }
    void TearDown() override {
        chmod(folder_.c_str(), 0700);
        Target::TearDown();
    }

    Finished asUser(const Strings& arguments) const {
        if (geteuid() != 0) return parkcalc(arguments);
        Strings command{"--reuid=nobody", "--regid=nogroup", "--clear-groups", PARKCALC_PATH};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return runProgram(SETPRIV_PATH, command, {"", "", ""}, {"LC_ALL=C.UTF-8"});
    }
    // A file of the user's own.
    void writeOwn(const std::string& name, const std::string& text, mode_t mode) const {
        write(at(name), text, mode);
        ASSERT_EQ(chown(at(name).c_str(), user_, group_), 0) << std::strerror(errno);
    }

    uid_t user_ = 0;
    gid_t group_ = 0;
};

struct PermissionCase {
    const char* name;
    mode_t fileMode;     // of the user's own a.svg; 0 for none
    mode_t folderMode;   // of the user's own folder
    std::string reason;  // empty when the drawing is written
    bool inPlace;        // written into the file itself rather than a new one
};

class PermittedAsByTheShell : public AsAUser, public testing::WithParamInterface<PermissionCase> {};

TEST_P(PermittedAsByTheShell, WritesOrRefuses) {
    const PermissionCase& c = GetParam();
    if (c.fileMode != 0) writeOwn("a.svg", "earlier drawing", c.fileMode);
    struct stat before {};
    stat(at("a.svg").c_str(), &before);
    ASSERT_EQ(chmod(folder_.c_str(), c.folderMode), 0);
    const Finished run = asUser(svgTo(at("a.svg")));
    chmod(folder_.c_str(), 0700);
    EXPECT_EQ(run.status, c.reason.empty() ? 0 : 1);
    EXPECT_EQ(run.err, c.reason.empty() ? "" : failed(at("a.svg"), c.reason));
    EXPECT_EQ(names(), c.fileMode != 0 || c.reason.empty() ? Strings{"a.svg"} : Strings{});
    if (c.fileMode == 0) return;
    struct stat after {};
    ASSERT_EQ(stat(at("a.svg").c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, c.fileMode);
    EXPECT_EQ(after.st_ino == before.st_ino, c.inPlace || !c.reason.empty()) << "written in place";
    EXPECT_TRUE(contents(at("a.svg")) == (c.reason.empty() ? drawing() : "earlier drawing"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PermittedAsByTheShell,
    testing::Values(PermissionCase{"own_file", 0644, 0755, "", false},
                    PermissionCase{"read_only_file", 0444, 0755, "Keine Berechtigung.", false},
                    PermissionCase{"file_in_a_closed_folder", 0644, 0555, "", true},
                    PermissionCase{"read_only_file_in_a_closed_folder", 0444, 0555, "Keine Berechtigung.", false},
                    PermissionCase{"new_name_in_a_closed_folder", 0, 0555, "Keine Berechtigung.", false}),
    [](const auto& p) { return std::string(p.param.name); });

// In a folder with the sticky bit, as /tmp, a file the user may write but does not
// own may not be replaced: it is written in place, keeping its owner, as ">" does.
TEST_F(AsAUser, AnothersFileInAStickyFolderIsWrittenInPlace) {
    if (geteuid() != 0) GTEST_SKIP() << "another user's file needs root";
    write(at("a.svg"), "earlier drawing", 0666);
    // The folder's owner could replace it.
    ASSERT_EQ(chown(folder_.c_str(), 0, 0), 0);
    ASSERT_EQ(chmod(folder_.c_str(), 01777), 0);
    struct stat before {};
    ASSERT_EQ(stat(at("a.svg").c_str(), &before), 0);
    const Finished run = asUser(svgTo(at("a.svg")));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    struct stat after {};
    ASSERT_EQ(stat(at("a.svg").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, 0U);
    EXPECT_TRUE(contents(at("a.svg")) == drawing()) << "a.svg holds no drawing";
    EXPECT_EQ(names(), Strings{"a.svg"});
}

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
