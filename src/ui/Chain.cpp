/*
 * Plays a list of steps in order by index: startChain() starts the first, and update() polls the
 * current one and moves on once it has ended.
 */
#include "ui/Chain.h"

#include "audio/Audio.h"
#include "core/Controler.h"
#include "ui/ChildNode.h"

void Chain::startStep() {
    if (ChildNode* step = chainList[static_cast<size_t>(index)].get()) step->startNode();
    if (Controler* hub = controler.get())
        if (Audio* audio = hub->myAudio.get()) audio->playSound(Audio::STATE_AUDIO_NAME::UI_STAR);
}

void Chain::startChain() {
    all = static_cast<int32_t>(chainList.size());
    if (all == 0) return;
    isStart = true;
    isEnd = false;
    index = 0;
    startStep();
}

void Chain::update() {
    if (!isStart || isEnd) return;
    if (static_cast<size_t>(index) >= chainList.size()) {   // emptied by reset() while running
        isEnd = true;
        return;
    }
    ChildNode* step = chainList[static_cast<size_t>(index)].get();
    // A step that is gone counts as over.
    if (step && !step->checkIsEnd()) return;
    // At most one step ends per update: three steps that end at once need three updates before
    // isEnd is set.
    ++index;
    if (index < all)
        startStep();
    else
        isEnd = true;
}
