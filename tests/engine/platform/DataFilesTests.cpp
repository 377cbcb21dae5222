#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/DataSync.h"
#include "engine/platform/Log.h"
#include "tests/support/TempDataFolder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Names given to DataFiles in these tests are looked up under the fixture's dataPath.
class DataFilesTest : public Testing::DataFolderTest {};

// Reads the disk directly, so unlike DataFiles::ReadText it does not wait for a save that is still
// syncing. A missing file gives an empty string.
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
    // Starts recording only after the leftovers are synced, so that just the four saves below can
    // appear in the list.
    Testing::RecordedFolderSyncs syncs;
    ASSERT_TRUE(DataFiles::WriteText("userprofile.json", "a"));
    ASSERT_TRUE(DataFiles::WriteText("userprofile.json", "b"));
    ASSERT_TRUE(DataFiles::WriteText("settings.json", "c"));
    ASSERT_TRUE(DataFiles::WriteText("prefs/preferences.json", "d"));
    EXPECT_TRUE(syncs.synced.empty());
    EXPECT_EQ(Slurp(dataPath / "userprofile.json"), "b");  // in place before its folder is synced

    DataFiles::SyncPendingFolders();
    // Four saves touched two folders, so there are two syncs, in the order in which the folders
    // were first written to.
    EXPECT_EQ(syncs.synced, (std::vector<fs::path>{dataPath, dataPath / "prefs"}));
    DataFiles::SyncPendingFolders();
    // The second call found nothing pending, so the count stays at 2.
    EXPECT_EQ(syncs.synced.size(), 2u);
}

