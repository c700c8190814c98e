#include "run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

namespace {

// Numbered, so that runs on several threads of a test never share a file.
std::string scratchPath(const std::string& name) {
    static std::atomic<unsigned> runs{0};
    return testing::TempDir() + "parkcalc_" + std::to_string(getpid()) + "_" + std::to_string(runs++) + "_" + name;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (std::string& s : strings) {
        result.push_back(s.data());
    }
    result.push_back(nullptr);
    return result;
}

// Starts the program with exactly these arguments and environment and the file
// actions, which it then destroys; with every signal at its default action if asked.
// The child's id, or -1 when it could not be started, a failure of the current test.
pid_t spawned(const std::string& path, const std::vector<std::string>& arguments,
              const std::vector<std::string>& environment, posix_spawn_file_actions_t& actions,
              bool signalsAtDefault = false) {
    std::vector<std::string> argv{path};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp = environment;
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (signalsAtDefault) {
        sigset_t all;
        sigfillset(&all);
        posix_spawnattr_setsigdefault(&attributes, &all);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    }
    pid_t child = 0;
    const int error =
        posix_spawn(&child, path.c_str(), &actions, &attributes, pointers(argv).data(), pointers(envp).data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        ADD_FAILURE() << "cannot start " << path << ": error " << error;
        return -1;
    }
    return child;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Writes the pieces in blocks of a few hundred kilobytes; stops early when the
// program no longer reads.
void feed(int fd, const std::vector<Piece>& pieces) {
    constexpr std::size_t kBlock = 1 << 18;
    for (const Piece& piece : pieces) {
        const std::size_t perBlock = std::max<std::size_t>(1, kBlock / std::max<std::size_t>(1, piece.text.size()));
        std::string block;
        for (std::size_t i = 0; i < std::min(perBlock, piece.times); ++i) {
            block += piece.text;
        }
        for (std::size_t left = piece.times; left > 0;) {
            const std::size_t now = std::min(perBlock, left);
            if (!writeAll(fd, std::string_view(block).substr(0, now * piece.text.size()))) {
                return;
            }
            left -= now;
        }
    }
}

// A field of /proc/<pid>/status, such as "VmHWM:" or "State:".
std::string statusField(pid_t pid, const std::string& name) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(name)) {
            return line.substr(name.size());
        }
    }
    return "";
}

// The largest resident set of the program so far, in kB, taken once it has read all
// that was fed and waits for more. Its own figure after exec: the one wait4 gives
// also counts the test's memory, which a spawned child shares until then.
long peakOnceWaiting(pid_t pid, int pipeEnd) {
    using namespace std::chrono_literals;
    for (int waited = 0; waited < 10'000; ++waited) {
        int unread = 0;
        ioctl(pipeEnd, FIONREAD, &unread);
        if (unread == 0 && statusField(pid, "State:").find('S') != std::string::npos) {
            break;
        }
        std::this_thread::sleep_for(1ms);
    }
    return std::strtol(statusField(pid, "VmHWM:").c_str(), nullptr, 10);  // "   4428 kB"
}

// Everything read from a pipe until the program has closed its end.
std::string readUntilClosed(int fd) {
    std::string received;
    char chunk[4096];
    for (ssize_t got; (got = read(fd, chunk, sizeof chunk)) > 0;) {
        received.append(chunk, static_cast<std::size_t>(got));
    }
    return received;
}

// Everything the terminal's other side receives from the child, and its wait status.
// The caller keeps the child's side open too, so that the child's exit, not an EIO
// that can overtake its last bytes, ends the reading; then what is left is drained.
std::string readTerminalUntilExit(int fd, pid_t child, int& wstatus) {
    std::string received;
    char chunk[4096];
    // Through the system call: not every C library of the cross builds wraps it.
    const int exited = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    for (bool done = false;;) {
        for (ssize_t got; (got = read(fd, chunk, sizeof chunk)) > 0;) {
            received.append(chunk, static_cast<std::size_t>(got));
        }
        if (done) break;
        pollfd ready[] = {{fd, POLLIN, 0}, {exited, POLLIN, 0}};
        poll(ready, 2, -1);
        done = (ready[1].revents & POLLIN) != 0;
    }
    close(exited);
    waitpid(child, &wstatus, 0);
    return received;
}

}  // namespace

std::string contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

