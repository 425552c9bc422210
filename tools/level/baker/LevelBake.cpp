/*
 * Rebuilds one level in a private scene and derives from it what a bake needs. load() instantiates
 * the terrain with its base, then the combinable records, then matches ground pieces to light-map
 * rectangles, noting each light-mapped mesh as a target with its world matrix. addOccluders()
 * later walks that same scene, so it has to run after load(). sun() is independent of any level
 * and reads only the light template of a terrain base.
 */
#include "LevelBake.h"

#include "TriangleBvh.h"
#include "core/Func.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/template/Template.h"
#include "level/GlobalDefine.h"
#include "level/GroundLightMap.h"
#include "level/LevelDescription.h"

namespace {

const char* kDaoju = "Scene/DecomposeScene/prefabs/daoju/daoju/";
const char* kScene = "Scene/DecomposeScene/prefabs/scene/";

// Decides by the first material alone. A renderer without one still casts a shadow; unlit and
// blended materials do not.
bool castsShadow(const eng::MeshRenderer& r) {
    const eng::Material* m = r.materialFor(0);
    return !m || (m->kind != eng::MaterialKind::Unlit && !m->blended());
}

// Appends the object itself and then its whole subtree, parents before children.
void collect(eng::GameObject& go, std::vector<eng::GameObject*>& out) {
    out.push_back(&go);
    for (eng::Transform* c : go.transform().children()) collect(c->gameObject(), out);
}

}  // namespace

LevelBake::LevelBake(int big, int small) : big_(big), small_(small) {
    name_ = std::string(GlobalDefine::SIGN) + std::to_string(big) + "_" + std::to_string(small);
    scene_.setDormant(true);
}

bool LevelBake::load(std::vector<LevelProblem>& problems) {
    // The caller's list may already hold problems, so success is judged by whether this call added
    // more, not by the list being empty.
    const size_t before = problems.size();
    std::string error;
    // Each loaded template is also kept in templates_, so it lives as long as this object; a
    // failure becomes a problem under the template's path.
    auto loadTpl = [&](const std::string& path) -> std::shared_ptr<eng::Template> {
        auto t = eng::TemplateLoader::load(path, &error);
        if (!t) problems.push_back({path, "", "", error});
        else templates_.push_back(t);
        return t;
    };
    // Terrain and its base.
    auto terrainTpl = loadTpl(kScene + name_);
    auto baseTpl = loadTpl(kScene + std::string("base_") + std::to_string(Func::getMapIndex(big_, small_)));
    if (!terrainTpl || !baseTpl) return false;
    eng::GameObject& terrain = scene_.instantiate(terrainTpl->root());
    // The base hangs below the terrain, so it follows the terrain's transform.
    scene_.instantiate(baseTpl->root(), &terrain.transform());

    // Records.
    const std::string file = std::string(GlobalDefine::resourceFolder(GlobalDefine::FOLDER_DECOMPOSE_TXT)) + name_;
    std::string text;
    if (!eng::Resources::readText(file, text, &error)) {
        problems.push_back({file, "", "", error});
        return false;
    }
    // From here on a bad record is reported and skipped while the rest are still laid out, so a
    // load that returns false can leave a partly filled scene and target list.
    for (const LevelRecord& r : LevelDescription::parse(text, file, &problems)) {
        if (!r.combinable) continue;   // moving objects are not baked and cast no baked shadow
        auto tpl = loadTpl(kDaoju + r.baseName);
        if (!tpl) continue;
        const bool hasRenderer = tpl->root().getComponent<eng::MeshRenderer>() != nullptr;
        std::vector<LevelPlacement> placed;
        if (!r.placements(hasRenderer, placed, &error)) {
            problems.push_back({file, r.label(), "value list", error});
            continue;
        }
        for (const LevelPlacement& p : placed) {
            eng::GameObject& copy = scene_.instantiate(tpl->root(), p.position, p.rotation);
            // The scale has to be set before the world matrix is read for the target below, since
            // the matrix is stored by value.
            copy.transform().setLocalScale(p.scale);
            auto* rend = copy.getComponent<eng::MeshRenderer>();
            // A copy that fails this test gets no light of its own but stays in the scene and can
            // still shade others.
            if (p.lightmapped && rend && rend->sharedMesh())
                targets_.push_back({r.name, rend->sharedMesh(), copy.transform().localToWorldMatrix(), p.lightmapIndex,
                                    p.lightmapScaleOffset});
        }
    }

    // Ground pieces.
    eng::Transform* ground = terrain.transform().find(GlobalDefine::GROUND);
    const std::string groundFile = "Scene/LightMap/Ground/" + std::to_string(big_) + "_" + std::to_string(small_) + "_txt";
    if (ground && eng::Resources::readText(groundFile, text, &error)) {
        auto pieces = GroundLightMap::parse(text, groundFile, &problems);
        auto addTarget = [&](eng::GameObject& go, const std::optional<GroundLightMapPiece>& piece) {
            auto* rend = go.getComponent<eng::MeshRenderer>();
            if (rend && rend->sharedMesh() && piece)
                targets_.push_back({go.name(), rend->sharedMesh(), go.transform().localToWorldMatrix(), piece->lightmapIndex,
                                    piece->scaleOffset});
        };
        // A ground with its own renderer is one surface with one rectangle; otherwise its children
        // take the parsed pieces in order.
        if (ground->gameObject().getComponent<eng::MeshRenderer>()) {
            addTarget(ground->gameObject(), GroundLightMap::wholeGroundPiece(pieces));
        } else {
            // Pieces are matched by position, not by name. With children A, an object whose name
            // contains GROUND_UP, and B, A takes piece 0 and B piece 1. A child without a mesh
            // still uses up its piece, which keeps the later ones aligned; children beyond the
            // last piece get none.
            size_t i = 0;
            for (eng::Transform* c : ground->children()) {
                if (c->gameObject().name().find(GlobalDefine::GROUND_UP) != std::string::npos) continue;
                if (i < pieces.size()) addTarget(c->gameObject(), pieces[i++]);
            }
        }
    } else if (ground) {
        problems.push_back({groundFile, "", "", error});
    }
    return problems.size() == before;
}

