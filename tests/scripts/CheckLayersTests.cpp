// scripts/check-layers.sh on small trees: which includes it lets through and how it names an offence.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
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

// One small source tree and what the script must say about it. The test writes `files` to a
// temporary tree, runs the script on it and compares the exit code and the text, so a new rule
// needs only a new row in `kCases`.
struct LayerCase {
    const char* name;
    // Paths start at the tree's root, and their leading folders decide which row of the script's
    // table applies. The file name can matter too: engine/tween/UiTweens.cpp may include
    // engine/ui, while Tween.cpp beside it may not.
    Files files;         // path, text; headers that are only included may stay empty
    // In these cases 0 stands for a tree that follows the order and 1 for one or more offences,
    // whatever their number.
    int code;            // the script's exit code
    // Compared as a whole, summary line and final newline included. With several offences their
    // order counts as well, so a change in the script's sorting or wording shows up here.
    std::string output;  // all that it prints
};
// gtest finds this overload through the argument's namespace and prints the case's name on a
// failure. It has to stay in the same namespace as `LayerCase`; without it gtest would dump the
// raw bytes of the struct.
void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }

// The offending include always sits on line 2, under a pragma.
std::string Including(const std::string& path) { return "#pragma once\n#include \"" + path + "\"\n"; }
// Angle brackets do not exempt a project path: such an include is reported exactly like a quoted
// one, with the path shown without its brackets.
std::string IncludingAngled(const std::string& path) { return "#pragma once\n#include <" + path + ">\n"; }

// The report of a tree with one offence, `line`.
std::string OneOffence(const std::string& line) { return line + "\ncheck-layers: 1 offence(s) against the layer table\n"; }

