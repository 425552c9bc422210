/*
 * Bakes the submeshes of renderers below a root into one mesh for each mix of material, light map
 * index, layer and shadow setting, with vertices in the root's own space. A first pass gathers
 * vertex data in a map of groups, while a separate list remembers the order in which they were
 * met. A second pass turns the arrays into Mesh objects and appends the groups to the root's
 * StaticBatch. claimMembers() runs after that, once the new groups are in place.
 */
#include "engine/render/StaticBatching.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/render/StaticBatch.h"

namespace eng {

namespace {
// The vertex arrays grow together, one entry each per vertex, so an index in tri is valid in all
// of them.
struct GroupData {
    std::vector<glm::vec3> p, n;
    std::vector<glm::vec2> uv, uv2;
    std::vector<glm::vec4> c;
    std::vector<std::uint32_t> tri;
};
}  // namespace

int StaticBatching::combine(GameObject& root) {
    StaticBatch* batch = root.getComponent<StaticBatch>();
    // A root batched again (a level restarted with its static part kept) lets go of the groups
    // whose renderers are all gone: objects that came and went since would pile up otherwise.
    if (batch)
        std::erase_if(batch->groups, [](const StaticBatch::Group& g) {
            // none_of is also true for an empty list, so a group without members goes too.
            return std::none_of(g.members.begin(), g.members.end(), [](const StaticBatch::Member& m) { return bool(m.renderer); });
        });
    const glm::mat4 toRoot = root.transform().worldToLocalMatrix();
    using Key = std::tuple<const Material*, int, int, bool>;
    // The map sorts by material address, which can differ from run to run, so it must not decide
    // the layout.
    std::map<Key, std::pair<StaticBatch::Group, GroupData>> building;
    std::vector<Key> order;   // groups in the order first met, for a stable layout
    int merged = 0;

    for (MeshRenderer* r : root.getComponentsInChildren<MeshRenderer>()) {
        if (!r->enabled() || r->isStaticBatched() || !r->sharedMesh() || r->sharedMaterials().empty()) continue;
        const Mesh& mesh = *r->sharedMesh();
        const glm::mat4 m = toRoot * r->transform().localToWorldMatrix();
        // The inverse transpose keeps normals square to their surface under uneven scale: with
        // scale (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0) before it is normalized.
        const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
        const glm::vec4 st = r->lightmapScaleOffset;
        const size_t nv = static_cast<size_t>(mesh.vertexCount());
        // An attribute whose count differs from the vertex count is taken as missing, and each
        // vertex gets a default instead.
        const bool hasN = mesh.normals().size() == nv, hasUv = mesh.uv().size() == nv,
                   hasUv2 = mesh.uv2().size() == nv, hasC = mesh.colors().size() == nv;
        const auto subs = mesh.subMeshes();
        for (size_t s = 0; s < subs.size(); ++s) {
            const Material* mat = r->materialFor(s);
            if (!mat || subs[s].indexCount == 0) continue;
            // A group stores one value for each of these, so renderers that differ in one of them
            // cannot share it.
            Key key{mat, r->lightmapIndex, r->gameObject().layer(), r->receiveShadows};
            auto [it, fresh] = building.try_emplace(key);
            auto& [group, data] = it->second;
            if (fresh) {
                order.push_back(key);
                // Clamped to the last material: with 2 materials, submesh 3 takes entry 1. The
                // list is not empty here, so size() - 1 cannot wrap.
                group.material = r->sharedMaterials()[std::min(s, r->sharedMaterials().size() - 1)];
                group.lightmapIndex = r->lightmapIndex;
                group.layer = r->gameObject().layer();
                group.receiveShadows = r->receiveShadows;
            }
            // Only the vertices this submesh uses, in first-use order.
            std::map<std::uint32_t, std::uint32_t> remap;
            // The member's indices start where the group's list ends now: after 300 earlier
            // indices, a submesh of 36 covers 300 to 335.
            StaticBatch::Member member{Ref<MeshRenderer>(r), static_cast<std::uint32_t>(data.tri.size()), subs[s].indexCount, {}};
            for (std::uint32_t k = 0; k < subs[s].indexCount; ++k) {
                std::uint32_t src = mesh.triangles()[subs[s].indexStart + k];
                // A source index seen before keeps its number, a new one gets the current vertex
                // count: 7, 9, 7 in an empty group become 0, 1, 0.
                auto [vi, added] = remap.try_emplace(src, static_cast<std::uint32_t>(data.p.size()));
                if (added) {
                    glm::vec3 pos = glm::vec3(m * glm::vec4(mesh.positions()[src], 1.f));
                    data.p.push_back(pos);
                    data.n.push_back(glm::normalize(nm * (hasN ? mesh.normals()[src] : glm::vec3(0, 1, 0))));
                    data.uv.push_back(hasUv ? mesh.uv()[src] : glm::vec2(0.f));
                    glm::vec2 t2 = hasUv2 ? mesh.uv2()[src] : glm::vec2(0.f);
                    // The scale and offset differ between renderers, so they are baked in: (0.5,
                    // 0.5) with st (0.2, 0.2, 0.6, 0) gives (0.7, 0.1).
                    data.uv2.push_back(t2 * glm::vec2(st.x, st.y) + glm::vec2(st.z, st.w));
                    data.c.push_back(hasC ? mesh.colors()[src] : glm::vec4(1.f));
                    member.bounds.encapsulate(pos);
                }
                data.tri.push_back(vi->second);
            }
            group.members.push_back(std::move(member));
        }
        ++merged;
    }
    // Returning before the component is added leaves a root with nothing to merge as it was.
    if (order.empty()) return 0;
    if (!batch) batch = &root.addComponent<StaticBatch>();
    for (const Key& key : order) {
        auto& [group, data] = building[key];
        auto mesh = std::make_shared<Mesh>(root.name() + " (static batch)");
        mesh->setPositions(std::move(data.p));
        mesh->setNormals(std::move(data.n));
        mesh->setUv(std::move(data.uv));
        mesh->setUv2(std::move(data.uv2));
        mesh->setColors(std::move(data.c));
        mesh->setTriangles(std::move(data.tri));
        group.mesh = std::move(mesh);
        batch->groups.push_back(std::move(group));
    }
    batch->claimMembers();
    return merged;
}

}  // namespace eng
