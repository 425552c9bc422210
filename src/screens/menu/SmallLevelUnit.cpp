/*
 * Fills one level tile from the saved stars, best time and crash count. refresh() first picks
 * pictures and colours by whether the map can be played, then writes the texts for open and closed
 * tiles alike, using timeText() and numberText().
 */
#include "screens/menu/SmallLevelUnit.h"

#include <bit>
#include <cmath>
#include <cstdio>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "progress/FileData.h"

std::string SmallLevelUnit::timeText(float seconds) {
    if (seconds < 0.f) return "--:--";
    // Fractions are dropped and minutes do not roll into hours: 125.9 gives 02:05 and 3600 gives
    // 60:00.
    const int whole = static_cast<int>(std::floor(seconds));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", whole / 60, whole % 60);
    return text;
}

std::string SmallLevelUnit::numberText(int big, int small) {
    if (big == 0 && small < 9) return "0" + std::to_string(small + 1);
    // If S were 10, big 1 and small 0 would give 11.
    return std::to_string(big * FileData::S + small + 1);
}

void SmallLevelUnit::refresh(int big, int small, bool playable) {
    // Both must be valid indexes even when playable is false, because the time and count are read
    // regardless.
    const size_t b = static_cast<size_t>(big), s = static_cast<size_t>(small);
    eng::GUITexture* picture = backgroundMesh.get();
    if (playable && FileData::checkSmallMapCanPlay(big, small)) {
        // Counts the low three bits, whichever they are: 5 is binary 101, so k is 2 and only
        // star[2] is drawn as not earned.
        const int k = std::popcount(static_cast<unsigned>(FileData::smallMapSituation[b][s] & 7));
        if (k == 3) {
            if (picture) picture->setTexture(reachBackgroundMaterial);
            for (eng::GUIText* t : {time.get(), dieCount.get()})
                if (t) t->setColor(time_die_yellowMaterial);
        } else {
            if (picture) picture->setTexture(lockBackgroundMaterial);
            if (eng::GUIText* t = number.get()) t->setColor(number_blueMaterial);
        }
        for (int i = k; i < 3; ++i)
            if (eng::GUITexture* st = star[static_cast<size_t>(i)].get()) st->setTexture(unGetStarMaterial);
    } else {
        // Despite its name, unLockBackgroundMaterial is the closed tile's picture, and
        // lockBackgroundMaterial the open one's.
        if (picture) picture->setTexture(unLockBackgroundMaterial);
        if (eng::GUIText* t = number.get()) t->setColor(number_blueMaterial);
        for (auto& st : star)
            if (eng::GUITexture* e = st.get()) gameObject().scene().destroyImmediate(e->gameObject());
    }
    if (eng::GUIText* t = time.get()) t->setText(timeText(FileData::smallMapLessTime[b][s]));
    if (eng::GUIText* t = dieCount.get()) {
        const int count = FileData::smallMapLessCount[b][s];
        t->setText(count == -1 ? "--" : std::to_string(count));
    }
    if (eng::GUIText* t = number.get()) t->setText(numberText(big, small));
    if (picture)
        if (auto* player = picture->gameObject().getComponent<eng::Animation>()) player->setEnabled(false);
}
