#pragma once

#include <string>
#include <vector>

// What a finished run of a program gave.
struct Finished {
    int status;  // the exit status, or 128 + signal number
    std::string out;
    std::string err;
};

// Where a run's standard input comes from and its standard output goes; empty paths
// mean files of the test's own, the input file holding input.
struct Streams {
    std::string input;
    std::string inputPath;
    std::string outputPath;
};

// Runs the program with exactly these arguments (after argv[0]) and environment.
// Fails the current test when it cannot be started.
Finished runProgram(const std::string& path, const std::vector<std::string>& arguments, const Streams& streams,
                    const std::vector<std::string>& environment);
