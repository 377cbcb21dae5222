// Test main of the game's folders: the game's identity is in place before any test runs.
#include <gtest/gtest.h>

#include "core/base/GameIdentity.h"

int main(int argc, char** argv) {
    Engine::Identity::Set(Vexor::Drivora::GameIdentity());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
