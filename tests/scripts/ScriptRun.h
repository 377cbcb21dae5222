#pragma once
// Runs the repository's shell scripts on small trees made in a temporary folder.
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/TempDataFolder.h"

namespace Scripts::Testing {

/// The script `name` of the repository's scripts/ folder, as an absolute path.
inline std::string ScriptPath(const std::string& name) { return std::string(DRIVORA_SOURCE_DIR) + "/scripts/" + name; }

/// Exit code and everything printed (stdout and stderr) of one shell command line.
struct RunResult {
    int code = -1;
    std::string output;
};

/// Runs `command` through the shell and waits for it.
inline RunResult RunShell(const std::string& command) {
    RunResult result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) result.output.append(buf, n);
    const int status = pclose(pipe);
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

/// A temporary folder to lay out files in; removed with everything inside.
struct Tree {
    Engine::Testing::TempFolder folder;

    /// Writes `text` to `path` (relative to the folder), making its parent folders.
    std::string Write(const std::string& path, const std::string& text, bool executable = false) {
        const auto file = folder.path / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        if (executable) chmod(file.c_str(), 0755);
        return file.string();
    }
    /// The text of `path`, or "" when there is none.
    std::string Read(const std::string& path) const {
        std::ifstream in(folder.path / path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string Root() const { return folder.path.string(); }
};

/// Names a case of a table by its `name` field, for the test names.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

}  // namespace Scripts::Testing
