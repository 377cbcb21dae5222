#pragma once
// Reading authored data assets from their JSON: a key that is absent keeps the field as it is
// (its default); a key holding a value of another kind throws JsonFieldError.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/common/JsonFields.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "core/base/EnumText.h"
#include "items/ItemData.h"

namespace Vexor::Drivora2 {

/// Field readers of the content's data assets.
class AssetFields {
public:
    static void Read(const Engine::Json& asset, std::string_view key, std::int32_t& field);
    static void Read(const Engine::Json& asset, std::string_view key, std::int64_t& field);
    static void Read(const Engine::Json& asset, std::string_view key, float& field);
    static void Read(const Engine::Json& asset, std::string_view key, bool& field);
    static void Read(const Engine::Json& asset, std::string_view key, std::string& field);
    /// An amount: {"i", "a"}.
    static void Read(const Engine::Json& asset, std::string_view key, OtherModules::Inventory::ItemData& field);
    /// A list of amounts.
    static void Read(const Engine::Json& asset, std::string_view key, std::vector<OtherModules::Inventory::ItemData>& field);
    static void Read(const Engine::Json& asset, std::string_view key, std::vector<std::int64_t>& field);
    static void Read(const Engine::Json& asset, std::string_view key, std::vector<std::int32_t>& field);
    /// An enumeration: its member name (any case) or its number.
    template <typename E>
    requires std::is_enum_v<E>
    static void Read(const Engine::Json& asset, std::string_view key, E& field) {
        if (!JsonFields::Has(asset, key)) return;
        field = ReadEnum<E>(JsonFields::At(asset, key), key);
    }
    /// A list of enumerations, each by member name or number.
    template <typename E>
    requires std::is_enum_v<E>
    static void Read(const Engine::Json& asset, std::string_view key, std::vector<E>& field) {
        if (!JsonFields::Has(asset, key)) return;
        std::vector<E> read;
        for (const Engine::Json& element : JsonFields::Array(asset, key)) read.push_back(ReadEnum<E>(element, key));
        field = std::move(read);
    }
    /// An enumeration value: its member name (any case) or its number.
    template <typename E>
    requires std::is_enum_v<E>
    static E ReadEnum(const Engine::Json& value, std::string_view what) {
        if (value.is_string()) {
            if (const auto member = EnumFromNameIgnoringCase<E>(value.get<std::string>())) return *member;
            throw JsonFieldError("\"" + std::string(what) + "\" names no member: " + value.get<std::string>());
        }
        return static_cast<E>(JsonFields::AsInt(value, what));
    }
    /// The array at `key` (empty when absent); throws when it is not an array.
    static const Engine::Json& Elements(const Engine::Json& asset, std::string_view key);

    /// The built-in asset resources/<name>.json of the content folder read by `read`, or
    /// nullptr: a missing file and a malformed one are logged (`tag` names the reader).
    template <typename T, typename Read>
    static std::unique_ptr<T> LoadBuiltIn(std::string_view name, std::string_view tag, Read read) {
        const std::optional<Engine::Json> asset = BuiltInJson(name);
        if (!asset) return nullptr;
        try {
            return read(*asset);
        } catch (const JsonFieldError& e) {
            Engine::Log::Error("{0} The asset {1} is malformed: {2}", tag, name, e.what());
            return nullptr;
        }
    }

private:
    static std::optional<Engine::Json> BuiltInJson(std::string_view name);
};

}  // namespace Vexor::Drivora2