TEST_F(DataFilesTest, MissingFileReadsAsNothingWithoutAnError) {
    LogCapture log;
    EXPECT_EQ(DataFiles::ReadText("absent.json"), std::nullopt);
    EXPECT_FALSE(DataFiles::Exists("absent.json"));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(DataFilesTest, UnreadableFileLogsAnError) {
    // A folder under the asked name exists but cannot be read as a file, which is an error, while
    // an absent file is a normal answer and is not logged.
    fs::create_directories(dataPath / "folder.json");
    LogCapture log;
    EXPECT_EQ(DataFiles::ReadText("folder.json"), std::nullopt);
    EXPECT_TRUE(log.Has(LogLevel::Error, "folder.json"));
}

TEST_F(DataFilesTest, WriteInterruptedAtAnyStageKeepsOldFileAndLeavesNoTemp) {
    for (const char* stage : {"create", "write", "sync", "rename"}) {
        // Puts the old contents back for each stage, so that every round starts from the same
        // file.
        ASSERT_TRUE(DataFiles::WriteText("save.json", "old contents"));
        LogCapture log;
        {
            // Lives only in this inner block, so the failure is over before the old contents are
            // read back and before the next round's first save.
            const Testing::FailingDataFiles failing(stage);
            EXPECT_FALSE(DataFiles::WriteText("save.json", "new contents that never land")) << stage;
        }
        EXPECT_TRUE(log.Has(LogLevel::Error, "save.json")) << stage;
        EXPECT_EQ(DataFiles::ReadText("save.json"), "old contents") << stage;
        EXPECT_FALSE(fs::exists(dataPath / "save.json.tmp")) << stage;
    }
}

TEST_F(DataFilesTest, ABatchsSavesLandTogetherWhenTheOutermostBatchEnds) {
    ASSERT_TRUE(DataFiles::WriteText("a.json", "old a"));
    // No stage has the name "none", so nothing fails here; the object is used for its record of
    // the sync calls.
    const Testing::FailingDataFiles recorded("none");
    std::vector<std::string> told;
    {
        const DataFiles::SaveBatch batch;
        {
            // The end of this inner batch lands nothing, since the outer one is still open; the
            // checks further down find no callback run and no sync made.
            const DataFiles::SaveBatch inner;
            DataFiles::WriteTextInBatch("a.json", "new a", [&](bool saved) { told.push_back(saved ? "a saved" : "a failed"); });
        }
        DataFiles::WriteTextInBatch("sub/b.json", "b", [&](bool saved) { told.push_back(saved ? "b saved" : "b failed"); });
        DataFiles::WriteTextInBatch("c.json", "c");
        EXPECT_TRUE(told.empty());
        EXPECT_TRUE(recorded.syncCalls.empty());
        // Reading a file whose save still waits in an open batch gives the old contents and does
        // not make the save land.
        EXPECT_EQ(DataFiles::ReadText("a.json"), "old a");
        EXPECT_FALSE(DataFiles::Exists("sub/b.json"));
    }
    // c.json was saved without a callback, so only two results are told, in the order the saves
    // were made.
    EXPECT_EQ(told, (std::vector<std::string>{"a saved", "b saved"}));
    // The three files went to the disk in one sync call, which is what a batch saves over three
    // separate writes.
    ASSERT_EQ(recorded.syncCalls.size(), 1u);
    EXPECT_EQ(recorded.syncCalls[0].size(), 3u);
    EXPECT_EQ(DataFiles::ReadText("a.json"), "new a");
    EXPECT_EQ(DataFiles::ReadText("sub/b.json"), "b");
    EXPECT_EQ(DataFiles::ReadText("c.json"), "c");
    for (const char* temp : {"a.json.tmp", "sub/b.json.tmp", "c.json.tmp"}) EXPECT_FALSE(fs::exists(dataPath / temp)) << temp;
}

TEST_F(DataFilesTest, ABatchedSaveThatFailsAtAnyStageIsToldSoAndKeepsItsOldFile) {
    for (const char* stage : {"create", "write", "sync", "rename"}) {
        ASSERT_TRUE(DataFiles::WriteText("a.json", "old a"));
        ASSERT_TRUE(DataFiles::WriteText("b.json", "old b"));
        LogCapture log;
        std::map<std::string, bool> told;
        {
            // Declared before the batch and so destroyed after it. The saves land in the batch's
            // destructor, and the failure must still be in force at that moment.
            const Testing::FailingDataFiles failing(stage, "a.json");
            const DataFiles::SaveBatch batch;
            DataFiles::WriteTextInBatch("a.json", "new a", [&](bool saved) { told["a"] = saved; });
            DataFiles::WriteTextInBatch("b.json", "new b", [&](bool saved) { told["b"] = saved; });
        }
        // One failing file does not take down its neighbour: b.json lands and is told true
        // although a.json failed in the same batch.
        EXPECT_EQ(told, (std::map<std::string, bool>{{"a", false}, {"b", true}})) << stage;
        EXPECT_EQ(DataFiles::ReadText("a.json"), "old a") << stage;
        EXPECT_EQ(DataFiles::ReadText("b.json"), "new b") << stage;
        EXPECT_FALSE(fs::exists(dataPath / "a.json.tmp")) << stage;
        EXPECT_TRUE(log.Has(LogLevel::Error, "a.json")) << stage;
        EXPECT_FALSE(log.Has(LogLevel::Error, "b.json")) << stage;
    }
}

TEST_F(DataFilesTest, AFileSavedOrDeletedAgainWhileItsBatchedSaveWaitsEndsWithTheLaterChange) {
    // The callbacks hold this by reference, so it has to outlive the batch that runs them.
    std::vector<bool> told;
    {
        const DataFiles::SaveBatch batch;
        DataFiles::WriteTextInBatch("a.json", "1", [&](bool saved) { told.push_back(saved); });
        DataFiles::WriteTextInBatch("a.json", "2", [&](bool saved) { told.push_back(saved); });
        EXPECT_EQ(DataFiles::ReadText("a.json"), "1");  // the first landed before the second was written
        // The direct write must win although the batch ends after it. If the waiting save were
        // still landed at the end, b.json would go back to "batched".
        DataFiles::WriteTextInBatch("b.json", "batched");
        EXPECT_TRUE(DataFiles::WriteText("b.json", "direct"));
        DataFiles::WriteTextInBatch("c.json", "batched");
        // No c.json was there before, so the delete can only succeed by taking the waiting save
        // into account, and the batch's end must not bring the file back.
        EXPECT_TRUE(DataFiles::Delete("c.json"));
    }
    EXPECT_EQ(told, (std::vector<bool>{true, true}));
    EXPECT_EQ(DataFiles::ReadText("a.json"), "2");
    EXPECT_EQ(DataFiles::ReadText("b.json"), "direct");
    EXPECT_FALSE(DataFiles::Exists("c.json"));
}

// On the real file system a batch's syncs run in the background: its saves land (and are told)
// at a frame's end after the syncs answered, when their files are touched, or at FinishSaves.
TEST_F(DataFilesTest, ABatchsBackgroundSavesLandWhenAnsweredOrWhenTheirFileIsTouched) {
    if (!BackgroundSync::Available()) GTEST_SKIP() << "no background syncs here";
    ASSERT_TRUE(DataFiles::WriteText("a.json", "old a"));
    std::vector<std::string> told;
    // Makes a callback that notes its file's name and result. It keeps the name as a pointer,
    // which is fine for the literals passed here, and told by reference.
    const auto tell = [&](const char* name) { return [&told, name](bool saved) { told.push_back(std::string(name) + (saved ? " saved" : " failed")); }; };
    {
        const DataFiles::SaveBatch batch;
        DataFiles::WriteTextInBatch("a.json", "new a", tell("a"));
        DataFiles::WriteTextInBatch("sub/b.json", "b", tell("b"));
        DataFiles::WriteTextInBatch("c.json", "c", tell("c"));
    }
    EXPECT_TRUE(told.empty());  // not landed yet: on disk each file is whole, old or new
    EXPECT_TRUE(Slurp(dataPath / "a.json") == "old a" || Slurp(dataPath / "a.json") == "new a");

    // Reading a syncing file waits for it; the others that answered by then land with it.
    EXPECT_EQ(DataFiles::ReadText("a.json"), "new a");
    // Stops the test if nothing was told, since front() on an empty vector is undefined.
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.front(), "a saved");

    // What is left lands at a frame's end once the kernel answered, each when its own answer came.
    for (int frame = 0; told.size() < 3 && frame < 100000; ++frame) DataFiles::SyncPendingFolders();
    // Compared as a set because the files may be answered in any order. The size check that
    // follows catches a save told twice, which a set would hide.
    EXPECT_EQ(std::set<std::string>(told.begin(), told.end()), (std::set<std::string>{"a saved", "b saved", "c saved"}));
    EXPECT_EQ(told.size(), 3u);
    EXPECT_EQ(Slurp(dataPath / "sub/b.json"), "b");
    EXPECT_EQ(Slurp(dataPath / "c.json"), "c");
    for (const char* temp : {"a.json.tmp", "sub/b.json.tmp", "c.json.tmp"}) EXPECT_FALSE(fs::exists(dataPath / temp)) << temp;
}

