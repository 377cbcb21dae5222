// scripts/check-layers.sh on small trees: which includes it lets through and how it names an offence.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/scripts/ScriptRun.h"

namespace {

using Scripts::Testing::RunShell;
using Scripts::Testing::ScriptPath;
using Scripts::Testing::Tree;

using Files = std::vector<std::pair<std::string, std::string>>;

struct LayerCase {
    const char* name;
    Files files;         // path, text; headers that are only included may stay empty
    int code;            // the script's exit code
    std::string output;  // all that it prints
};
void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }

// The offending include always sits on line 2, under a pragma.
std::string Including(const std::string& path) { return "#pragma once\n#include \"" + path + "\"\n"; }

// The report of a tree with one offence, `line`.
std::string OneOffence(const std::string& line) { return line + "\ncheck-layers: 1 include(s) against the layer order\n"; }

const LayerCase kCases[] = {
    {"CoreBaseIncludingCoreUiFails",
     {{"core/ui/Bar.h", ""}, {"core/base/Foo.h", Including("core/ui/Bar.h")}},
     1,
     OneOffence("core/base/Foo.h:2: includes core/ui/Bar.h — core/base may not include core/ui")},
    {"AppIncludingGarageFails",
     {{"garage/Garage.h", ""}, {"app/Menu.cpp", Including("garage/Garage.h")}},
     1,
     OneOffence("app/Menu.cpp:2: includes garage/Garage.h — app may not include garage")},
    {"CoreSoundIncludingItsSiblingCoreUiFails",
     {{"core/ui/Bar.h", ""}, {"core/sound/Mixer.h", Including("core/ui/Bar.h")}},
     1,
     OneOffence("core/sound/Mixer.h:2: includes core/ui/Bar.h — core/sound may not include core/ui")},
    {"CoreFolderIncludingFlatCoreFails",
     {{"core/Old.h", ""}, {"core/text/Text.h", Including("core/Old.h")}},
     1,
     OneOffence("core/text/Text.h:2: includes core/Old.h — core/text may not include core")},
    {"SubFolderIncludingAFolderAboveItsTopFolderFails",
     {{"multiplayer/Room.h", ""}, {"netformat/transport/Link.h", Including("multiplayer/Room.h")}},
     1,
     OneOffence("netformat/transport/Link.h:2: includes multiplayer/Room.h — netformat may not include multiplayer")},
    {"IncludeBesideTheFileIsResolvedFromItsFolder",
     {{"core/ui/Bar.h", ""}, {"core/base/Foo.h", Including("../ui/Bar.h")}},
     1,
     OneOffence("core/base/Foo.h:2: includes core/ui/Bar.h — core/base may not include core/ui")},
    {"EveryOffenceHasItsLine",
     {{"core/ui/Bar.h", ""},
      {"core/base/Foo.h", Including("core/ui/Bar.h")},
      {"core/sound/Mixer.h", "#include \"core/base/Foo.h\"\n#include \"core/ui/Bar.h\"\n"}},
     1,
     "core/base/Foo.h:2: includes core/ui/Bar.h — core/base may not include core/ui\n"
     "core/sound/Mixer.h:2: includes core/ui/Bar.h — core/sound may not include core/ui\n"
     "check-layers: 2 include(s) against the layer order\n"},
    {"DownwardIncludesPass",
     {{"engine/math/Vec.h", ""},
      {"core/base/Foo.h", Including("engine/math/Vec.h")},
      {"core/text/Text.h", Including("core/base/Foo.h")},
      {"core/ui/Bar.h", "#include \"core/text/Text.h\"\n#include \"Local.h\"\n"},
      {"core/ui/Local.h", ""},
      {"core/Old.h", Including("core/ui/Bar.h")},
      {"app/Menu.h", Including("core/Old.h")},
      {"backend/Rest.h", Including("app/Menu.h")},
      {"netformat/transport/Link.h", "#include \"backend/Rest.h\"\n#include \"netformat/Codec.h\"\n"},
      {"netformat/Codec.h", ""},
      {"garage/Garage.h", Including("netformat/transport/Link.h")},
      {"programs/drivora/Main.cpp", Including("garage/Garage.h")}},
     0,
     "check-layers: 11 includes in 9 files follow the layer order\n"},
    {"SystemGeneratedAndTestIncludesAreSkipped",
     {{"core/base/Foo.h", "#include <core/ui/Bar.h>\n#include \"generated/Version.h\"\n"},
      {"core/ui/Bar.h", ""},
      {"tests/core/BarTests.cpp", Including("programs/drivora/Main.cpp")},
      {"programs/drivora/Main.cpp", ""}},
     0,
     "check-layers: 0 includes in 0 files follow the layer order\n"},
    {"EngineAreaIncludingAnAreaOutsideItsListFails",
     {{"engine/platform/Log.h", ""}, {"engine/math/Vec.h", Including("engine/platform/Log.h")}},
     1,
     OneOffence("engine/math/Vec.h:2: includes engine/platform/Log.h — engine/math may not include engine/platform")},
    {"EngineIncludingASubsystemFails",
     {{"core/base/Foo.h", ""}, {"engine/ui/Canvas.h", Including("core/base/Foo.h")}},
     1,
     OneOffence("engine/ui/Canvas.h:2: includes core/base/Foo.h — engine/ui may not include core/base: the engine "
                "includes no subsystem")},
    {"EngineAreaMissingFromTheTableFails",
     {{"engine/math/Vec.h", ""}, {"engine/sky/Sky.h", Including("engine/math/Vec.h")}},
     1,
     OneOffence("engine/sky/Sky.h:2: includes engine/math/Vec.h — engine/sky is not in the engine area table of "
                "check-layers.sh")},
    {"OnlyTheUiTweensOfTheTweenAreaMayIncludeUi",
     {{"engine/ui/Canvas.h", ""},
      {"engine/tween/UiTweens.cpp", Including("engine/ui/Canvas.h")},
      {"engine/tween/Tween.cpp", Including("engine/ui/Canvas.h")}},
     1,
     OneOffence("engine/tween/Tween.cpp:2: includes engine/ui/Canvas.h — engine/tween may not include engine/ui")},
};

class CheckLayers : public ::testing::TestWithParam<LayerCase> {};

TEST_P(CheckLayers, ExitsAndReportsAsExpected) {
    const LayerCase& c = GetParam();
    Tree tree;
    for (const auto& [path, text] : c.files) tree.Write(path, text);
    const auto run = RunShell("bash " + ScriptPath("check-layers.sh") + " " + tree.Root());
    EXPECT_EQ(run.code, c.code);
    EXPECT_EQ(run.output, c.output);
}

INSTANTIATE_TEST_SUITE_P(Trees, CheckLayers, ::testing::ValuesIn(kCases), Scripts::Testing::CaseName<LayerCase>);

TEST(CheckLayers, RepositoryTreeFollowsTheLayerOrder) {
    const auto run = RunShell("bash " + ScriptPath("check-layers.sh") + " " + DRIVORA_SOURCE_DIR);
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("follow the layer order"), std::string::npos) << run.output;
}

}  // namespace
