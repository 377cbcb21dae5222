// scripts/check-links.sh on files of link lines: the libraries it lists and the ones the server may not link.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/scripts/ScriptRun.h"

namespace {

using Scripts::Testing::RunShell;
using Scripts::Testing::ScriptPath;
using Scripts::Testing::Tree;

// A final link line as ninja prints it, with a shared system library among the static ones.
std::string LinkLine(const std::string& program, const std::string& libraries) {
    // The shared libz.so is in every line but in none of the expected lists, so it also checks
    // that only the static libraries are listed.
    return ": && /usr/bin/c++ -g programs/CMakeFiles/" + program + ".dir/Main.cpp.o -o programs/" + program + " " + libraries +
           " /usr/lib/x86_64-linux-gnu/libz.so && :\n";
}

// Has to stay above `kCases`, which copies it during initialisation. It links UI libraries without
// being faulted, since only the server is judged.
const std::string kGame = LinkLine("drivora", "core/ui/libcore_ui.a engine/ui/libengine_ui.a engine/math/libengine_math.a");

struct LinkCase {
    const char* name;
    std::string lines;
    int code;
    // Lines that must appear, not the whole output; extra lines are allowed.
    std::vector<std::string> output;
};
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

// In the first case engine_net is linked twice but listed once, at its first place. Exit code 2
// keeps a missing server line apart from a forbidden library, which gives 1.
const LinkCase kCases[] = {
    {"ServerWithoutUiLibrariesPasses",
     kGame + LinkLine("drivora-server", "engine/net/libengine_net.a netformat/libnetformat.a engine/net/libengine_net.a"),
     0,
     {"drivora: core_ui engine_ui engine_math", "drivora-server: engine_net netformat",
      "check-links: drivora-server links no UI, input, tween or audio library"}},
    {"ServerLinkingUiOrSoundLibrariesFails",
     kGame + LinkLine("drivora-server",
                      "netformat/libnetformat.a core/sound/libcore_sound.a engine/tween/libengine_tween_ui.a "
                      "engine/math/libengine_math.a"),
     1,
     {"check-links: drivora-server links core_sound engine_tween_ui — the server links no UI, input, tween or audio "
      "library"}},
    {"MissingServerLinkLineIsAnError", kGame, 2, {"check-links: no link line for drivora-server"}},
};

class CheckLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(CheckLinks, ListsLibrariesAndJudgesTheServer) {
    const LinkCase& c = GetParam();
    Tree tree;
    const auto file = tree.Write("links.txt", c.lines);
    const auto run = RunShell("bash " + ScriptPath("check-links.sh") + " --link-lines " + file);
    EXPECT_EQ(run.code, c.code) << run.output;
    // The added newline makes the match reach the line's end, so a library listed after the
    // expected ones would fail the check.
    for (const auto& line : c.output) EXPECT_NE(run.output.find(line + "\n"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(LinkLines, CheckLinks, ::testing::ValuesIn(kCases), Scripts::Testing::CaseName<LinkCase>);

}  // namespace
