/*
 * Joins an object to a mesh and its materials, and is in RenderRegistry while enabled. The shared
 * setters store a resource other users may hold and clear the matching ownership flag; mesh() and
 * material() make a private copy the first time after that, so edits through them leave the shared
 * resource alone.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderRegistry.h"

namespace eng {

// The copy points at the same mesh and materials. The ownership flags are not carried over: a
// copied `true` would let mesh() edit the original's mesh in place.
MeshRenderer::MeshRenderer(const MeshRenderer& o)
    : Component(o), lightmapIndex(o.lightmapIndex), lightmapScaleOffset(o.lightmapScaleOffset),
      castShadows(o.castShadows), receiveShadows(o.receiveShadows), mesh_(o.mesh_), materials_(o.materials_) {}

MeshRenderer::~MeshRenderer() { RenderRegistry::remove(this); }

void MeshRenderer::onEnable() { RenderRegistry::add(this); }
void MeshRenderer::onDisable() { RenderRegistry::remove(this); }

void MeshRenderer::setSharedMesh(std::shared_ptr<Mesh> m) {
    mesh_ = std::move(m);
    ownsMesh_ = false;
}

Mesh& MeshRenderer::mesh() {
    if (!ownsMesh_) {
        // Without a mesh, start an empty one named after the object.
        mesh_ = mesh_ ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>(gameObject().name());
        ownsMesh_ = true;
    }
    return *mesh_;
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> m) {
    // Only slot 0 changes; materials of further submeshes stay.
    if (materials_.empty())
        materials_.push_back(std::move(m));
    else
        materials_[0] = std::move(m);
    ownsMaterial_ = false;
}

void MeshRenderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
    materials_ = std::move(m);
    ownsMaterial_ = false;
}

Material& MeshRenderer::material() {
    if (!ownsMaterial_) {
        // Only slot 0 is made private, and an empty slot gets a default material.
        auto copy = materials_.empty() || !materials_[0] ? std::make_shared<Material>()
                                                         : std::make_shared<Material>(*materials_[0]);
        copy->name += " (instance)";
        if (materials_.empty())
            materials_.push_back(std::move(copy));
        else
            materials_[0] = std::move(copy);
        ownsMaterial_ = true;
    }
    return *materials_[0];
}

const Material* MeshRenderer::materialFor(size_t submesh) const {
    if (materials_.empty()) return nullptr;
    // Submeshes beyond the list reuse the last material: with two materials, submesh 5 gets index
    // 1.
    return materials_[std::min(submesh, materials_.size() - 1)].get();
}

Bounds MeshRenderer::worldBounds() const {
    return mesh_ ? mesh_->bounds().transformed(transform().localToWorldMatrix()) : Bounds{};
}

}  // namespace eng
