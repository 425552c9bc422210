/*
 * Runs one step of a chain. startNode shows the star and its light, fires the burst and starts
 * both clips; update then raises isEnd once the star's clip stops, which checkIsEnd reports.
 * display shows the star and light without clips or burst, and reset clears both flags.
 */
#include "ui/StarAdd.h"

#include "core/ShowRandom.h"
#include "engine/anim/Animation.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

namespace {
void playOn(eng::GameObject* go, const char* clip) {
    if (eng::Animation* anim = go ? go->getComponent<eng::Animation>() : nullptr) anim->play(clip);
}
}  // namespace

void StarAdd::pickTurnRate() {
    random = ShowRandom::uniform(16.f, 24.f);
}

void StarAdd::startNode() {
    isStart = true;
    if (eng::GameObject* light = starLight.get()) light->setActive(true);
    if (eng::GameObject* s = star.get()) s->setActive(true);
    if (eng::ParticleSystem* burst = starParticle.get()) {
        burst->gameObject().setActive(true);
        if (eng::GameObject* light = starLight.get()) burst->transform().setPosition(light->transform().position());
        burst->play();
    }
    playOn(star.get(), STAR_APPEAR);
    playOn(starLight.get(), STAR_LIGHT_APPEAR);
    pickTurnRate();
}

void StarAdd::update() {
    if (isStart) {
        // Only the star's clip decides the end. Without a star or an animation player the step
        // ends at the first update instead of waiting for a clip that cannot finish.
        eng::Animation* anim = star ? star->getComponent<eng::Animation>() : nullptr;
        if (!anim || !anim->isPlaying()) {
            isStart = false;
            isEnd = true;
        }
    }
    // Outside the isStart test, so the light also turns after the step has ended or after display;
    // at a rate of 20, a 0.05 s frame turns it by 1 degree.
    if (eng::GameObject* light = starLight.get()) light->transform().rotate({0.f, random * eng::Time::deltaTime, 0.f});
}

void StarAdd::display() {
    if (eng::GameObject* light = starLight.get()) light->setActive(true);
    if (eng::GameObject* s = star.get()) s->setActive(true);
    pickTurnRate();
}

void StarAdd::reset() {
    if (isEnd)
        if (eng::ParticleSystem* burst = starParticle.get()) burst->gameObject().setActive(false);
    isStart = false;
    isEnd = false;
}
