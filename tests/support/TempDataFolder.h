#pragma once
// A fresh private data folder for one test, removed afterwards.
#include <stdlib.h>

#include <cerrno>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"

namespace Engine::Testing {

/// Makes a unique folder with mkdtemp and deletes it with everything inside.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "drivora-test-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path path;
};

/// Removes `folder` with everything inside, once the data files have landed every save still being
/// made (a save in the kernel's hands could otherwise create a file in it while it goes).
inline void RemoveDataFolder(const std::filesystem::path& folder) {
    DataFiles::FinishSaves();
    std::filesystem::remove_all(folder);
}

/// Data files that fail one step of every atomic write while this lives: "create" (the temporary
/// file cannot be made), "write" (half the bytes land, then the write fails), "sync" (the data
/// cannot be made durable) or "rename" (the finished file cannot replace the old one). Any other
/// step fails nothing. With `only`, just the writes of files whose name holds it fail. Each sync
/// call's descriptors are recorded in syncCalls.
class FailingDataFiles final : public DataFileBackend {
public:
    explicit FailingDataFiles(std::string step, std::string only = "")
        : step(std::move(step)), only(std::move(only)), previous(DataFiles::SetBackend(this)) {}
    ~FailingDataFiles() override { DataFiles::SetBackend(previous); }
    FailingDataFiles(const FailingDataFiles&) = delete;
    FailingDataFiles& operator=(const FailingDataFiles&) = delete;

    int Create(const std::filesystem::path& path) override {
        if (!Fails("create", path)) return DataFileBackend::Create(path);
        errno = EACCES;
        return -1;
    }
    bool Write(int fd, std::string_view bytes) override {
        if (!Fails("write", PathOf(fd))) return DataFileBackend::Write(fd, bytes);
        DataFileBackend::Write(fd, bytes.substr(0, bytes.size() / 2));
        return false;
    }
    std::vector<int> SyncData(const std::vector<int>& fds) override {
        syncCalls.push_back(fds);
        std::vector<int> errors = DataFileBackend::SyncData(fds);
        for (std::size_t i = 0; i < fds.size(); ++i)
            if (Fails("sync", PathOf(fds[i]))) errors[i] = EIO;
        return errors;
    }
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        if (!Fails("rename", to)) return DataFileBackend::Rename(from, to);
        errno = EIO;
        return false;
    }

    std::vector<std::vector<int>> syncCalls;

private:
    bool Fails(std::string_view at, const std::filesystem::path& path) const {
        return step == at && path.filename().string().find(only) != std::string::npos;
    }
    static std::filesystem::path PathOf(int fd) {
        std::error_code ec;
        return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
    }

    std::string step;
    std::string only;
    DataFileBackend* previous;
};

/// Records the folders the atomic writes sync while this lives; the writes go to disk as usual.
class RecordedFolderSyncs final : public DataFileBackend {
public:
    RecordedFolderSyncs() : previous(DataFiles::SetBackend(this)) {}
    ~RecordedFolderSyncs() override { DataFiles::SetBackend(previous); }
    RecordedFolderSyncs(const RecordedFolderSyncs&) = delete;
    RecordedFolderSyncs& operator=(const RecordedFolderSyncs&) = delete;

    void SyncFolder(const std::filesystem::path& folder) override {
        synced.push_back(folder);
        DataFileBackend::SyncFolder(folder);
    }

    std::vector<std::filesystem::path> synced;

private:
    DataFileBackend* previous;
};

/// A settings file of the test's own in a temporary folder, read in place of the shipped one
/// from the first Write until it goes.
class TempSettingsFile {
public:
    TempSettingsFile() = default;
    ~TempSettingsFile() { Settings::ResetForTests(); }
    TempSettingsFile(const TempSettingsFile&) = delete;
    TempSettingsFile& operator=(const TempSettingsFile&) = delete;

    /// Makes `text` the whole settings file and reads it from now on.
    void Write(const std::string& text) {
        DataFiles::WriteFileAtomic(Path(), text);
        Settings::SetFile(Path());
    }
    /// Where the file lies.
    std::filesystem::path Path() const { return folder.path / "settings.json"; }

    TempFolder folder;
};

/// Fixture: the data folder is a fresh temporary folder, the stores start clean.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(root.path.empty()) << "mkdtemp failed";
        DataFiles::FinishSaves();  // what earlier tests left
        Application::ResetForTests();
        Preferences::ReloadForTests();
        DataFiles::SetBackend(nullptr);
        dataPath = root.path / "data";
        Application::SetPersistentDataPath(dataPath);
    }
    void TearDown() override {
        DataFiles::SetBackend(nullptr);
        DataFiles::FinishSaves();
        Preferences::ReloadForTests();
        Application::ResetForTests();
    }

    TempFolder root;
    std::filesystem::path dataPath;
};

}  // namespace Engine::Testing
