#include "run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace {

std::string scratchPath(const std::string& name) {
    return testing::TempDir() + "parkcalc_" + std::to_string(getpid()) + "_" + name;
}

std::string contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (std::string& s : strings) {
        result.push_back(s.data());
    }
    result.push_back(nullptr);
    return result;
}

}  // namespace

Finished runProgram(const std::string& path, const std::vector<std::string>& arguments, const Streams& streams,
                    const std::vector<std::string>& environment) {
    // Files, not pipes: the child can never block on a full pipe nobody reads.
    const std::string inPath = streams.inputPath.empty() ? scratchPath("in") : streams.inputPath;
    const std::string outPath = streams.outputPath.empty() ? scratchPath("out") : streams.outputPath;
    const std::string errPath = scratchPath("err");
    if (streams.inputPath.empty()) {
        std::ofstream(inPath, std::ios::binary) << streams.input;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    std::vector<std::string> argv{path};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp = environment;
    pid_t child = 0;
    const int spawnError =
        posix_spawn(&child, path.c_str(), &actions, nullptr, pointers(argv).data(), pointers(envp).data());
    posix_spawn_file_actions_destroy(&actions);
    Finished finished{-1, "", ""};
    if (spawnError != 0) {
        ADD_FAILURE() << "cannot start " << path << ": error " << spawnError;
        return finished;
    }
    int wstatus = 0;
    waitpid(child, &wstatus, 0);
    finished.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    if (streams.outputPath.empty()) {
        finished.out = contents(outPath);
        unlink(outPath.c_str());
    }
    if (streams.inputPath.empty()) {
        unlink(inPath.c_str());
    }
    finished.err = contents(errPath);
    unlink(errPath.c_str());
    return finished;
}