TEST_F(DataFilesTest, EveryWayOfTouchingASyncingFileSeesItsNewContent) {
    if (!BackgroundSync::Available()) GTEST_SKIP() << "no background syncs here";
    // Each entry touches a.json in one way while its batched save may still be syncing. The first
    // two expect to see the batched file, the others replace or remove it.
    const std::vector<std::pair<const char*, std::function<void()>>> touches = {
        {"exists", [] { EXPECT_TRUE(DataFiles::Exists("a.json")); }},
        {"list", [] { EXPECT_EQ(DataFiles::ListFiles(), std::vector<std::string>{"a.json"}); }},
        {"write", [] { ASSERT_TRUE(DataFiles::WriteText("a.json", "direct")); }},
        {"delete", [] { EXPECT_TRUE(DataFiles::Delete("a.json")); }},
        {"batch again", [] {
             const DataFiles::SaveBatch batch;
             DataFiles::WriteTextInBatch("a.json", "direct");
         }},
    };
    for (const auto& [name, touch] : touches) {
        // Finishes whatever the last round left running before its folder is removed, so no late
        // save can land in the next round's folder.
        DataFiles::FinishSaves();
        fs::remove_all(dataPath);
        bool told = false;
        {
            const DataFiles::SaveBatch batch;
            DataFiles::WriteTextInBatch("a.json", "batched", [&](bool saved) { told = saved; });
        }
        touch();
        // The touch alone must have landed the batched save and told its result, even where it
        // then replaced or deleted the file.
        EXPECT_TRUE(told) << name;
        // Needed for "batch again", whose second save may itself still be in the background.
        DataFiles::FinishSaves();
        // Exists and list leave the batched contents, both ways of writing leave "direct", and
        // after a delete Slurp finds no file and returns an empty string.
        const std::string want = std::string(name) == "delete" ? "" : std::string(name) == "exists" || std::string(name) == "list" ? "batched" : "direct";
        EXPECT_EQ(Slurp(dataPath / "a.json"), want) << name;
        EXPECT_FALSE(fs::exists(dataPath / "a.json.tmp")) << name;
    }
}

