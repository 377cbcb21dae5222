#pragma once
// Text assets: authored text files (string tables, word lists) handed to the code that reads them.
#include <string>

namespace Vexor::Lib {

/// A named text file's bytes, as authored (UTF-8).
struct TextAsset {
    std::string name;
    std::string bytes;
};

}  // namespace Vexor::Lib
