/*
 * Implements the property accessors through two templates shared by the three maps: reading never
 * adds an entry, writing adds or replaces one. The maps are independent, so one name can hold a
 * colour and a float together.
 */
#include "engine/graphics/Material.h"

namespace Engine {
namespace {

template <typename Map>
typename Map::mapped_type Read(const Map& map, std::string_view property) {
    // The maps' std::less<> lets find take the string_view directly, without building a
    // std::string.
    const auto it = map.find(property);
    return it == map.end() ? typename Map::mapped_type{} : it->second;
}

template <typename Map, typename Value>
void Write(Map& map, std::string_view property, Value value) {
    const auto it = map.find(property);
    if (it == map.end())
        map.emplace(std::string(property), std::move(value));
    else
        it->second = std::move(value);
}

}  // namespace

bool Material::HasProperty(std::string_view property) const {
    // A texture set to none still counts, because Write stores the null pointer as an entry.
    return colors.contains(property) || floats.contains(property) || textures.contains(property);
}

Color Material::GetColor(std::string_view property) const { return Read(colors, property); }
void Material::SetColor(std::string_view property, const Color& value) { Write(colors, property, value); }
float Material::GetFloat(std::string_view property) const { return Read(floats, property); }
void Material::SetFloat(std::string_view property, float value) { Write(floats, property, value); }
std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const { return Read(textures, property); }
void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> value) { Write(textures, property, std::move(value)); }

}  // namespace Engine
