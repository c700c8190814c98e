#pragma once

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
};

// Runs the program with exactly these arguments (after argv[0]) and environment.
// Fails the current test when it cannot be started.
Finished runProgram(const std::string& path, const std::vector<std::string>& arguments, const Streams& streams,
                    const std::vector<std::string>& environment);
