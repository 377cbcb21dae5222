#pragma once
// The room server's command line: the options it knows, their defaults, and the check that
// runs before the server starts.
#include <optional>
#include <string>
#include <vector>

namespace Drivora::Server {

/// What the command line asks for.
struct OptionsCheck {
    bool help = false;                 // "--help": print the options and exit 0
    std::optional<std::string> fault;  // the line naming what does not read: exit 2
};

/// Checks the arguments (the program path first): every option is known and has a value that
/// reads ("--port" 1 to 65535, "--total_user" 1 or more, the other numbers integers).
OptionsCheck CheckOptions(const std::vector<std::string>& arguments);

/// The usage text: every option with its default.
std::string OptionsHelp();

}  // namespace Drivora::Server
