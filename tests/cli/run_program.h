#pragma once

#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <cstddef>
#include <string>
#include <vector>

// What a finished run of a program gave.
struct Finished {
    int status;  // the exit status, or 128 + signal number
    std::string out;
    std::string err;
    long peakKilobytes = 0;  // with input fed through a pipe: the largest resident set
};

// A text fed to standard input the given number of times in a row.
struct Piece {
    std::string text;
    std::size_t times;
};

// Where a run's standard input comes from and its standard output and error go;
// empty paths mean files of the test's own, the input file holding input.
struct Streams {
    std::string input;
    std::string inputPath;
    std::string outputPath;
    // When not empty, the input instead: written into a pipe while the program reads
    // it, so that inputs far larger than any file the test should write can be fed.
    std::vector<Piece> pieces = {};
    // Standard error goes to a pseudo-terminal (in raw mode, so bytes arrive unchanged).
    bool errorToTerminal = false;
    // Every signal's action the default one, as a shell starts a program, rather than
    // what the test's own process ignores (SIGPIPE, SIGXFSZ).
    bool signalsAtDefault = false;
};

// Runs the program with exactly these arguments (after argv[0]) and environment.
// Fails the current test when it cannot be started.
Finished runProgram(const std::string& path, const std::vector<std::string>& arguments, const Streams& streams,
                    const std::vector<std::string>& environment);

// The whole file, or nothing when it cannot be read.
std::string contents(const std::string& path);

// What run returned, run while this process and its children may write files of at
// most that many bytes; a longer write fails with EFBIG instead of a signal.
template <typename Run>
Finished underFileSizeLimit(rlim_t bytes, Run run) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
    const Finished finished = run();
    setrlimit(RLIMIT_FSIZE, &saved);
    return finished;
}

// A program started with its standard input and output on pipes of the test's, to
// converse with: what it writes in answer to some input can be read before the next
// input is written. Standard error goes to a file of the test's own.
class Conversation {
public:
    // Fails the current test when the program cannot be started.
    Conversation(const std::string& path, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment);
    ~Conversation();  // ends the program, as end() does, if that was not called
    Conversation(const Conversation&) = delete;
    Conversation& operator=(const Conversation&) = delete;

    // Writes text to the program's standard input.
    void say(const std::string& text);
    // What the program wrote to its standard output, read until that holds the given
    // number of line feeds more, the program closed it, or the time ran out.
    std::string hear(std::size_t lines, std::chrono::milliseconds patience = std::chrono::seconds(30));
    // Closes the program's standard input and waits for it to end: its status, what it
    // wrote after the last hear and its standard error.
    Finished end();
    // Waits until the pipe of the program's standard output is full, unread: the
    // program then waits in a write. False when the time ran out first.
    bool waitUntilOutputIsFull(std::chrono::milliseconds patience = std::chrono::seconds(30));
    // Sends the program the signal.
    void signal(int number);
    // Waits for the program to end, leaving its standard output unread and its input
    // open: its status and standard error. What it wrote can be heard afterwards.
    Finished waitForEnd();

private:
    int pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    std::string errPath_;
};
