#include "ui/PauseButtonAnimation.h"

#include "engine/anim/Animation.h"
#include "engine/core/Time.h"

eng::Animation* PauseButtonAnimation::player() const { return gameObject().getComponent<eng::Animation>(); }

void PauseButtonAnimation::awake() {
    if (eng::Animation* anim = player()) anim->setUpdateMode(eng::AnimationUpdateMode::Manual);
}

void PauseButtonAnimation::playAniamtion(const std::string& clipName) {
    eng::Animation* anim = player();
    if (!anim) return;
    anim->setUpdateMode(eng::AnimationUpdateMode::Manual);
    // Every other clip goes off, the one being driven and any that ran out and held its last
    // frame alike: the new clip's pose must not be blended with an old one.
    for (const auto& old : anim->states())
        if (old->name() != clipName) {
            old->enabled = false;
            old->weight = 0.f;
        }
    animationStr = clipName;
    eng::AnimationState* s = anim->state(clipName);
    if (!s) {
        // Nothing by that name to drive: stop rather than drive an absent clip.
        animationStr.clear();
        isStart = false;
        return;
    }
    s->enabled = true;
    s->weight = 1.f;
    length = s->length();
    startTime = eng::Time::realtimeSinceStartup;
    isStart = true;
    s->setNormalizedTime(0.f);
}

void PauseButtonAnimation::update() {
    eng::Animation* anim = player();
    eng::AnimationState* s = anim && !animationStr.empty() ? anim->state(animationStr) : nullptr;
    if (isStart) {
        const float now = eng::Time::realtimeSinceStartup;
        const float elapsed = now - startTime;
        if (elapsed >= length) {
            if (s) s->setNormalizedTime(1.f);
            if (isLoop) {
                startTime = now;
            } else {
                animationStr.clear();
                isStart = false;
            }
        } else if (s) {
            s->setNormalizedTime(elapsed / length);
        }
        followLevelList();
    } else if (s) {
        // Stopped from outside by clearing isStart.
        s->enabled = false;
    }
}

void PauseButtonAnimation::chooseLevelAnimation(eng::Component& levelSelection) {
    levelList = &levelSelection;
    followLevelList();
}

void PauseButtonAnimation::followLevelList() {
    if (eng::Component* list = levelList.get()) list->call("reflectFollow");
}

void PauseButtonAnimation::attachTo(eng::GameObject* object) {
    if (object && !object->getComponent<PauseButtonAnimation>()) object->addComponent<PauseButtonAnimation>();
}

void PauseButtonAnimation::drive(eng::GameObject* object, const char* clipName) {
    if (auto* driver = object ? object->getComponent<PauseButtonAnimation>() : nullptr) driver->playAniamtion(clipName);
}
