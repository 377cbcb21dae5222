#pragma once
// Who the running program is: the names the engine uses where the outside world sees it.
#include <string>

namespace Engine {

/// The program's names, set once by its main before anything else runs. The defaults are
/// neutral, so the engine on its own (its tests, tools) names no product.
struct Identity {
    /// Shown in logs and windows.
    std::string productName = "Engine";
    /// The private data folder's name under the user's data folder.
    std::string dataFolderName = "engine";
    /// Sent as the user agent of network clients.
    std::string userAgent = "Engine";
    /// Start of the environment variables the engine reads ("<prefix>DATA_DIR", settings overrides).
    std::string environmentPrefix = "ENGINE_";
    /// Where the built-in content lies unless the setting "content_dir" names another folder.
    std::string contentFolder = "content";

    /// The identity in use.
    static const Identity& Current();
    /// Replaces the identity in use; kept across the engine's test resets.
    static void Set(Identity identity);
};

}  // namespace Engine
