/*
 * Keeps two parallel lists, the materials and a flag per slot that marks a material as this
 * renderer's own, so code that resizes one must resize the other. The shared setters clear flags,
 * while the own-material getters go through OwnMaterial, which clones a slot on the first request
 * and sets its flag.
 */
#include "engine/render/Renderer.h"

#include "engine/objects/GameObject.h"

namespace Engine {

// The flags start false whatever the source had, so the new renderer clones a material before
// handing it out as its own.
Renderer::Renderer(const Renderer& other) : Component(other), materials(other.materials), owned(other.materials.size(), false) {}

std::shared_ptr<Material> Renderer::SharedMaterial() const { return materials.empty() ? nullptr : materials.front(); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials.empty()) {
        materials.push_back(std::move(material));
        owned.push_back(false);
        return;
    }
    materials.front() = std::move(material);
    owned.front() = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> value) {
    materials = std::move(value);
    owned.assign(materials.size(), false);
}

std::shared_ptr<Material> Renderer::OwnMaterial(std::size_t slot) {
    std::shared_ptr<Material>& material = materials[slot];
    if (material && !owned[slot]) {
        material = std::make_shared<Material>(*material);
        owned[slot] = true;
    }
    return material;
}

std::shared_ptr<Material> Renderer::GetMaterial() { return materials.empty() ? nullptr : OwnMaterial(0); }

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // SetSharedMaterial has made sure slot 0 exists, so front() is valid here.
    owned.front() = materials.front() != nullptr;
}

std::vector<std::shared_ptr<Material>> Renderer::GetMaterials() {
    for (std::size_t slot = 0; slot < materials.size(); ++slot) OwnMaterial(slot);
    return materials;
}

Bounds Renderer::WorldBounds() const { return Bounds(GetGameObject().Position(), Vector3::zero); }

}  // namespace Engine
