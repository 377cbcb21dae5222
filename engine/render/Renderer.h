#pragma once
// Renderers: the components that draw an object, each with its list of materials and its box.
#include <memory>
#include <vector>

#include "engine/graphics/Material.h"
#include "engine/math/Bounds.h"
#include "engine/objects/Component.h"

namespace Engine {

/// Base of everything drawn in the world. Holds the materials by slot: shared ones (one material
/// for every renderer that uses it) until GetMaterial or GetMaterials asks for the renderer's own,
/// which copies the shared material once and keeps using the copy. Drawing follows the enabled
/// flag; nothing is drawn in the headless build.
class Renderer : public Component {
public:
    Renderer() = default;
    /// A copy uses the same materials; its own copies are made again when asked for.
    Renderer(const Renderer& other);

    /// The material of the first slot as it is (shared or the renderer's own), or none.
    std::shared_ptr<Material> SharedMaterial() const;
    /// Puts `material` into the first slot as a shared material (one slot is made when there is none).
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// Every slot's material as it is.
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials; }
    /// Replaces every slot by shared materials.
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> value);

    /// The renderer's own material of the first slot, copied from the shared one the first time;
    /// none without a material.
    std::shared_ptr<Material> GetMaterial();
    /// Makes `material` the renderer's own material of the first slot (it is not copied).
    void SetMaterial(std::shared_ptr<Material> material);
    /// The renderer's own materials of every slot, each copied from its shared one the first time.
    std::vector<std::shared_ptr<Material>> GetMaterials();

    /// The box it covers in world space now.
    virtual Bounds WorldBounds() const;

private:
    std::shared_ptr<Material> OwnMaterial(std::size_t slot);
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<bool> owned;  // per slot: the material is this renderer's own copy
};

}  // namespace Engine
