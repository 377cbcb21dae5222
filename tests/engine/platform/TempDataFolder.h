#pragma once
// A fresh private data folder for one test, removed afterwards.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/Preferences.h"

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

/// Fixture: the data folder is a fresh temporary folder, the stores start clean.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(root.path.empty()) << "mkdtemp failed";
        Application::ResetForTests();
        Preferences::ReloadForTests();
        DataFiles::TestHooks::failAt = nullptr;
        dataPath = root.path / "data";
        Application::SetPersistentDataPath(dataPath);
    }
    void TearDown() override {
        DataFiles::TestHooks::failAt = nullptr;
        Preferences::ReloadForTests();
        Application::ResetForTests();
    }

    TempFolder root;
    std::filesystem::path dataPath;
};

}  // namespace Engine::Testing
