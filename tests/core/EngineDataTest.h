#pragma once
// A fresh engine and a fresh private data folder (with its preference store) for each test.
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/TempDataFolder.h"

class EngineDataTest : public EngineTest {
protected:
    void SetUp() override {
        ASSERT_FALSE(root.path.empty()) << "mkdtemp failed";
        Engine::Application::ResetForTests();
        Engine::Application::SetPersistentDataPath(root.path);
        Engine::Preferences::ReloadForTests();
    }
    void TearDown() override {
        EngineTest::TearDown();
        Engine::Preferences::ReloadForTests();
        Engine::Application::ResetForTests();
    }

    Engine::Testing::TempFolder root;
};
