/*
 * Builds the Coin and OverParticle components from template JSON and registers both factories by
 * type name. Each factory attaches its component first, then reads the object paths and leaves
 * callbacks with the context that fill in the pointers. A missing required path is reported and
 * makes the factory return false.
 */
#include "core/RaceComponents.h"

#include <memory>

#include "camera/OverParticle.h"
#include "core/Coin.h"
#include "engine/render/ParticleSystem.h"
#include "engine/template/Template.h"

namespace {
bool buildCoin(eng::GameObject& go, const nlohmann::json& j, eng::TemplateContext& ctx) {
    auto& coin = static_cast<Coin&>(go.attach(std::make_unique<Coin>()));
    std::string gold = ctx.getString(j, "gold", "");
    std::string particle = ctx.getString(j, "particle", "");
    // gold is required, while particle may be left out and then gets no callback.
    if (gold.empty()) {
        ctx.error("gold", "a coin names its visible coin object");
        return false;
    }
    ctx.deferRef("gold", gold, [&coin](eng::GameObject* g) { coin.gold = g; });
    if (!particle.empty()) ctx.deferRef("particle", particle, [&coin](eng::GameObject* g) { coin.particle = g; });
    return true;
}

bool buildOverParticle(eng::GameObject& go, const nlohmann::json& j, eng::TemplateContext& ctx) {
    auto& fx = static_cast<OverParticle&>(go.attach(std::make_unique<OverParticle>()));
    for (const char* field : {"myParticleSystem", "spark"}) {
        std::string path = ctx.getString(j, field, "");
        if (path.empty()) {
            ctx.error(field, "names the object of one of the launcher's two particle effects");
            return false;
        }
        // Comparing through string_view compares the characters; two plain char pointers would
        // compare addresses.
        bool first = std::string_view(field) == "myParticleSystem";
        // ctx is captured by reference and must still exist when the callback runs; field points
        // to a string literal and stays valid.
        ctx.deferRef(field, path, [&fx, &ctx, field, first](eng::GameObject* g) {
            eng::ParticleSystem* ps = g ? g->getComponent<eng::ParticleSystem>() : nullptr;
            if (g && !ps) ctx.error(field, "the object has no ParticleSystem");
            (first ? fx.myParticleSystem : fx.spark) = ps;
        });
    }
    return true;
}
}  // namespace

void registerRaceComponents() {
    eng::ComponentRegistry::add("Coin", buildCoin);
    eng::ComponentRegistry::add("OverParticle", buildOverParticle);
}
