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
#include "app/common/RecordReader.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "items/ItemData.h"

namespace Vexor::Drivora2 {

/// Field readers of the content's data assets.
class AssetFields {
public:
    /// The value of `key` into `field` when `asset` is an object holding it, as the field's kind
    /// under the assets' read policy (an amount is {"i", "a"}; an enumeration its member name in
    /// any case, or its number); an absent key leaves the field as it is.
    template <typename T>
    static void Read(const Engine::Json& asset, std::string_view key, T& field) {
        Vexor::Utilities::JsonForm::ValueReader(Vexor::Utilities::JsonForm::ReadPolicy::KeepDefault, "the asset")
            .ReadKey(asset, key, field, true);
    }
    /// An enumeration value named `what` in errors: its member name (any case) or its number.
    template <typename E>
    requires std::is_enum_v<E>
    static E ReadEnum(const Engine::Json& value, std::string_view what) {
        E member{};
        Vexor::Utilities::JsonForm::ValueReader(Vexor::Utilities::JsonForm::ReadPolicy::KeepDefault, "the asset")
            .ReadNamed(value, what, member);
        return member;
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
