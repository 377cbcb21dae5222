#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/DataFiles.h"
#include "engine/platform/Log.h"
#include "tests/support/TempDataFolder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

class DataFilesTest : public Testing::DataFolderTest {};

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(DataFilesTest, WrittenTextReadsBackAndLeadingSlashNamesTheSameFile) {
    ASSERT_TRUE(DataFiles::WriteText("/userprofile.json", "{\"name\":\"Ana\"}"));
    EXPECT_TRUE(DataFiles::Exists("userprofile.json"));
    EXPECT_EQ(DataFiles::ReadText("userprofile.json"), "{\"name\":\"Ana\"}");
    EXPECT_EQ(Slurp(dataPath / "userprofile.json"), "{\"name\":\"Ana\"}");

    ASSERT_TRUE(DataFiles::WriteText("userprofile.json", "second"));
    EXPECT_EQ(DataFiles::ReadText("/userprofile.json"), "second");
}

TEST_F(DataFilesTest, SavesShareOneSyncPerFolderUntilThePendingFoldersAreSynced) {
    DataFiles::SyncPendingFolders();  // what earlier tests left
    Testing::RecordedFolderSyncs syncs;
    ASSERT_TRUE(DataFiles::WriteText("userprofile.json", "a"));
    ASSERT_TRUE(DataFiles::WriteText("userprofile.json", "b"));
    ASSERT_TRUE(DataFiles::WriteText("settings.json", "c"));
    ASSERT_TRUE(DataFiles::WriteText("prefs/preferences.json", "d"));
    EXPECT_TRUE(syncs.synced.empty());
    EXPECT_EQ(Slurp(dataPath / "userprofile.json"), "b");  // in place before its folder is synced

    DataFiles::SyncPendingFolders();
    EXPECT_EQ(syncs.synced, (std::vector<fs::path>{dataPath, dataPath / "prefs"}));
    DataFiles::SyncPendingFolders();
    EXPECT_EQ(syncs.synced.size(), 2u);
}

TEST_F(DataFilesTest, MissingFileReadsAsNothingWithoutAnError) {
    LogCapture log;
    EXPECT_EQ(DataFiles::ReadText("absent.json"), std::nullopt);
    EXPECT_FALSE(DataFiles::Exists("absent.json"));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(DataFilesTest, UnreadableFileLogsAnError) {
    fs::create_directories(dataPath / "folder.json");
    LogCapture log;
    EXPECT_EQ(DataFiles::ReadText("folder.json"), std::nullopt);
    EXPECT_TRUE(log.Has(LogLevel::Error, "folder.json"));
}

TEST_F(DataFilesTest, WriteInterruptedAtAnyStageKeepsOldFileAndLeavesNoTemp) {
    for (const char* stage : {"create", "write", "rename"}) {
        ASSERT_TRUE(DataFiles::WriteText("save.json", "old contents"));
        LogCapture log;
        {
            const Testing::FailingDataFiles failing(stage);
            EXPECT_FALSE(DataFiles::WriteText("save.json", "new contents that never land")) << stage;
        }
        EXPECT_TRUE(log.Has(LogLevel::Error, "save.json")) << stage;
        EXPECT_EQ(DataFiles::ReadText("save.json"), "old contents") << stage;
        EXPECT_FALSE(fs::exists(dataPath / "save.json.tmp")) << stage;
    }
}

TEST_F(DataFilesTest, WriteOverAFolderFailsAndLeavesNoTemp) {
    fs::create_directories(dataPath / "taken" / "inside");
    LogCapture log;
    EXPECT_FALSE(DataFiles::WriteText("taken", "x"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "taken"));
    EXPECT_TRUE(fs::is_directory(dataPath / "taken" / "inside"));
    EXPECT_FALSE(fs::exists(dataPath / "taken.tmp"));
}

TEST_F(DataFilesTest, NamesThatLeaveTheFolderAreRefused) {
    ASSERT_TRUE(DataFiles::WriteText("keep.txt", "kept"));
    for (const char* name : {"", "/", "../escape.txt", "a/../../escape.txt", "sub/..", "..", ".", "//escape.txt", "dir/"}) {
        LogCapture log;
        EXPECT_FALSE(DataFiles::WriteText(name, "x")) << name;
        EXPECT_EQ(DataFiles::ReadText(name), std::nullopt) << name;
        EXPECT_FALSE(DataFiles::Exists(name)) << name;
        EXPECT_FALSE(DataFiles::Delete(name)) << name;
        EXPECT_EQ(log.Count(LogLevel::Error, "Refused"), 4) << name;
    }
    EXPECT_FALSE(fs::exists(root.path / "escape.txt"));
    EXPECT_FALSE(fs::exists("/escape.txt"));
    EXPECT_EQ(DataFiles::ReadText("keep.txt"), "kept");
}

TEST_F(DataFilesTest, NamesInSubFoldersAreAllowed) {
    EXPECT_TRUE(DataFiles::WriteText("ghosts/track1.bin", "lap"));
    EXPECT_EQ(DataFiles::ReadText("/ghosts/track1.bin"), "lap");
}

TEST_F(DataFilesTest, ListFilesShowsTopLevelFilesOnlySorted) {
    ASSERT_TRUE(DataFiles::WriteText("b.json", "1"));
    ASSERT_TRUE(DataFiles::WriteText("a.json", "2"));
    ASSERT_TRUE(DataFiles::WriteText("prefs/inner.json", "3"));
    fs::create_directories(dataPath / "empty");
    EXPECT_EQ(DataFiles::ListFiles(), (std::vector<std::string>{"a.json", "b.json"}));
}

TEST_F(DataFilesTest, DeleteAllTopLevelFilesLeavesSubFolders) {
    ASSERT_TRUE(DataFiles::WriteText("a.json", "1"));
    ASSERT_TRUE(DataFiles::WriteText("b.json", "2"));
    ASSERT_TRUE(DataFiles::WriteText("prefs/inner.json", "3"));

    EXPECT_EQ(DataFiles::DeleteAllTopLevelFiles(), 2);

    EXPECT_TRUE(DataFiles::ListFiles().empty());
    EXPECT_EQ(DataFiles::ReadText("prefs/inner.json"), "3");
}

TEST_F(DataFilesTest, DeleteReportsWhetherAFileWasRemoved) {
    ASSERT_TRUE(DataFiles::WriteText("a.json", "1"));
    EXPECT_TRUE(DataFiles::Delete("/a.json"));
    EXPECT_FALSE(DataFiles::Exists("a.json"));
    EXPECT_FALSE(DataFiles::Delete("a.json"));
}

TEST_F(DataFilesTest, AtomicWriteKeepsBinaryBytesExactly) {
    const std::string bytes("\0\x01\xff\r\n\0end", 9);
    const fs::path path = root.path / "raw" / "blob.bin";
    ASSERT_TRUE(DataFiles::WriteFileAtomic(path, bytes));
    EXPECT_EQ(DataFiles::ReadFile(path), bytes);
    EXPECT_EQ(DataFiles::ReadFile(root.path / "raw" / "none.bin"), std::nullopt);
}

}  // namespace
}  // namespace Engine