// The background saves' failures on the real file system, each beside a save that succeeds in the
// same batch: the failing one is told so, logged, and leaves what was there.
TEST_F(DataFilesTest, ABackgroundSaveThatTheFileSystemRefusesKeepsWhatWasThere) {
    // One way for the file system to refuse a save: arrange puts the obstacle in place, logged is
    // part of the error expected, and left checks that the obstacle or the old file is untouched.
    struct Case {
        const char* name;
        const char* file;
        std::function<void(const fs::path&)> arrange;
        const char* logged;
        std::function<void(const fs::path&)> left;  // checks what is left where the save went
    };
    const std::vector<Case> cases = {
        {"temp name is a folder", "a.json", [](const fs::path& data) { fs::create_directories(data / "a.json.tmp" / "inside"); },
         "cannot create",
         [](const fs::path& data) {
             EXPECT_EQ(Slurp(data / "a.json"), "old");
             EXPECT_TRUE(fs::is_directory(data / "a.json.tmp" / "inside"));
         }},
        {"name is a folder", "a.json",
         [](const fs::path& data) {
             // The loop has already written a.json as a file, which must go before a folder of
             // that name can be made.
             fs::remove(data / "a.json");
             fs::create_directories(data / "a.json" / "inside");
         },
         "rename failed",
         [](const fs::path& data) {
             EXPECT_TRUE(fs::is_directory(data / "a.json" / "inside"));
             // Here the temporary file was written and only the rename failed, so the save has to
             // remove it itself.
             EXPECT_FALSE(fs::exists(data / "a.json.tmp"));
         }},
        {"parent is a file", "blocked/a.json", [](const fs::path& data) { std::ofstream(data / "blocked") << "file"; }, "cannot create",
         [](const fs::path& data) { EXPECT_EQ(Slurp(data / "blocked"), "file"); }},
    };
    for (const Case& c : cases) {
        DataFiles::FinishSaves();
        fs::remove_all(dataPath);
        ASSERT_TRUE(DataFiles::WriteText("a.json", "old"));
        ASSERT_TRUE(DataFiles::WriteText("b.json", "old b"));
        // Comes after the two plain saves, which need the names free, and before the log capture,
        // so that only the batch's own errors are looked at.
        c.arrange(dataPath);
        LogCapture log;
        std::map<std::string, bool> told;
        {
            const DataFiles::SaveBatch batch;
            DataFiles::WriteTextInBatch(c.file, "new", [&](bool saved) { told["a"] = saved; });
            DataFiles::WriteTextInBatch("b.json", "new b", [&](bool saved) { told["b"] = saved; });
        }
        // The results may still be on their way when the batch ends; this waits until both
        // callbacks have run.
        DataFiles::FinishSaves();
        EXPECT_EQ(told, (std::map<std::string, bool>{{"a", false}, {"b", true}})) << c.name;
        EXPECT_TRUE(log.Has(LogLevel::Error, c.logged)) << c.name;
        EXPECT_TRUE(log.Has(LogLevel::Error, c.file)) << c.name;
        EXPECT_FALSE(log.Has(LogLevel::Error, "b.json")) << c.name;
        EXPECT_EQ(Slurp(dataPath / "b.json"), "new b") << c.name;
        // The checks inside left do not name their case, so the trace adds it to any failure they
        // report.
        SCOPED_TRACE(c.name);
        c.left(dataPath);
    }
}

