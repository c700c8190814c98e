#pragma once

#include <string>
#include <vector>

// What a finished run of a program gave.
struct Finished {
    int status;  // the exit status, or 128 + signal number
    std::string out;
    std::string err;
};

// Runs the program with exactly these arguments (after argv[0]) and environment,
// the input as its standard input. Fails the current test when it cannot be started.
Finished runProgram(const std::string& path, const std::vector<std::string>& arguments, const std::string& input,
                    const std::vector<std::string>& environment);
