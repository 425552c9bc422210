// The replay's on-screen buttons, so that a ride can be watched with a finger or a mouse as well
// as with the keys: pause or play, the speed (half, normal, double in turn), watch again (a pose
// replay) and leave. Each label names its key too. The viewer owns the state; this screen only
// shows it and asks the viewer to change it.
#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/gui/GUITexture.h"
#include "ui/BaseUILogic.h"
#include "ui/ClickButton.h"

class ReplayViewer;
namespace eng {
class Scene;
}

class ReplayControls : public BaseUILogic {
    RF_COMPONENT(ReplayControls)
public:
    static constexpr const char* PATH = "GUI/Race/ReplayUI";

    // The layout made in `scene` for `viewer`; nullptr with `error` naming the file and the fault.
    static ReplayControls* make(eng::Scene& scene, ReplayViewer& viewer, std::string* error);

    eng::Ref<ReplayViewer> viewer;
    eng::Ref<eng::GUITexture> pausePic, speedPic, againPic, leavePic;
    eng::Ref<ClickButton> pauseButton, speedButton, againButton, leaveButton;

    // The labels from the viewer's state.
    void refresh();
    // The label a button's picture shows.
    static std::string label(eng::GUITexture& picture);

    void findTransform() override;
    bool commonTouchButton(BaseButton& button) override;
    void commonLeaveButton(BaseButton& button) override;
    void commonTapButton(BaseButton& button) override;
    void commonDragButton(BaseButton&) override {}
};
