/*
 * Switches an overlay's mission lines or tip lines on and off; show and showTips each turn on just
 * their own lines, so changing from one to the other needs a hide in between.
 */
#include "screens/race/MissionRows.h"

#include <string>

#include "core/CT_Mission.h"
#include "core/Tips.h"
#include "ui/Shown.h"

void MissionRows::show(const std::array<int, 3>& done, const CT_Mission* missions) const {
    for (size_t i = 0; i < 3; ++i) {
        if (eng::GUITexture* mark = missionIsDone[i].get()) {
            mark->setTexture(missionPic[done[i] ? 1 : 0]);
            mark->gameObject().setActive(true);
        }
        if (eng::GUIText* text = missionText[i].get()) {
            // Without mission data the text is emptied, so no earlier description stays on screen.
            text->setText(missions ? missions->missionDestribe[i] : std::string());
            text->gameObject().setActive(true);
        }
    }
}

void MissionRows::showTips() const {
    for (size_t i = 0; i < 2; ++i)
        if (eng::GUIText* text = tipsText[i].get()) {
            text->setText(Tips::tipLine(static_cast<int>(i)));
            text->gameObject().setActive(true);
        }
}

void MissionRows::hide() const {
    for (size_t i = 0; i < 3; ++i) {
        ui::setShown(missionIsDone[i], false);
        ui::setShown(missionText[i], false);
    }
    for (const auto& t : tipsText) ui::setShown(t, false);
}
