// The merged geometry of a static subtree, kept on the subtree's root: one mesh per material
// (and light map and layer), laid out renderer by renderer so that members that are hidden,
// disabled or outside the view are skipped while the rest still draw in one call.
// Made by StaticBatching::combine; moving the root moves the whole batch.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace eng {

class StaticBatch : public Component {
    RF_COMPONENT(StaticBatch)
public:
    struct Member {
        Ref<MeshRenderer> renderer;
        std::uint32_t indexStart = 0, indexCount = 0;
        Bounds bounds;   ///< in the root's axes
    };
    struct Group {
        std::shared_ptr<Mesh> mesh;           ///< vertices in the root's axes
        std::shared_ptr<Material> material;
        int lightmapIndex = -1;               ///< members' scale/offset are baked into uv2
        int layer = 0;
        bool receiveShadows = true;
        std::vector<Member> members;
    };

    StaticBatch() = default;
    StaticBatch(const StaticBatch&) = default;
    ~StaticBatch() override;

    void awake() override;   ///< claims the members of a copied subtree
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    std::vector<Group> groups;
    // Marks every member as drawn by this batch.
    void claimMembers();
};

}  // namespace eng