// The passing rows also pin down what is counted: only files with at least one judged include, and
// the includes in them. "NeededIncludesPass" has 15 files, but Vec.h, Local.h and Codec.h include
// nothing, which leaves 12 files; Bar.h, Link.h, Garage.h and Offer.cpp have two includes each and
// the other eight have one, which makes 16. System headers, generated headers and everything under
// tests/ count for nothing, so the tree made of those reports 0 includes in 0 files.
const LayerCase kCases[] = {
    {"CoreBaseIncludingCoreUiFails",
     {{"core/ui/Bar.h", ""}, {"core/base/Foo.h", Including("core/ui/Bar.h")}},
     1,
     OneOffence("core/base/Foo.h:2: includes core/ui/Bar.h — core/base may not include core/ui")},
    {"AngleBracketUpwardIncludeFails",
     {{"core/ui/Bar.h", ""}, {"core/base/Foo.h", IncludingAngled("core/ui/Bar.h")}},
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
     {{"core/Old.h", ""}, {"core/base/Foo.h", ""}, {"core/text/Text.h", "#include \"core/base/Foo.h\"\n#include \"core/Old.h\"\n"}},
     1,
     OneOffence("core/text/Text.h:2: includes core/Old.h — core/text may not include core")},
    {"SubFolderOutsideTheTableBelongsToItsFolder",
     {{"multiplayer/Room.h", ""}, {"netformat/transport/Link.h", Including("multiplayer/Room.h")}},
     1,
     OneOffence("netformat/transport/Link.h:2: includes multiplayer/Room.h — netformat may not include multiplayer")},
    {"FolderMissingFromTheTableFails",
     {{"core/base/Foo.h", ""},
      {"sky/Sky.h", Including("core/base/Foo.h")},
      {"sky/Cloud.h", "#pragma once\n"},
      {"app/Menu.h", Including("sky/Sky.h")}},
     1,
     "app/Menu.h:2: includes sky/Sky.h — sky is not in the folder table of check-layers.sh\n"
     "sky/Sky.h:2: includes core/base/Foo.h — sky is not in the folder table of check-layers.sh\n"
     "sky/Cloud.h:1: sky is not in the folder table of check-layers.sh\n"
     "check-layers: 3 offence(s) against the layer table\n"},
    {"NoUiFileOfAppIncludingAUiFileOfAppFails",
     {{"app/screens/GpuConfig.h", Including("app/common/SaveRecords.h")},
      {"app/common/SaveRecords.h", Including("app/screens/GpuConfig.h")}},
     1,
     OneOffence("app/common/SaveRecords.h:2: includes app/screens/GpuConfig.h — app/common may not include app/screens")},
    {"NoUiFileOfTheBackendIncludingItsUiFails",
     {{"backend/ui/LoginPanel.h", Including("backend/connection/Connection.h")},
      {"backend/connection/Connection.h", Including("backend/ui/LoginPanel.h")}},
     1,
     OneOffence("backend/connection/Connection.h:2: includes backend/ui/LoginPanel.h — backend/connection may not "
                "include backend/ui")},
    {"ItemsIncludingTheUiOfAppFails",
     {{"app/account/Profile.h", ""},
      {"app/screens/Popup.h", ""},
      {"items/Inventory.h", "#pragma once\n#include \"app/screens/Popup.h\"\n#include \"app/account/Profile.h\"\n"},
      {"items/ui/RewardPopup.h", Including("app/screens/Popup.h")}},
     1,
     OneOffence("items/Inventory.h:2: includes app/screens/Popup.h — items may not include app/screens")},
    {"GarageIncludingRaceOutsideItsPortsFails",
     {{"race/Car.h", ""}, {"garage/LookApplier.cpp", Including("race/Car.h")}},
     1,
     OneOffence("garage/LookApplier.cpp:2: includes race/Car.h — garage may not include race")},
    {"ShopIncludingGarageFails",
     {{"garage/Garage.h", ""}, {"lobby/Lobby.h", Including("garage/Garage.h")}, {"shop/Offer.cpp", Including("garage/Garage.h")}},
     1,
     OneOffence("shop/Offer.cpp:2: includes garage/Garage.h — shop may not include garage")},
    {"PortsBringingInWhatTheImplementerMayNotIncludeFail",
     {{"items/Item.h", ""},
      {"race/Car.h", ""},
      {"race/ports/ILookApplier.h", "#pragma once\n#include \"items/Item.h\"\n#include \"race/Car.h\"\n"},
      {"netformat/Look.h", Including("race/ports/ILookApplier.h")},
      {"items/Look.h", Including("race/ports/ILookApplier.h")}},
     1,
     "items/Look.h:2: includes race/ports/ILookApplier.h — items may not include race/ports: race/ports may include items\n"
     "netformat/Look.h:2: includes race/ports/ILookApplier.h — netformat may not include race/ports: race/ports may "
     "include items\n"
     "race/ports/ILookApplier.h:3: includes race/Car.h — race/ports may not include race\n"
     "check-layers: 3 offence(s) against the layer table\n"},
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
     "check-layers: 2 offence(s) against the layer table\n"},
    {"NeededIncludesPass",
     {{"engine/math/Vec.h", ""},
      {"core/base/Foo.h", Including("engine/math/Vec.h")},
      {"core/text/Text.h", Including("core/base/Foo.h")},
      {"core/ui/Bar.h", "#include \"core/text/Text.h\"\n#include \"Local.h\"\n"},
      {"core/ui/Local.h", ""},
      {"core/Old.h", IncludingAngled("core/ui/Bar.h")},
      {"app/Menu.h", Including("core/Old.h")},
      {"items/Item.h", Including("app/Menu.h")},
      {"backend/Rest.h", Including("items/Item.h")},
      {"netformat/transport/Link.h", "#include \"core/base/Foo.h\"\n#include \"netformat/Codec.h\"\n"},
      {"netformat/Codec.h", ""},
      {"garage/Garage.h", "#include \"netformat/transport/Link.h\"\n#include \"backend/Rest.h\"\n"},
      {"lobby/Lobby.h", Including("garage/Garage.h")},
      {"shop/Offer.cpp", "#include \"lobby/Lobby.h\"\n#include <items/Item.h>\n"},
      {"programs/drivora/Main.cpp", Including("shop/Offer.cpp")}},
     0,
     "check-layers: 16 includes in 12 files follow the layer order\n"},
    {"GarageImplementingARacePortPasses",
     {{"items/Item.h", ""},
      {"race/ports/ILookApplier.h", Including("items/Item.h")},
      {"race/Car.cpp", Including("race/ports/ILookApplier.h")},
      {"garage/LookApplier.h", Including("race/ports/ILookApplier.h")}},
     0,
     "check-layers: 3 includes in 3 files follow the layer order\n"},
    {"NoUiFoldersIncludeEachOtherDownwardAndTheUiFoldersEverythingOfTheirFolder",
     {{"app/common/Json.h", ""},
      {"app/time/Clock.h", Including("app/common/Json.h")},
      {"app/account/Profile.h", Including("app/time/Clock.h")},
      {"app/screens/Popup.h", Including("app/scenes/Scene.h")},
      {"app/scenes/Scene.h", Including("app/account/Profile.h")},
      {"backend/facades/Car.h", Including("app/account/Profile.h")},
      {"backend/ui/Boot.h", "#include \"backend/facades/Car.h\"\n#include \"app/screens/Popup.h\"\n"}},
     0,
     "check-layers: 7 includes in 6 files follow the layer order\n"},
    {"SystemGeneratedAndTestIncludesAreSkipped",
     {{"core/base/Foo.h", "#include <vector>\n#include \"generated/Version.h\"\n#include <Local.h>\n"},
      {"core/base/Local.h", ""},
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

// The plain TESTs below use the same word only as a suite name and do not derive from this class.
// No clash follows, because the parameterised cases run under the prefixed suite name
// "Trees/CheckLayers", and gtest demands one fixture class per suite.
class CheckLayers : public ::testing::TestWithParam<LayerCase> {};

// Runs once for each row of `kCases`, with a new tree each time, so no file of one case can turn
// up in the report of another.
TEST_P(CheckLayers, ExitsAndReportsAsExpected) {
    const LayerCase& c = GetParam();
    Tree tree;
    for (const auto& [path, text] : c.files) tree.Write(path, text);
    // The script itself is the repository's own; only the tree it judges is the temporary one,
    // passed as its argument.
    const auto run = RunShell("bash " + ScriptPath("check-layers.sh") + " " + tree.Root());
    // Both checks are EXPECTs, so a wrong exit code still lets the text comparison run and show
    // what the script printed.
    EXPECT_EQ(run.code, c.code);
    EXPECT_EQ(run.output, c.output);
}

// gtest accepts only unique names of letters, digits and underscores from a name generator, so a
// new row needs a name of that kind that is not taken yet.
INSTANTIATE_TEST_SUITE_P(Trees, CheckLayers, ::testing::ValuesIn(kCases), Scripts::Testing::CaseName<LayerCase>);

// With `--list` the script prints its table instead of judging includes, and it marks which of the
// allowed folders exist in the given tree.
TEST(CheckLayers, ListsEachFoldersAllowedFolders) {
    Tree tree;
    // Empty files are enough, since only the presence of their folders matters. They put app,
    // items and race/ports in the tree, which is why the items row is expected to name app as
    // present and the shop row to be marked as absent.
    tree.Write("app/Menu.h", "");
    tree.Write("items/Item.h", "");
    tree.Write("race/ports/ILookApplier.h", "");
    const auto run = RunShell("bash " + ScriptPath("check-layers.sh") + " --list " + tree.Root());
    EXPECT_EQ(run.code, 0) << run.output;
    // Each entry is looked up separately, so their order here is free. The items entry is one
    // string over two lines, because its second line must follow the first directly. The row for
    // math shows a dash, which fits the case above in which engine/math may not include
    // engine/platform.
    for (const char* line : {
             "  math                 -\n",
             "  items                app/common app/time app/tracking app/account core/base\n"
             "                        in this tree: app\n",
             "  shop                 lobby backend items app core  (not in this tree)\n",
             "  race/ports           items app\n",
         })
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "in:\n" << run.output;
}

// A row of a ports folder may not widen what the ports folder may include; checked on a copy of the
// script with such a row added.
TEST(CheckLayers, PortsRowNamingMoreThanItsFolderFails) {
    // This tree holds the changed script as well as the sources it judges, and the repository's
    // script is only read.
    Tree tree;
    std::ifstream in(ScriptPath("check-layers.sh"));
    // Stream buffer iterators copy every character, spaces and line ends included, and `{}` is the
    // end iterator. A script that cannot be opened gives an empty text, which the anchor check
    // below then catches.
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const std::string anchor = "folder_table='\n";
    const auto at = text.find(anchor);
    // Without this check a missing anchor would go on as `npos` plus 15, the anchor's length,
    // which wraps round to 14 and would put the row at a meaningless place or throw.
    ASSERT_NE(at, std::string::npos);
    // The row lands directly after the table's opening quote and so becomes its first row. It
    // names one folder that race may include, items, and one that it may not, netformat; only the
    // second is expected in the report.
    text.insert(at + anchor.size(), "race/ports  items netformat\n");
    // The copy sits in a scripts folder inside the judged tree, and the expected output shows that
    // this folder is not itself reported.
    tree.Write("scripts/check-layers.sh", text);
    // The three files exist but include nothing, so the single offence can come only from the
    // added row and not from an include.
    tree.Write("race/ports/ILookApplier.h", "");
    tree.Write("items/Item.h", "");
    tree.Write("netformat/Codec.h", "");
    // Unlike the other tests, this one runs the copy in the tree, since only the copy has the
    // extra row.
    const auto run = RunShell("bash " + tree.Root() + "/scripts/check-layers.sh " + tree.Root());
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.output,
              "check-layers: the row of race/ports names netformat, which race may not include\n"
              "check-layers: 1 offence(s) against the layer table\n");
}

// Applies the rules to the real sources, so a forbidden include anywhere the script looks fails
// this test, with the script's report as the message.
TEST(CheckLayers, RepositoryTreeFollowsTheLayerOrder) {
    // `DRIVORA_SOURCE_DIR` is a string macro that has to be defined when this file is compiled.
    const auto run = RunShell("bash " + ScriptPath("check-layers.sh") + " " + DRIVORA_SOURCE_DIR);
    EXPECT_EQ(run.code, 0) << run.output;
    // Only the fixed end of the success line is searched for, because the counts in front of it
    // change whenever a file or an include is added.
    EXPECT_NE(run.output.find("follow the layer order"), std::string::npos) << run.output;
}

}  // namespace
