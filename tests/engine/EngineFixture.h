#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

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
    /// Runs frames of 1/60 s, with short real pauses for network peers, until `done` holds or
    /// `seconds` of real time pass.
    static bool FramesUntil(const std::function<bool()>& done, double seconds = 10.0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Engine::Loop::Frame(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};
