// Test main of the game's folders: the game's identity is in place before any test runs, and
// the process's private data folder is a fresh temporary one, so no test reads or writes the
// player's own data and parallel test processes never share saved files.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "core/base/GameIdentity.h"

int main(int argc, char** argv) {
    const Engine::Identity identity = Vexor::Drivora::GameIdentity();
    Engine::Identity::Set(identity);
    const std::string variable = identity.environmentPrefix + "DATA_DIR";
    std::string folder;
    if (!std::getenv(variable.c_str())) {
        std::string pattern = (std::filesystem::temp_directory_path() / "drivora-data-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            folder = pattern;
            setenv(variable.c_str(), folder.c_str(), 1);
        }
    }
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    return result;
}
