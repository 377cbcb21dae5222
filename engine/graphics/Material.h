#pragma once
// Materials: a named shader setup with the colour, float and texture properties code sets on it
// ("_BaseColor", "_TintColor", "_BaseMap", ...). Nothing is drawn in this build; the values are
// held for whoever reads them back.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/graphics/Texture.h"
#include "engine/math/Color.h"

namespace Engine {

/// A material known by name ("" the default one) with named properties. Copies are independent.
class Material {
public:
    std::string name;
    /// Drawing order: 2000 opaque geometry, 3000 see-through; -1 takes the shader's.
    int renderQueue = -1;
    /// Whether surfaces drawn with it cast shadows (its shadow pass is enabled).
    bool castShadows = true;

    Material() = default;
    /// A material of that name without properties.
    Material(std::string materialName) : name(std::move(materialName)) {}

    /// Whether a colour, float or texture property of that name was set.
    bool HasProperty(std::string_view property) const;
    /// A colour property; clear (0, 0, 0, 0) when it was never set.
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, const Color& value);
    /// A float property; 0 when it was never set.
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    /// A texture property; none when it was never set (or set to none).
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, std::shared_ptr<Texture> value);

    bool operator==(const Material&) const = default;

private:
    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
};

}  // namespace Engine
