/*
 * Turns taps on four picture buttons into calls on the viewer, and writes the viewer's state back
 * into their labels. make builds the layout, ties it to the viewer and fills the labels once;
 * after that the viewer calls refresh from applySpeed whenever the pause or the speed changes, be
 * it by key or by tap.
 */
#include "replay/ReplayControls.h"

#include <cstdio>

#include "core/UiSign.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/gui/GUIText.h"
#include "replay/ReplayViewer.h"
#include "ui/ScreenLayout.h"
#include "ui/Shown.h"

namespace {

void setLabel(eng::GUITexture* picture, const std::string& text) {
    if (!picture) return;
    // The label and its shadow.
    for (eng::GUIText* t : picture->gameObject().getComponentsInChildren<eng::GUIText>(true)) t->setText(text);
}

}  // namespace

ReplayControls* ReplayControls::make(eng::Scene& scene, ReplayViewer& watched, std::string* error) {
    eng::GameObject* root = ScreenLayout::make(scene, PATH, error);
    if (!root) return nullptr;
    ReplayControls* ui = root->getComponentInChildren<ReplayControls>(true);
    // Set before init and refresh: refresh returns without writing a label while there is no
    // viewer.
    ui->viewer = &watched;
    ui->init();
    ui->refresh();
    return ui;
}

void ReplayControls::findTransform() {
    makePauseButton(pausePic.get(), UiSign::REPLAY_PAUSE, pauseButton);
    makePauseButton(speedPic.get(), UiSign::REPLAY_SPEED, speedButton);
    makePauseButton(againPic.get(), UiSign::REPLAY_AGAIN, againButton);
    makePauseButton(leavePic.get(), UiSign::REPLAY_LEAVE, leaveButton);
}

void ReplayControls::refresh() {
    const ReplayViewer* v = viewer.get();
    if (!v) return;
    char speed[32];
    // %g drops trailing zeros, so the three factors read 0.5x, 1x and 2x.
    std::snprintf(speed, sizeof speed, "SPEED %gx\n1  2  3", static_cast<double>(ReplayViewer::SPEEDS[v->speedIndex]));
    setLabel(pausePic.get(), v->paused ? "PLAY\nSpace" : "PAUSE\nSpace");
    setLabel(speedPic.get(), speed);
    setLabel(leavePic.get(), "LEAVE\nEsc");
    // A track replay is ridden by the simulation, which cannot go back to the start.
    ui::setShown(againPic, v->poses != nullptr);
}

std::string ReplayControls::label(eng::GUITexture& picture) {
    const eng::GUIText* t = picture.gameObject().getComponentInChildren<eng::GUIText>(true);
    // With a label and a shadow under the picture, the first text found is enough, as setLabel
    // gives both the same string.
    return t ? t->text() : std::string();
}

bool ReplayControls::commonTouchButton(BaseButton& button) {
    playPressAnimation(button);
    return true;
}

void ReplayControls::commonLeaveButton(BaseButton& button) { playUnPressAnimation(button); }

void ReplayControls::commonTapButton(BaseButton& button) {
    ReplayViewer* v = viewer.get();
    if (!v) return;
    switch (button.sign) {
        case UiSign::REPLAY_PAUSE: v->togglePause(); break;
        // Steps up and wraps round: from index 1 (1x) to 2 (2x), then (2 + 1) % 3 = 0 (0.5x).
        case UiSign::REPLAY_SPEED: v->setSpeed((v->speedIndex + 1) % 3); break;
        case UiSign::REPLAY_AGAIN: v->watchAgain(); break;
        case UiSign::REPLAY_LEAVE: v->requestLeave(); break;
        default: break;
    }
}
