// Draws a mesh with its materials (one per submesh, the last one repeating) at its object's
// transform. Holds the per-renderer light-map index and scale/offset of baked levels.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng {

class MeshRenderer : public Component {
    RF_COMPONENT(MeshRenderer)
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& o);   ///< shares mesh and materials; owns neither copy
    ~MeshRenderer() override;

    void onEnable() override;
    void onDisable() override;

    int lightmapIndex = -1;                        ///< index into the light maps, −1: none
    glm::vec4 lightmapScaleOffset{1.f, 1.f, 0.f, 0.f};  ///< uv2 × (x, y) + (z, w)
    bool castShadows = true;                       ///< into the dynamic shadow (moving objects)
    bool receiveShadows = true;

    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void setSharedMesh(std::shared_ptr<Mesh> m);
    // This renderer's own copy of the mesh, made on first call: changing it (texture
    // coordinates of a lamp) leaves other users of the shared mesh alone.
    Mesh& mesh();

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    void setSharedMaterial(std::shared_ptr<Material> m);
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> m);
    // This renderer's own copy of its first material, made on first call (an empty lit one
    // when it has none).
    Material& material();
    // Material drawn for submesh i.
    const Material* materialFor(size_t submesh) const;

    Bounds worldBounds() const;
    // Drawn as part of a static batch (the batch draws it; moving it has no effect).
    bool isStaticBatched() const { return static_cast<bool>(batch_); }

private:
    friend class StaticBatch;
    std::shared_ptr<Mesh> mesh_;
    std::vector<std::shared_ptr<Material>> materials_;
    bool ownsMesh_ = false, ownsMaterial_ = false;
    Ref<Component> batch_;
};

}  // namespace eng
