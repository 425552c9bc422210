// The settings' controls page: one row per race control with its two keys and two controller
// inputs. Pressing a slot waits for the next key (or controller button, stick or trigger) and
// binds it there (Rebinding: an input another control holds is swapped, the game's own keys are
// refused, each with a line saying so); Escape or B stops waiting. Reset brings the default
// controls back. Every change is written to controls.json at once; when that fails the page
// says so and the change still holds for this run. Opened from the settings in the menu and in
// the race; it works by touch, mouse, keys and controller.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/gui/GUIText.h"
#include "engine/gui/GUITexture.h"
#include "engine/input/Input.h"
#include "ui/BaseUILogic.h"
#include "ui/ClickButton.h"
#include "ui/Rebinding.h"

class FocusNavigator;
class SettingClickUI;
namespace eng {
class Texture;
}

class ControlsPage : public BaseUILogic {
    RF_COMPONENT(ControlsPage)
public:
    static constexpr const char* ROW_PATH = "GUI/Setting/controlRow";
    static constexpr float ROW_TOP = 0.655f;    ///< viewport height of the first row
    static constexpr float ROW_STEP = 0.0575f;  ///< between rows
    static constexpr float AXIS_ON = 0.6f;      ///< stick or trigger travel that binds it
    static constexpr float AXIS_REST = 0.3f;    ///< and the travel it must have been under first

    struct Slot {
        eng::Ref<ClickButton> button;
        eng::Ref<eng::GUIText> text;
        std::string control;
        bool pad = false;
        int index = 0;   ///< 0 or 1
    };

    eng::Ref<SettingClickUI> owner;
    eng::Ref<eng::GameObject> rowParent;
    eng::Ref<eng::GUITexture> resetPic, backPic;
    eng::Ref<ClickButton> resetButton, backButton;
    eng::Ref<eng::GUIText> message;
    std::shared_ptr<eng::Texture> slotPic, waitingPic;
    glm::vec4 slotColor{1.f}, waitingColor{1.f};
    std::vector<Slot> slots;   ///< row by row: key 0, key 1, controller 0, controller 1
    eng::Ref<FocusNavigator> navigator;

    void open();
    void close();
    bool isShowing() const;
    bool waiting() const { return waiting_ >= 0; }
    // The slot of `control` (a ControlBindings name), or nullptr.
    const Slot* slot(std::string_view control, bool pad, int index) const;
    // Redraws every slot from the current bindings.
    void refresh();

    void findTransform() override;
    bool commonTouchButton(BaseButton& button) override;
    void commonLeaveButton(BaseButton& button) override;
    void commonTapButton(BaseButton& button) override;
    void commonDragButton(BaseButton&) override {}

    void update() override;

private:
    bool blocked() const;   ///< the store is open over the settings
    void startWaiting(int slot);
    void stopWaiting(const std::string& said);
    void capture();
    void apply(const Rebinding::Outcome& outcome);
    void say(const std::string& text);

    int waiting_ = -1;
    long waitFrame_ = -1;   ///< frame in which the wait began
    long stopFrame_ = -1;   ///< and in which it ended
    std::array<bool, static_cast<size_t>(eng::PadAxis::Count)> axisRest_{};
};
