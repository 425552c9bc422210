// The race's particle effects by name ("qiCheWeiQi" exhaust smoke, "qiCheTuijian" nitro flame,
// "backDirt", "frontDirt", "snowFlake", "yuFlake"), kept under the controller's object so
// that a restart destroys them all before the motorcycle and the level make new ones.
#pragma once
#include <map>
#include <string>

#include "engine/core/Component.h"

class BaseParticle;
class Controler;

class CT_Particle : public eng::Component {
    RF_COMPONENT(CT_Particle)
public:
    eng::Ref<Controler> controler;
    std::map<std::string, eng::Ref<BaseParticle>> baseParticleDir;
    int sumNumber = 0;

    // ("register" is a keyword.) Files the effect under `name`, names its object so and puts
    // the object under this one. A name is taken once until the next reset: a second effect
    // under a taken name is refused (false) and left where it is.
    bool register_(BaseParticle& effect, const std::string& name);
    // Destroys every registered effect's object at once and forgets them.
    void reset();
};