TEST_F(DataFilesTest, ASaveIntoAFolderThatWasRemovedMakesItAgain) {
    // Both ways of saving are reduced to one function that returns whether the save succeeded, so
    // the same steps can run for each.
    const std::vector<std::pair<const char*, std::function<bool(const char*)>>> ways = {
        {"direct", [](const char* name) { return DataFiles::WriteText(name, "again"); }},
        {"batched", [](const char* name) {
             bool told = false;
             {
                 const DataFiles::SaveBatch batch;
                 DataFiles::WriteTextInBatch(name, "again", [&](bool saved) { told = saved; });
             }
             // Without this wait told could still be false for a save that goes on to succeed, and
             // the callback would later write to a variable that is gone.
             DataFiles::FinishSaves();
             return told;
         }},
    };
    for (const auto& [way, save] : ways) {
        ASSERT_TRUE(DataFiles::WriteText("sub/first.json", "first")) << way;
        // The folder was made by an earlier save and is then taken away, so a save that relied on
        // having made it once would fail. Further down the whole data folder goes too, which means
        // two levels have to be made again.
        fs::remove_all(dataPath / "sub");
        EXPECT_TRUE(save("sub/second.json")) << way;
        EXPECT_EQ(Slurp(dataPath / "sub/second.json"), "again") << way;
        fs::remove_all(dataPath);
        EXPECT_TRUE(save("sub/third.json")) << way;
        EXPECT_EQ(Slurp(dataPath / "sub/third.json"), "again") << way;
    }
}

