/*
 * Checks the server's command line against one table, which also supplies the help text, so an
 * option added to the table appears in both. The check walks the arguments as name and value pairs
 * and stops at the first fault or help request. It reports only whether the line reads; the values
 * themselves are not handed back.
 */
#include "programs/drivora-server/Options.h"

#include <charconv>
#include <cstdint>
#include <string_view>

namespace Drivora::Server {
namespace {

// Selects the range CheckValue applies; Text accepts any value, even an empty one.
enum class Kind { Text, Integer, Port, Count };

struct Option {
    const char* name;
    Kind kind;
    // Shown in the help only; CheckOptions does not fill it in for an option left out.
    const char* fallback;
    const char* meaning;
};

constexpr Option kOptions[] = {
    {"--port", Kind::Port, "7777", "UDP port to listen on (1 to 65535)"},
    {"--server", Kind::Text, "\"\" (localServer)", "server name the room is reported under"},
    {"--room_id", Kind::Text, "\"\" (localRoom)", "id of the room this server hosts"},
    {"--total_user", Kind::Count, "2", "player places of the room (1 or more)"},
    {"--rank", Kind::Integer, "0", "1 for a ranked room"},
    {"--map_id", Kind::Integer, "0", "chapter index of a ranked room"},
    {"--mode_id", Kind::Integer, "0", "race mode of the room"},
    {"--env", Kind::Text, "\"\" (live)", "backend the room reports to: live, dev or localhost"},
};

// Reads a whole decimal number, or nothing. std::from_chars takes no leading '+', so one is
// removed first.
std::optional<std::int64_t> ReadInteger(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text: "12a" stops at 'a'. The error check covers numbers
    // beyond 64 bits.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The fault of one option's value, or nothing.
std::optional<std::string> CheckValue(const Option& option, const std::string& value) {
    const std::string quoted = "\"" + value + "\"";
    // Read as 64 bits so the 32-bit limits can be tested below: 2147483648 reads here, then fails
    // as a count or integer.
    const std::optional<std::int64_t> number = ReadInteger(value);
    switch (option.kind) {
        case Kind::Text: return std::nullopt;
        case Kind::Port:
            if (!number || *number < 1 || *number > 65535) return std::string(option.name) + ": " + quoted + " is not a port of 1 to 65535";
            return std::nullopt;
        case Kind::Count:
            if (!number || *number < 1 || *number > INT32_MAX)
                return std::string(option.name) + ": " + quoted + " is not a count of 1 or more";
            return std::nullopt;
        case Kind::Integer:
            if (!number || *number < INT32_MIN || *number > INT32_MAX)
                return std::string(option.name) + ": " + quoted + " is not an integer";
            return std::nullopt;
    }
    return std::nullopt;
}

const Option* Find(std::string_view name) {
    for (const Option& option : kOptions)
        if (name == option.name) return &option;
    return nullptr;
}

}  // namespace

OptionsCheck CheckOptions(const std::vector<std::string>& arguments) {
    OptionsCheck check;
    // Index 0 is the program path.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Arguments are taken in order, so help wins only over faults that come after it.
        if (argument == "--help" || argument == "-h") {
            check.help = true;
            return check;
        }
        const Option* option = Find(argument);
        if (!option) {
            check.fault = (argument.rfind("-", 0) == 0 ? "unknown option " : "unexpected argument ") + ("\"" + argument + "\"");
            return check;
        }
        // A known option name in the value's place means the value was left out, as in "--port
        // --server". Other text starting with '-' goes on to CheckValue, so "--rank -5" passes.
        if (i + 1 >= arguments.size() || Find(arguments[i + 1]) || arguments[i + 1] == "--help") {
            check.fault = std::string(option->name) + " needs a value";
            return check;
        }
        // The increment consumes the value, so the loop goes on at the next option name. The
        // assignment is the condition: an empty optional lets the loop continue.
        if ((check.fault = CheckValue(*option, arguments[++i]))) return check;
    }
    return check;
}

std::string OptionsHelp() {
    std::string text = "Usage: drivora-server [options]\nHosts one multiplayer room.\n\nOptions (default in brackets):\n";
    for (const Option& option : kOptions) {
        std::string name = std::string("  ") + option.name + " VALUE";
        // Pads names to a 22-character column. The longest, "  --total_user VALUE", takes 20;
        // resize would cut one longer than 22.
        name.resize(22, ' ');
        text += name + option.meaning + " [" + option.fallback + "]\n";
    }
    text += "  --help              print this text and exit\n";
    text +=
        "\nSettings: host_api, host_api_dev (backend addresses), host_api_token (bearer token of the\n"
        "backend's HTTP calls; environment DRIVORA_HOST_API_TOKEN), auto_quit_time [30], race_max_speed\n"
        "(m/s a finish and node reports are checked against [120]), finish_time_tolerance (s a finish claim\n"
        "may lie before its arrival [0.5]).\n";
    return text;
}

}  // namespace Drivora::Server
