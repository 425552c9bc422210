// Drives one clip of the animation player beside it by real time, so that buttons and panels
// keep animating while the race is paused (game time stopped). The player is switched to manual
// updating: it samples the time this driver sets and advances nothing itself. A clip that ran
// to its end holds its last frame until another clip is driven.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {
class Animation;
}

class PauseButtonAnimation : public eng::Component {
    RF_COMPONENT(PauseButtonAnimation)
public:
    float startTime = 0.f;       ///< real seconds when the clip started
    float length = 0.f;          ///< clip length, seconds
    std::string animationStr;    ///< the clip being driven, empty for none
    bool isStart = false;        ///< driving now
    bool isLoop = false;         ///< scene content: restart at the end instead of stopping
    // The level list, asked to re-align its reflection (its "reflectFollow" operation, reached
    // by name) while a clip runs.
    eng::Ref<eng::Component> levelList;

    void awake() override;
    void update() override;

    void playAniamtion(const std::string& clipName);
    bool isPlayAnimation(const std::string& clipName) const { return clipName == animationStr; }
    void chooseLevelAnimation(eng::Component& levelSelection);

    // Gives the object a driver (once); drives the clip on the object's driver, if it has one.
    static void attachTo(eng::GameObject* object);
    static void drive(eng::GameObject* object, const char* clipName);

private:
    eng::Animation* player() const;
    void followLevelList();
};