void LevelBake::addOccluders(TriangleBvh& bvh) const {
    for (eng::GameObject* root : scene_.rootObjects()) {
        std::vector<eng::GameObject*> all;
        collect(*root, all);
        for (eng::GameObject* go : all) {
            // Sky and sea are left out by exact name, and inactive objects, including those under
            // an inactive parent, cast nothing.
            if (go->name() == GlobalDefine::SKY || go->name() == GlobalDefine::SEA || !go->activeInHierarchy()) continue;
            auto* r = go->getComponent<eng::MeshRenderer>();
            if (!r || !r->sharedMesh() || !castsShadow(*r)) continue;
            // Triangles are added in world space, the space in which targets are shaded, so the
            // tree needs no per-object transforms.
            const glm::mat4 m = go->transform().localToWorldMatrix();
            const auto& pos = r->sharedMesh()->positions();
            const auto& tri = r->sharedMesh()->triangles();
            for (size_t i = 0; i + 2 < tri.size(); i += 3)
                bvh.add(glm::vec3(m * glm::vec4(pos[tri[i]], 1.f)), glm::vec3(m * glm::vec4(pos[tri[i + 1]], 1.f)),
                        glm::vec3(m * glm::vec4(pos[tri[i + 2]], 1.f)));
        }
    }
}

// Returns the first directional light found in the template. The outputs are written only on
// success; error may be null for the missing-light case.
bool LevelBake::sun(int terrainBase, glm::vec3& towardsSun, glm::vec3& colour, std::string* error) {
    auto rig = eng::TemplateLoader::load("Scene/Light/" + std::to_string(terrainBase), error);
    if (!rig) return false;
    for (eng::Light* l : rig->root().getComponentsInChildren<eng::Light>(true)) {
        if (l->type != eng::LightType::Directional) continue;
        // The light's forward axis points the way the light travels, so it is negated to point
        // from a surface to the sun.
        towardsSun = -glm::normalize(l->transform().forward());
        colour = glm::vec3(l->color) * l->intensity;
        return true;
    }
    if (error) *error = "Scene/Light/" + std::to_string(terrainBase) + ": no directional light";
    return false;
}
