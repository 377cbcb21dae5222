/*
 * Checks how the layout of the on-screen race controls travels from the layout editor through its
 * file to the race HUD. The editor writes a gzip file, which the HUD reads back, and a plain JSON
 * copy beside it that is not read. A layout is a list of entries named by control mode and by
 * Default or Manual, and the position of a slot in an entry decides which control it describes.
 * Tests save through the editor or write a file by hand, then make the HUD and run one frame
 * before looking at it, because the file must be in place before the HUD is made.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/common/JsonWrapper.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/Gzip.h"
#include "tests/race_ui/HudFixture.h"
#include "tests/support/TempDataFolder.h"

using namespace Vexor::Drivora2;
using namespace Vexor::Drivora2::Testing;
using Type = GamePlayButtonType::GameBtnType;
using Engine::Vector2;

namespace {

std::vector<M_ControlSettings> ReadList(const std::string& json) {
    return Vexor::Utilities::JsonWrapper::DeserializeObject<std::vector<M_ControlSettings>>(json);
}

/// A slot's file object with the given position and active state; the rest authored-like.
std::string SlotJson(bool active, Vector2 at) {
    // std::to_string always uses a decimal point form with six digits, such as 10.000000, which is
    // valid JSON and precise enough for Near.
    return std::string("{\"active\":") + (active ? "true" : "false") + ",\"_anchoredPosition\":{\"x\":" + std::to_string(at.x) +
           ",\"y\":" + std::to_string(at.y) +
           "},\"_sizeDelta\":{\"x\":100,\"y\":100},\"_anchorMax\":{\"x\":0,\"y\":0},\"_anchorMin\":{\"x\":0,\"y\":0},"
           "\"_pivot\":{\"x\":0.5,\"y\":0.5},\"_localScale\":{\"x\":1,\"y\":1,\"z\":1},\"_localRotate\":{\"x\":0,\"y\":0,\"z\":0}}";
}

// Joins the slots with commas in the order given. The order carries meaning: the first slot
// applies to control 0, the second to control 1.
std::string EntryJson(const std::string& id, const std::vector<std::string>& slots) {
    std::string json = "{\"IDGroupControl\":\"" + id + "\",\"ControlTypeManual\":{\"ObjectDatas\":[";
    for (std::size_t i = 0; i < slots.size(); ++i) json += (i ? "," : "") + slots[i];
    return json + "]}}";
}

// Compares per axis with a tolerance of 0.001, since positions pass through JSON text and floats.
bool Near(Vector2 a, Vector2 b) { return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f; }

}  // namespace

TEST_F(HudTest, OpeningTheEditorWithoutAFileWritesBothFilesWithTheEightAuthoredEntries) {
    MakeEditor();
    ASSERT_TRUE(Engine::DataFiles::Exists(SettingControlGamePlay::kFile));
    const std::string json = FileJson();
    // A missing plain copy turns into an empty string and so fails the comparison.
    EXPECT_EQ(Engine::DataFiles::ReadText(SettingControlGamePlay::kPlainFile).value_or(""), json);
    // Compact, members in declared order.
    EXPECT_EQ(json.rfind("[{\"IDGroupControl\":\"AutoGas_Default\",\"ControlTypeManual\":{\"ObjectDatas\":[{\"active\":true,"
                         "\"_anchoredPosition\":{\"x\":",
                         0),
              0u);
    const std::vector<M_ControlSettings> list = ReadList(json);
    const std::vector<std::string> ids = {"AutoGas_Default", "AutoGasDritfLR_Default", "CustomGas_Default", "Accerometer_Default",
                                          "AutoGas_Manual",  "AutoGasDritfLR_Manual",  "CustomGas_Manual",  "Accerometer_Manual"};
    // Stops on a wrong count, because the loop indexes both lists together.
    ASSERT_EQ(list.size(), ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(ids[i]);
        EXPECT_EQ(list[i].IDGroupControl, ids[i]);
        // The mode comes from the text before the underscore, so "AutoGas_Default" and
        // "AutoGas_Manual" are held to the same authored state. Manual entries therefore start out
        // equal to the default ones.
        const auto mode = static_cast<Mode>(ControlModeOfId(ids[i]));
        const auto& slots = list[i].ControlTypeManual.ObjectDatas;
        ASSERT_EQ(slots.size(), AuthoredControls().size());
        for (std::size_t s = 0; s < slots.size(); ++s) {
            const AuthoredControl& authored = AuthoredControls()[s];
            EXPECT_EQ(slots[s].active, AuthoredActive(mode, authored.type)) << authored.name;
            EXPECT_TRUE(Near(slots[s]._anchoredPosition->ToVector2(), authored.anchoredPosition)) << authored.name;
            EXPECT_TRUE(Near(slots[s]._sizeDelta->ToVector2(), authored.size)) << authored.name;
        }
    }
    // The unpacked file reads back as the same list.
    EXPECT_EQ(Vexor::Utilities::JsonWrapper::SerializeObject(list), json);
}

TEST_F(HudTest, AManualCustomGasLayoutPutsTheFreeGasButtonAtTheMovedGasSlot) {
    SettingControlGamePlay& editor = MakeEditor();
    const std::size_t gas = SlotOf(Type::Gas);
    // Moves the slot in the editor only. SetManualControl and then SaveConfig carry it into the
    // file, from which the HUD made below takes it.
    Edited(gas).SetAnchoredPosition({-400.0f, 260.0f});
    editor.SetManualControl();
    editor.SaveConfig();

    InGameUI& hud = MakeHud();
    Frames(1);
    EXPECT_TRUE(Near(Hud(gas).AnchoredPosition(), {-400.0f, 260.0f}));
    Engine::RectTransform& free = *hud.BtnGAS->GetComponent<Engine::RectTransform>();
    EXPECT_TRUE(Near(free.Pivot(), {1.0f, 0.0f}));
    // World positions are compared because the free button is a separate rect with its own pivot,
    // so equal anchored positions would not prove that the two coincide on screen.
    const Engine::Vector3 slotAt = Hud(gas).GetGameObject().Position();
    const Engine::Vector3 freeAt = free.GetGameObject().Position();
    EXPECT_NEAR(freeAt.x, slotAt.x, 1e-3f);
    EXPECT_NEAR(freeAt.y, slotAt.y, 1e-3f);
}

TEST_F(HudTest, AShortManualLayoutChangesOnlyItsSlotsAndAHiddenSlotStaysHidden) {
    SetMode(Mode::AutoGas);
    // The entry describes two slots only: control 0 hidden at (10, 20) and control 1 shown at (30,
    // 40).
    WriteFileJson("[" + EntryJson("AutoGas_Manual", {SlotJson(false, {10.0f, 20.0f}), SlotJson(true, {30.0f, 40.0f})}) + "]");
    MakeHud();
    Frames(1);
    EXPECT_FALSE(Hud(0).GetGameObject().ActiveSelf());
    EXPECT_TRUE(Near(Hud(0).AnchoredPosition(), {10.0f, 20.0f}));
    EXPECT_TRUE(Hud(1).GetGameObject().ActiveSelf());
    EXPECT_TRUE(Near(Hud(1).AnchoredPosition(), {30.0f, 40.0f}));
    // Controls from index 2 on are not in the entry, so they must keep both the position and the
    // active state authored for this mode.
    for (std::size_t s = 2; s < AuthoredControls().size(); ++s) {
        SCOPED_TRACE(AuthoredControls()[s].name);
        EXPECT_TRUE(Near(Hud(s).AnchoredPosition(), AuthoredControls()[s].anchoredPosition));
        EXPECT_EQ(Hud(s).GetGameObject().ActiveSelf(), AuthoredActive(Mode::AutoGas, AuthoredControls()[s].type));
    }
}

TEST_F(HudTest, ThePlainCopyIsNeverRead) {
    MakeEditor();
    // Changes the plain copy alone. Were it read, control 0 would be hidden at (1, 2), which the
    // checks below would notice.
    ASSERT_TRUE(Engine::DataFiles::WriteText(SettingControlGamePlay::kPlainFile,
                                             "[" + EntryJson("CustomGas_Manual", {SlotJson(false, {1.0f, 2.0f})}) + "]"));
    MakeHud();
    Frames(1);
    EXPECT_TRUE(Hud(0).GetGameObject().ActiveSelf());
    EXPECT_TRUE(Near(Hud(0).AnchoredPosition(), AuthoredControls()[0].anchoredPosition));
}

TEST_F(HudTest, ALayoutFileThatDoesNotReadIsKeptAsideAndTakenAsNoFile) {
    struct Row {
        const char* name;
        std::string bytes;
    };
    // Complete except for _pivot, and set to hidden at (1, 2), so a slot that was applied in spite
    // of the gap would show on the HUD.
    const std::string slotWithoutPivot =
        "{\"active\":false,\"_anchoredPosition\":{\"x\":1,\"y\":2},\"_sizeDelta\":{\"x\":1,\"y\":1},"
        "\"_anchorMax\":{\"x\":0,\"y\":0},\"_anchorMin\":{\"x\":0,\"y\":0},"
        "\"_localScale\":{\"x\":1,\"y\":1,\"z\":1},\"_localRotate\":{\"x\":0,\"y\":0,\"z\":0}}";
    // The rows fail at successive stages: unpacking, parsing, then reading the members. Eight
    // bytes are fewer than the ten of a gzip header, so the second row cannot be unpacked at all.
    const std::vector<Row> rows = {
        {"not gzip", "[{\"IDGroupControl\":\"CustomGas_Manual\"}]"},
        {"truncated gzip", Engine::Gzip::Compress("[]").substr(0, 8)},
        {"gzip of a text that is no JSON", Engine::Gzip::Compress("[{\"IDGroupControl\":")},
        {"a slot lacking a vector member", Engine::Gzip::Compress("[" + EntryJson("CustomGas_Manual", {slotWithoutPivot}) + "]")},
        {"a vector member of another kind",
         Engine::Gzip::Compress("[" + EntryJson("CustomGas_Manual", {"{\"active\":false,\"_anchoredPosition\":\"left\"}"}) + "]")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Starts each row with an empty data folder, so that the count of kept files below belongs
        // to this row alone.
        Engine::Testing::RemoveDataFolder(DataPath());
        ASSERT_TRUE(Engine::DataFiles::WriteText(SettingControlGamePlay::kFile, row.bytes));
        InGameUI& hud = MakeHud();
        Frames(1);
        // The HUD keeps its authored layout.
        EXPECT_TRUE(Hud(0).GetGameObject().ActiveSelf());
        EXPECT_TRUE(Near(Hud(0).AnchoredPosition(), AuthoredControls()[0].anchoredPosition));
        // The file went aside.
        EXPECT_FALSE(Engine::DataFiles::Exists(SettingControlGamePlay::kFile));
        int kept = 0;
        for (const auto& entry : std::filesystem::directory_iterator(DataPath() / SettingControlGamePlay::kFolder / "corrupt")) {
            EXPECT_EQ(entry.path().filename().string().rfind("ButtonInGame.", 0), 0u);
            ++kept;
        }
        // Exactly one file: the bad one is kept once, neither lost nor copied twice.
        EXPECT_EQ(kept, 1);
        // The editor then writes a fresh file.
        ASSERT_TRUE(Engine::DataFiles::WriteText(SettingControlGamePlay::kFile, row.bytes));
        // The HUD has moved the first bad file away, so the same bytes were written again to make
        // the editor meet them itself. It must end up with the eight authored entries, in memory
        // and on disk.
        SettingControlGamePlay& editor = MakeEditor();
        ASSERT_TRUE(editor.settings.has_value());
        EXPECT_EQ(editor.settings->size(), 8u);
        EXPECT_EQ(ReadList(FileJson()).size(), 8u);
        // Both objects are destroyed and a frame is run, so the next row does not find this row's
        // HUD or editor still there.
        Engine::Destroy(hud.GetGameObject());
        Engine::Destroy(editor.GetGameObject());
        Frames(1);
    }
}

TEST_F(HudTest, TheDefaultEntriesKeepTheAuthoredArrangementAfterAManualSave) {
    SetMode(Mode::AutoGas);
    SettingControlGamePlay& editor = MakeEditor();
    Edited(0).SetAnchoredPosition({600.0f, 300.0f});
    editor.SetManualControl();
    editor.SaveConfig();
    const std::vector<M_ControlSettings> list = ReadList(FileJson());
    ASSERT_EQ(list.size(), 8u);
    // Entry 0 is AutoGas_Default and entry 4 is AutoGas_Manual, so the saved move to (600, 300)
    // may appear only in the latter.
    EXPECT_TRUE(Near(list[0].ControlTypeManual.ObjectDatas[0]._anchoredPosition->ToVector2(), AuthoredControls()[0].anchoredPosition));
    EXPECT_TRUE(Near(list[4].ControlTypeManual.ObjectDatas[0]._anchoredPosition->ToVector2(), {600.0f, 300.0f}));

    // OnDefault puts the edited control back from the default entry, and isChange then marks the
    // editor as having something new to save.
    editor.OnDefault();
    EXPECT_TRUE(Near(Edited(0).AnchoredPosition(), AuthoredControls()[0].anchoredPosition));
    EXPECT_TRUE(editor.isChange);
}

TEST(ControlModeOfIdTest, TheTextBeforeTheFirstUnderscoreNamesTheMode) {
    // The prefix may be a mode's name or its number: "2_Manual" gives 2, and "7_Manual" gives 7
    // although no name here maps to it. Without an underscore the whole text is the prefix, and an
    // unknown name gives 0.
    struct Row {
        const char* id;
        int mode;
    } rows[] = {
        {"AutoGasDritfLR_Manual", 2}, {"Accerometer_Default", 3}, {"AutoGas", 1}, {"Unknown_Manual", 0}, {"2_Manual", 2}, {"7_Manual", 7}};
    for (const Row& row : rows) EXPECT_EQ(ControlModeOfId(row.id), row.mode) << row.id;
}
