#include "items/AssetFields.h"

#include "core/base/ContentFolder.h"

namespace Vexor::Drivora2 {

using OtherModules::Inventory::ItemData;

void AssetFields::Read(const Engine::Json& asset, std::string_view key, std::int32_t& field) {
    if (JsonFields::Has(asset, key)) field = JsonFields::Int(asset, key);
}

void AssetFields::Read(const Engine::Json& asset, std::string_view key, std::int64_t& field) {
    if (JsonFields::Has(asset, key)) field = JsonFields::Long(asset, key);
}

void AssetFields::Read(const Engine::Json& asset, std::string_view key, float& field) {
    if (!JsonFields::Has(asset, key)) return;
    const Engine::Json& value = JsonFields::At(asset, key);
    if (!value.is_number()) throw JsonFieldError("\"" + std::string(key) + "\" is not a number");
    field = value.get<float>();
}

void AssetFields::Read(const Engine::Json& asset, std::string_view key, bool& field) {
    if (JsonFields::Has(asset, key)) field = JsonFields::Bool(asset, key);
}

void AssetFields::Read(const Engine::Json& asset, std::string_view key, std::string& field) {
    if (JsonFields::Has(asset, key)) field = JsonFields::String(asset, key);
}

void AssetFields::Read(const Engine::Json& asset, std::string_view key, ItemData& field) {
    if (JsonFields::Has(asset, key)) field = ItemData::FromJson(JsonFields::At(asset, key));
}

void AssetFields::Read(const Engine::Json& asset, std::string_view key, std::vector<ItemData>& field) {
    if (!JsonFields::Has(asset, key)) return;
    std::vector<ItemData> read;
    for (const Engine::Json& element : JsonFields::Array(asset, key)) read.push_back(ItemData::FromJson(element));
    field = std::move(read);
}

void AssetFields::Read(const Engine::Json& asset, std::string_view key, std::vector<std::int64_t>& field) {
    if (!JsonFields::Has(asset, key)) return;
    std::vector<std::int64_t> read;
    for (const Engine::Json& element : JsonFields::Array(asset, key)) read.push_back(JsonFields::AsLong(element, key));
    field = std::move(read);
}

void AssetFields::Read(const Engine::Json& asset, std::string_view key, std::vector<std::int32_t>& field) {
    if (!JsonFields::Has(asset, key)) return;
    std::vector<std::int32_t> read;
    for (const Engine::Json& element : JsonFields::Array(asset, key)) read.push_back(JsonFields::AsInt(element, key));
    field = std::move(read);
}

std::optional<Engine::Json> AssetFields::BuiltInJson(std::string_view name) {
    const std::optional<Vexor::Lib::TextAsset> text = Vexor::Lib::ContentFolder::LoadText("resources/" + std::string(name) + ".json");
    if (!text) return std::nullopt;
    return Engine::ParseJson(text->bytes, name);
}

const Engine::Json& AssetFields::Elements(const Engine::Json& asset, std::string_view key) {
    static const Engine::Json none = Engine::Json::array();
    return JsonFields::Has(asset, key) ? JsonFields::Array(asset, key) : none;
}

}  // namespace Vexor::Drivora2