Finished runProgram(const std::string& path, const std::vector<std::string>& arguments, const Streams& streams,
                    const std::vector<std::string>& environment) {
    // Output to files, not pipes: the child can never block on a full pipe nobody reads.
    const bool piped = !streams.pieces.empty();
    const std::string inPath = streams.inputPath.empty() ? scratchPath("in") : streams.inputPath;
    const std::string outPath = streams.outputPath.empty() ? scratchPath("out") : streams.outputPath;
    const std::string errPath = scratchPath("err");
    if (streams.inputPath.empty() && !piped) {
        std::ofstream(inPath, std::ios::binary) << streams.input;
    }
    int inPipe[2] = {-1, -1};
    int terminal = -1, terminalOtherSide = -1;
    if (piped) {
        // A program that stops reading early must not end the test by SIGPIPE.
        std::signal(SIGPIPE, SIG_IGN);
        EXPECT_EQ(pipe2(inPipe, O_CLOEXEC), 0);
    }
    if (streams.errorToTerminal) {
        termios raw{};
        cfmakeraw(&raw);
        EXPECT_EQ(openpty(&terminalOtherSide, &terminal, nullptr, &raw, nullptr), 0);
        fcntl(terminalOtherSide, F_SETFD, FD_CLOEXEC);
        fcntl(terminal, F_SETFD, FD_CLOEXEC);
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (piped) {
        posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);
    } else {
        posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (streams.errorToTerminal) {
        posix_spawn_file_actions_adddup2(&actions, terminal, 2);
    } else {
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }

    const pid_t child = spawned(path, arguments, environment, actions, streams.signalsAtDefault);
    Finished finished{-1, "", ""};
    if (piped) {
        close(inPipe[0]);
        if (child != -1) {
            feed(inPipe[1], streams.pieces);
            finished.peakKilobytes = peakOnceWaiting(child, inPipe[1]);
        }
        close(inPipe[1]);
    }
    int wstatus = 0;
    if (streams.errorToTerminal) {
        if (child != -1) {
            finished.err = readTerminalUntilExit(terminalOtherSide, child, wstatus);
        }
        close(terminal);
        close(terminalOtherSide);
    } else if (child != -1) {
        waitpid(child, &wstatus, 0);
    }
    if (child == -1) {
        return finished;
    }
    finished.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    if (streams.outputPath.empty()) {
        finished.out = contents(outPath);
        unlink(outPath.c_str());
    }
    if (streams.inputPath.empty() && !piped) {
        unlink(inPath.c_str());
    }
    if (!streams.errorToTerminal) {
        finished.err = contents(errPath);
        unlink(errPath.c_str());
    }
    return finished;
}

Conversation::Conversation(const std::string& path, const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment)
    : errPath_(scratchPath("conversation_err")) {
    // Input written after the program has ended must not end the test by SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    int inPipe[2] = {-1, -1}, outPipe[2] = {-1, -1};
    EXPECT_EQ(pipe2(inPipe, O_CLOEXEC), 0);
    EXPECT_EQ(pipe2(outPipe, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_ = spawned(path, arguments, environment, actions);
    close(inPipe[0]);
    close(outPipe[1]);
    input_ = inPipe[1];
    output_ = outPipe[0];
}

Conversation::~Conversation() {
    if (pid_ != -1) {
        end();
    }
    if (input_ != -1) {
        close(input_);
    }
    close(output_);
}

void Conversation::say(const std::string& text) {
    EXPECT_TRUE(writeAll(input_, text)) << "the program no longer reads";
}

std::string Conversation::hear(std::size_t lines, std::chrono::milliseconds patience) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + patience;
    std::string heard;
    char block[4096];
    for (std::size_t seen = 0; seen < lines;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd ready{output_, POLLIN, 0};
        if (left <= 0 || poll(&ready, 1, static_cast<int>(left)) <= 0) {
            break;
        }
        const ssize_t got = read(output_, block, sizeof block);
        if (got <= 0) {
            break;
        }
        heard.append(block, static_cast<std::size_t>(got));
        seen += static_cast<std::size_t>(std::count(block, block + got, '\n'));
    }
    return heard;
}

bool Conversation::waitUntilOutputIsFull(std::chrono::milliseconds patience) {
    using namespace std::chrono_literals;
    const int capacity = fcntl(output_, F_GETPIPE_SZ);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (int unread = 0; std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(1ms)) {
        if (ioctl(output_, FIONREAD, &unread) == 0 && unread >= capacity) return true;
    }
    return false;
}

void Conversation::signal(int number) {
    kill(pid_, number);
}

Finished Conversation::waitForEnd() {
    Finished finished{-1, "", ""};
    int wstatus = 0;
    waitpid(pid_, &wstatus, 0);
    finished.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    pid_ = -1;
    finished.err = contents(errPath_);
    return finished;
}

Finished Conversation::end() {
    close(input_);
    input_ = -1;
    Finished finished{-1, readUntilClosed(output_), ""};
    if (pid_ != -1) {
        int wstatus = 0;
        waitpid(pid_, &wstatus, 0);
        finished.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
        pid_ = -1;
    }
    finished.err = contents(errPath_);
    unlink(errPath_.c_str());
    return finished;
}
