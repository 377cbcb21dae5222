// scripts/deps.sh and scripts/build.sh under a PATH of stand-in tools that write down how they were called.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/scripts/ScriptRun.h"

namespace {

using Scripts::Testing::RunResult;
using Scripts::Testing::RunShell;
using Scripts::Testing::ScriptPath;
using Scripts::Testing::Tree;

/// A folder that is the whole PATH: links to a few real tools and stand-ins that log "<name> <args>" to calls.log.
struct FakePath {
    // Holds both bin/ and calls.log, so the log has to be read while this object is alive.
    Tree tree;

    // Links each tool from the first of the two folders that has it. A tool found in neither is
    // skipped without an error and is simply absent from the script's PATH.
    explicit FakePath(const std::vector<std::string>& realTools) {
        std::filesystem::create_directories(tree.folder.path / "bin");
        for (const auto& tool : realTools)
            for (const char* dir : {"/usr/bin/", "/bin/"})
                if (std::filesystem::exists(dir + tool)) {
                    std::filesystem::create_symlink(dir + tool, tree.folder.path / "bin" / tool);
                    // Without this, a tool present in both folders would be linked twice, and
                    // create_symlink throws when the link already exists.
                    break;
                }
    }
    void Fake(const std::string& name, const std::string& body) { tree.Write("bin/" + name, "#!/bin/bash\n" + body + "\n", true); }
    void Logging(const std::string& name) { Fake(name, "echo \"" + name + " $*\" >> \"$LOG\""); }
    // `env -i` drops the test's own environment, leaving PATH, LOG and whatever `env` sets. Bash
    // is started from bin/, so realTools must include it. `env` and `args` go in unquoted and the
    // shell splits them: "release drivora" arrives as two arguments.
    RunResult Script(const std::string& script, const std::string& args, const std::string& env = "") {
        const auto bin = tree.Root() + "/bin";
        return RunShell("env -i PATH=" + bin + " LOG=" + tree.Root() + "/calls.log " + env + " " + bin + "/bash " + ScriptPath(script) +
                        " " + args);
    }
    std::string Calls() const { return tree.Read("calls.log"); }
};

// Looks for each part on its own, so the order of parts is not checked and an empty list passes.
void ExpectHolds(const std::string& text, const std::vector<std::string>& parts) {
    for (const auto& part : parts) EXPECT_NE(text.find(part), std::string::npos) << "missing: " << part << "\n" << text;
}

struct DepsCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    const char* uid;
    std::vector<std::string> fakes;  // stand-ins that only log their call
    bool installed;                  // what dpkg-query answers for every package
    int code;
    std::vector<std::string> output;
    std::vector<std::string> calls;
};
void PrintTo(const DepsCase& c, std::ostream* os) { *os << c.name; }

// Has to stay above the table: globals of one file are initialised in order, and the rows copy
// this string.
const std::string kInstall = "apt-get install -y --no-install-recommends build-essential cmake ninja-build";

// A fragment with a line break in it also fixes the order: the update must be logged directly
// before the install.
const DepsCase kDepsCases[] = {
    {"UserWithoutSudoIsToldTheCommandToRunAsRoot",
     "1000",
     {},
     false,
     1,
     {"deps.sh: missing packages: build-essential cmake", "run this as root", "  apt-get update && " + kInstall},
     {}},
    {"UserWithSudoInstallsThroughSudo",
     "1000",
     {"sudo"},
     false,
     0,
     {"Installing: build-essential"},
     {"sudo apt-get update -qq\nsudo env DEBIAN_FRONTEND=noninteractive " + kInstall}},
    {"RootInstallsWithoutSudo", "0", {"sudo", "apt-get"}, false, 0, {"Installing: build-essential"}, {"apt-get update -qq\n" + kInstall}},
    {"NothingMissingInstallsNothing", "1000", {"sudo", "apt-get"}, true, 0, {}, {}},
};

class DepsScript : public ::testing::TestWithParam<DepsCase> {};

TEST_P(DepsScript, InstallsOrExplainsAsExpected) {
    const DepsCase& c = GetParam();
    FakePath path({"bash", "grep", "dirname", "env"});
    path.Fake("id", std::string("echo ") + c.uid);
    // Exit code 1 with no output stands for a package that is not installed.
    path.Fake("dpkg-query", c.installed ? "echo 'install ok installed'" : "exit 1");
    for (const auto& fake : c.fakes) path.Logging(fake);
    const auto run = path.Script("deps.sh", "");
    EXPECT_EQ(run.code, c.code) << run.output;
    ExpectHolds(run.output, c.output);
    ExpectHolds(path.Calls(), c.calls);
    // ExpectHolds accepts any log when the list is empty, so "no calls" needs this check of its
    // own.
    if (c.calls.empty()) {
        EXPECT_EQ(path.Calls(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Users, DepsScript, ::testing::ValuesIn(kDepsCases), Scripts::Testing::CaseName<DepsCase>);

struct BuildCase {
    const char* name;
    const char* args;
    const char* env;
    int code;
    std::vector<std::string> output;
    std::string calls;  // the whole log of the stand-in cmake's build calls
};
void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.name; }

const std::string kRelease = std::string("cmake --build ") + DRIVORA_SOURCE_DIR + "/build/release -j 3";

const BuildCase kBuildCases[] = {
    {"FailedConfigureShowsCmakeOutput",
     "release",
     "FAIL=1",
     1,
     {"CMake Error: no C++ compiler\n", "build.sh: configuring build/release failed"},
     ""},
    {"SuccessfulConfigureStaysQuiet", "release", "", 0, {}, kRelease + "\n"},
    {"TargetsAreBuiltAlone", "release drivora drivora-server", "", 0, {}, kRelease + " --target drivora drivora-server\n"},
};

class BuildScript : public ::testing::TestWithParam<BuildCase> {};

TEST_P(BuildScript, ConfiguresAndBuildsAsAsked) {
    const BuildCase& c = GetParam();
    FakePath path({"bash", "dirname"});
    path.Fake("nproc", "echo 3");
    // A first argument of -S marks the configure call, which fails when FAIL is set and otherwise
    // prints a line and succeeds. It is never logged, so calls.log holds just the other cmake
    // calls.
    path.Fake("cmake",
              "if [ \"$1\" = -S ]; then\n"
              "  [ -z \"${FAIL:-}\" ] || { echo 'CMake Error: no C++ compiler'; exit 1; }\n"
              "  echo 'configure chatter'; exit 0\n"
              "fi\n"
              "echo \"cmake $*\" >> \"$LOG\"");
    const auto run = path.Script("build.sh", c.args, c.env);
    EXPECT_EQ(run.code, c.code) << run.output;
    ExpectHolds(run.output, c.output);
    EXPECT_EQ(run.output.find("configure chatter"), std::string::npos) << run.output;
    // Compared whole, so an extra build call, or any build after a failed configure, fails the
    // test.
    EXPECT_EQ(path.Calls(), c.calls);
}

INSTANTIATE_TEST_SUITE_P(Builds, BuildScript, ::testing::ValuesIn(kBuildCases), Scripts::Testing::CaseName<BuildCase>);

}  // namespace
