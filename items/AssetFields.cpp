/*
 * Parses the built-in assets of the content folder and hands out arrays from them, for the field
 * readers of the header.
 */
#include "items/AssetFields.h"

#include "core/base/ContentFolder.h"

namespace Vexor::Drivora2 {

std::optional<Engine::Json> AssetFields::BuiltInJson(std::string_view name) {
    const std::optional<Vexor::Lib::TextAsset> text = Vexor::Lib::ContentFolder::LoadText("resources/" + std::string(name) + ".json");
    if (!text) return std::nullopt;
    return Engine::ParseJson(text->bytes, name);
}

const Engine::Json& AssetFields::Elements(const Engine::Json& asset, std::string_view key) {
    // Static, so the returned reference stays valid after the call.
    static const Engine::Json none = Engine::Json::array();
    return JsonFields::Has(asset, key) ? JsonFields::Array(asset, key) : none;
}

}  // namespace Vexor::Drivora2
