#include "engine/platform/Json.h"

#include "engine/platform/Log.h"

namespace Engine {

std::optional<Json> ParseJson(std::string_view text, std::string_view what) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        Log::Error("Could not read {0}: not valid JSON ({1})", what, e.what());
        return std::nullopt;
    }
}

std::string DumpJson(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace Engine