TEST_F(DataFilesTest, AFolderThatCannotBeWrittenKeepsItsFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    ASSERT_TRUE(DataFiles::WriteText("locked/a.json", "old"));
    // The folder can still be entered and read, but no new name can be made in it, so the save
    // already fails at creating its temporary file.
    fs::permissions(dataPath / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    LogCapture log;
    // Starts as true so that a callback that never runs fails the test as well.
    bool told = true;
    {
        const DataFiles::SaveBatch batch;
        DataFiles::WriteTextInBatch("locked/a.json", "new", [&](bool saved) { told = saved; });
    }
    DataFiles::FinishSaves();
    EXPECT_FALSE(DataFiles::WriteText("locked/a.json", "new"));
    // Restored before the checks, so the folder can be cleaned up whatever they find.
    fs::permissions(dataPath / "locked", fs::perms::owner_all);
    EXPECT_FALSE(told);
    // One error from the batched save and one from the direct one.
    EXPECT_EQ(log.Count(LogLevel::Error, "cannot create"), 2);
    EXPECT_EQ(Slurp(dataPath / "locked/a.json"), "old");
}

// A process that ends while its saves are still in the kernel's hands finds them all in place.
TEST_F(DataFilesTest, SavesStillRunningAtExitLandBeforeTheProcessEnds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs this test again from the start, and saves where its parent looks.
    constexpr const char* kFolder = "DRIVORA_TEST_EXIT_DATA";
    const char* inherited = std::getenv(kFolder);
    // The child has a fixture and a data folder of its own. The environment variable, set only by
    // the parent, is how it learns the folder that the parent will look in.
    const fs::path folder = inherited ? fs::path(inherited) : dataPath;
    if (!inherited) ::setenv(kFolder, dataPath.c_str(), 1);
    // The child leaves right after its batch ends, without calling FinishSaves. std::exit still
    // runs exit handlers and static destructors, so the saves can be finished there.
    EXPECT_EXIT(
        {
            Application::SetPersistentDataPath(folder);
            DataFiles::WriteText("a.json", "old a");
            {
                const DataFiles::SaveBatch batch;
                for (const char* name : {"a.json", "b.json", "sub/c.json", "sub/d.json"}) DataFiles::WriteTextInBatch(name, std::string("new ") + name);
            }
            fs::remove_all(root.path);  // the child's own, never used
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    ::unsetenv(kFolder);
    for (const char* name : {"a.json", "b.json", "sub/c.json", "sub/d.json"}) {
        // Read straight from the disk, because the parent's DataFiles knows nothing of the child's
        // saves.
        EXPECT_EQ(Slurp(folder / name), std::string("new ") + name) << name;
        EXPECT_FALSE(fs::exists(folder / (std::string(name) + ".tmp"))) << name;
    }
}

TEST_F(DataFilesTest, ASaveToldOfItsResultMaySaveTheSameFileAgain) {
    std::vector<bool> told;
    {
        const DataFiles::SaveBatch batch;
        // The callback opens a batch and saves the file whose own landing is just being reported,
        // so the bookkeeping for a.json must stand being changed from inside a callback.
        DataFiles::WriteTextInBatch("a.json", "1", [&](bool saved) {
            told.push_back(saved);
            const DataFiles::SaveBatch again;
            DataFiles::WriteTextInBatch("a.json", "2", [&](bool saved) { told.push_back(saved); });
        });
    }
    DataFiles::FinishSaves();
    // The second call covers a save that was begun by a callback during the first.
    DataFiles::FinishSaves();
    EXPECT_EQ(told, (std::vector<bool>{true, true}));
    EXPECT_EQ(DataFiles::ReadText("a.json"), "2");
}

TEST_F(DataFilesTest, BlockingSyncsGetTheirOwnResultsWhileBackgroundSavesRun) {
    if (!BackgroundSync::Available()) GTEST_SKIP() << "no background syncs here";
    bool told = false;
    {
        // These saves may still be running when SyncFileData is called below, so answers for both
        // can arrive together and must not be mixed up.
        const DataFiles::SaveBatch batch;
        DataFiles::WriteTextInBatch("a.json", "batched", [&](bool saved) { told = saved; });
        DataFiles::WriteTextInBatch("b.json", "batched");
    }
    std::vector<int> fds;
    for (const char* name : {"x", "y"}) {
        // The files open without making dataPath first, since the batch above has already created
        // it.
        fds.push_back(::open((dataPath / name).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
        ASSERT_GE(fds.back(), 0);
    }
    // Duplicating and closing gives a number that was valid a moment ago and is open no longer, so
    // syncing it yields EBADF.
    const int closed = ::dup(fds[0]);
    ::close(closed);
    // Results stand at the same positions as the descriptors, with 0 for success, so the bad one
    // in the middle must not shift its neighbours.
    EXPECT_EQ(SyncFileData({fds[0], closed, fds[1]}), (std::vector<int>{0, EBADF, 0}));
    for (const int fd : fds) ::close(fd);
    DataFiles::FinishSaves();
    EXPECT_TRUE(told);
    EXPECT_EQ(Slurp(dataPath / "a.json"), "batched");
    // FinishSaves leaves no background sync unanswered.
    EXPECT_EQ(BackgroundSync::Outstanding(), 0u);
}

TEST_F(DataFilesTest, OutsideABatchASaveIsToldBeforeItReturns) {
    std::vector<bool> told;
    DataFiles::WriteTextInBatch("a.json", "x", [&](bool saved) { told.push_back(saved); });
    // Checked without FinishSaves: with no batch open, the callback has run by the time the call
    // returns.
    EXPECT_EQ(told, std::vector<bool>{true});
    EXPECT_EQ(DataFiles::ReadText("a.json"), "x");
    LogCapture log;
    // A refused name still runs its callback, with false, so a caller waiting for the result is
    // not left hanging.
    DataFiles::WriteTextInBatch("../a.json", "x", [&](bool saved) { told.push_back(saved); });
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(DataFilesTest, SyncingSeveralFilesGivesEachItsOwnResult) {
    std::vector<int> fds;
    for (const char* name : {"a", "b", "c"}) {
        fs::create_directories(dataPath);
        fds.push_back(::open((dataPath / name).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
        ASSERT_GE(fds.back(), 0);
        // Gives each file a byte, so there is data for the sync to write out.
        ASSERT_EQ(::write(fds.back(), "x", 1), 1);
    }
    // The first sync of several files may open the kernel ring, whose descriptor would take a
    // number closed before it; so the closed number is chosen after that.
    EXPECT_EQ(SyncFileData({fds[0], fds[1]}), (std::vector<int>{0, 0}));
    const int closed = ::dup(fds[0]);
    ::close(closed);
    // The same mix with more files: the error stays at its own position and the files after it are
    // still synced.
    EXPECT_EQ(SyncFileData({fds[0], closed, fds[1], fds[2]}), (std::vector<int>{0, EBADF, 0, 0}));
    EXPECT_EQ(SyncFileData({fds[2]}), std::vector<int>{0});
    EXPECT_TRUE(SyncFileData({}).empty());
    for (const int fd : fds) ::close(fd);
}

TEST_F(DataFilesTest, WriteOverAFolderFailsAndLeavesNoTemp) {
    // The folder holds another one, so the check below can tell that its contents survived as
    // well.
    fs::create_directories(dataPath / "taken" / "inside");
    LogCapture log;
    EXPECT_FALSE(DataFiles::WriteText("taken", "x"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "taken"));
    EXPECT_TRUE(fs::is_directory(dataPath / "taken" / "inside"));
    EXPECT_FALSE(fs::exists(dataPath / "taken.tmp"));
}

TEST_F(DataFilesTest, NamesThatLeaveTheFolderAreRefused) {
    ASSERT_TRUE(DataFiles::WriteText("keep.txt", "kept"));
    // The length is given because the literal would otherwise end at the NUL: 8 characters, the
    // NUL and 4 more make 13. Handed to the system as a C string, this name would mean keep.txt
    // itself.
    const std::string_view withNul("keep.txt\0.bak", 13);
    // The names climb out at once or after a step down, or come back to the folder itself, as
    // "sub/.." does. With one slash dropped, "//escape.txt" is still absolute, and joining it to
    // the data folder would give "/escape.txt".
    for (const std::string_view name : {std::string_view(""), std::string_view("/"), std::string_view("../escape.txt"),
                                        std::string_view("a/../../escape.txt"), std::string_view("sub/.."), std::string_view(".."),
                                        std::string_view("."), std::string_view("/.."), std::string_view("//escape.txt"),
                                        std::string_view("dir/"), withNul}) {
        LogCapture log;
        EXPECT_FALSE(DataFiles::WriteText(name, "x")) << name;
        EXPECT_EQ(DataFiles::ReadText(name), std::nullopt) << name;
        EXPECT_FALSE(DataFiles::Exists(name)) << name;
        EXPECT_FALSE(DataFiles::Delete(name)) << name;
        // Write, read, exists and delete each log one refusal.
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
    // Written in reverse order, so a sorted list cannot come from the order of creation.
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

    // The count covers the two files at the top; the one in prefs is neither counted nor removed.
    EXPECT_EQ(DataFiles::DeleteAllTopLevelFiles(), 2);

    EXPECT_TRUE(DataFiles::ListFiles().empty());
    EXPECT_EQ(DataFiles::ReadText("prefs/inner.json"), "3");
}

TEST_F(DataFilesTest, DeleteReportsWhetherAFileWasRemoved) {
    ASSERT_TRUE(DataFiles::WriteText("a.json", "1"));
    EXPECT_TRUE(DataFiles::Delete("/a.json"));
    EXPECT_FALSE(DataFiles::Exists("a.json"));
    // Nothing was left to remove, so the second delete reports false.
    EXPECT_FALSE(DataFiles::Delete("a.json"));
}

TEST_F(DataFilesTest, AtomicWriteKeepsBinaryBytesExactly) {
    // The explicit length of 9 keeps both NUL bytes; \r\n would show any conversion of line ends.
    const std::string bytes("\0\x01\xff\r\n\0end", 9);
    // These calls take a full path, not a name inside the data folder, and the write makes the
    // absent raw folder itself.
    const fs::path path = root.path / "raw" / "blob.bin";
    ASSERT_TRUE(DataFiles::WriteFileAtomic(path, bytes));
    EXPECT_EQ(DataFiles::ReadFile(path), bytes);
    EXPECT_EQ(DataFiles::ReadFile(root.path / "raw" / "none.bin"), std::nullopt);
}

}  // namespace
}  // namespace Engine
