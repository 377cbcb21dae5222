#pragma once
#include <gtest/gtest.h>

#include "engine/objects/Objects.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"

/// Starts each test on a fresh engine and leaves none of it behind.
class EngineTest : public ::testing::Test {
protected:
    // Reset in the constructor so that fixture members built from the engine see a fresh one.
    EngineTest() { Engine::Loop::Reset(); }
    void TearDown() override { Engine::Loop::Reset(); }
    static void Frames(int n) { Engine::Loop::Advance(n); }
};
