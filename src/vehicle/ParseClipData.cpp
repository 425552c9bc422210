/*
 * Steps through the clip list once: the index advances only while nothing plays, and after the
 * last clip nothing is started again.
 */
#include "vehicle/ParseClipData.h"

#include "engine/anim/Animation.h"

void ParseClipData::start() {
    index = 0;
    if (auto* anim = gameObject().getComponent<eng::Animation>()) anim->play(arrayStr[0]);
}

void ParseClipData::update() {
    auto* anim = gameObject().getComponent<eng::Animation>();
    if (!anim || anim->isPlaying() || index + 1 >= static_cast<int>(arrayStr.size())) return;
    ++index;
    anim->play(arrayStr[static_cast<size_t>(index)]);
}
