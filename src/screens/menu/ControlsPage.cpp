/*
 * Lists the game's controls with two keyboard and two controller slots each, and lets the player
 * bind a new input to a slot. A tap on a slot calls startWaiting, update then hands each frame to
 * capture until an input is found or Back cancels, and apply saves the result and ends the wait.
 * waiting_ holds the index of the waiting slot, or -1 for none, and refresh redraws the slots from
 * it and the current bindings.
 */
#include "screens/menu/ControlsPage.h"

#include <cmath>

#include "audio/Audio.h"
#include "core/UiSign.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/template/Template.h"
#include "screens/menu/SettingClickUI.h"
#include "ui/ControlBindings.h"
#include "ui/FocusNavigator.h"
#include "ui/Shown.h"

namespace {

using eng::Input;
using eng::Key;
using eng::PadAxis;
using eng::PadButton;
using eng::PadInput;

constexpr const char* kSlotNames[4] = {"Key0", "Key1", "Pad0", "Pad1"};

}  // namespace

bool ControlsPage::isShowing() const { return gameObject().activeInHierarchy(); }

// The settings screen's store lies over this page, so its input rests meanwhile. With no owner the
// page is never blocked.
bool ControlsPage::blocked() const {
    const SettingClickUI* settings = owner.get();
    return settings && settings->storeOpen();
}

void ControlsPage::findTransform() {
    auto& nav = navigator ? *navigator : gameObject().addComponent<FocusNavigator>();
    navigator = &nav;
    eng::GameObject* parent = rowParent.get();
    std::string error;
    const std::shared_ptr<eng::Template> row = parent ? eng::TemplateLoader::load(ROW_PATH, &error) : nullptr;
    if (parent && !row) eng::logProblem(error);
    // Rows are built only while there are none, so a second call does not add them again.
    if (row && slots.empty()) {
        float y = ROW_TOP;
        for (const auto& [control, binding] : ControlBindings::current().table()) {
            eng::GameObject& go = parent->scene().instantiate(row->root(), &parent->transform());
            go.setName(control);
            go.transform().setLocalPosition({0.f, y, 0.f});
            y -= ROW_STEP;
            if (eng::Transform* label = go.transform().find("Label"))
                if (auto* text = label->gameObject().getComponent<eng::GUIText>()) text->setText(Rebinding::label(control));
            for (int s = 0; s < 4; ++s) {
                eng::Transform* pic = go.transform().find(kSlotNames[s]);
                eng::GUITexture* picture = pic ? pic->gameObject().getComponent<eng::GUITexture>() : nullptr;
                // The order of kSlotNames matters: the first two are keys, the last two controller
                // inputs. For s = 3 this gives pad true and index 1, the second controller input.
                Slot slot{nullptr, nullptr, control, s >= 2, s % 2};
                if (!makePauseButton(picture, UiSign::CONTROLS_SLOT, slot.button)) {
                    eng::logProblem(std::string(ROW_PATH) + ": the row has no picture " + kSlotNames[s]);
                    // A slot without a button is left out, so a row may add fewer than four. Look
                    // slots up with slot() rather than by position.
                    continue;
                }
                if (eng::Transform* t = pic->find("Text")) slot.text = t->gameObject().getComponent<eng::GUIText>();
                nav.add(*slot.button);
                slots.push_back(slot);
            }
        }
    }
    if (ClickButton* b = makePauseButton(resetPic.get(), UiSign::CONTROLS_RESET, resetButton)) nav.add(*b);
    if (ClickButton* b = makePauseButton(backPic.get(), UiSign::CONTROLS_BACK, backButton)) nav.add(*b);
    nav.canNavigate = [self = eng::Ref<ControlsPage>(this)] { return self && self->isShowing() && !self->blocked(); };
    // Through the frame whose key was bound, too: it must not also move the frame.
    nav.busy = [self = eng::Ref<ControlsPage>(this)] {
        return self && (self->waiting() || self->stopFrame_ == eng::Time::frameCount);
    };
}

const ControlsPage::Slot* ControlsPage::slot(std::string_view control, bool pad, int index) const {
    for (const Slot& s : slots)
        if (s.control == control && s.pad == pad && s.index == index) return &s;
    return nullptr;
}

// Also clears a wait left from before, and redraws the slots in case the bindings have changed.
void ControlsPage::open() {
    gameObject().setActive(true);
    stopWaiting("Press a slot, then the key or controller input for it.");
}

// Drops an unfinished wait without binding anything, then hides the page before telling the owner.
void ControlsPage::close() {
    waiting_ = -1;
    gameObject().setActive(false);
    if (SettingClickUI* settings = owner.get()) settings->controlsClosed();
}

void ControlsPage::refresh() {
    const eng::Bindings& bindings = ControlBindings::current();
    for (size_t i = 0; i < slots.size(); ++i) {
        const Slot& s = slots[i];
        const bool wait = static_cast<int>(i) == waiting_;
        if (eng::GUITexture* pic = s.button ? s.button->gameObject().getComponent<eng::GUITexture>() : nullptr)
            pic->setTexture(wait ? waitingPic : slotPic);
        eng::GUIText* text = s.text.get();
        if (!text) continue;
        const eng::Binding& b = bindings.get(s.control);
        const size_t at = static_cast<size_t>(s.index);
        // Stands for an unbound slot: a control with one key shows its name in the first key slot
        // and "-" in the second.
        std::string name = "-";
        if (wait) name = "press";
        else if (s.pad && at < b.pad.size()) name = Rebinding::shortName(b.pad[at]);
        else if (!s.pad && at < b.keys.size()) name = Rebinding::shortName(b.keys[at]);
        text->setText(name);
        text->setColor(wait ? waitingColor : slotColor);
    }
}

void ControlsPage::say(const std::string& text) {
    if (eng::GUIText* t = message.get()) t->setText(text);
}

// The index must be a valid place in slots. Tapping another slot during a wait simply moves the
// wait there.
void ControlsPage::startWaiting(int index) {
    waiting_ = index;
    waitFrame_ = eng::Time::frameCount;
    // A stick or trigger binds only once it is pushed from rest, not because it was held.
    const eng::GamepadState& pad = Input::gamepad();
    // An unconnected controller counts as at rest, so one plugged in during the wait can bind on
    // its first push.
    for (size_t a = 0; a < axisRest_.size(); ++a) axisRest_[a] = !pad.connected || std::abs(pad.axis[a]) < AXIS_REST;
    const Slot& s = slots[static_cast<size_t>(index)];
    say(std::string(s.pad ? "Press a controller input" : "Press a key") + " for " + Rebinding::label(s.control) +
        (s.pad ? " (B cancels)" : " (Escape cancels)"));
    refresh();
}

void ControlsPage::stopWaiting(const std::string& said) {
    // Set only if a wait was really on, as it keeps the navigator busy for the rest of this frame.
    if (waiting_ >= 0) stopFrame_ = eng::Time::frameCount;
    waiting_ = -1;
    say(said);
    refresh();
}

// Ends the wait whatever the outcome, but saves only when the bindings changed. If saving fails,
// the new binding still holds in memory and the message says so.
void ControlsPage::apply(const Rebinding::Outcome& outcome) {
    std::string said = outcome.message;
    if (outcome.result == Rebinding::Result::Bound || outcome.result == Rebinding::Result::Swapped) {
        std::string error;
        if (!ControlBindings::save(&error)) {
            eng::logProblem("controls not saved: " + error);
            said += "\nNot saved (kept for this run): " + error;
        }
    }
    stopWaiting(said);
}

void ControlsPage::capture() {
    if (eng::Time::frameCount == waitFrame_) return;   // the press that began the wait
    // Tested before the inputs below, so that the press that cancels is not bound as well.
    if (FocusNavigator::takeBack()) {
        stopWaiting("Cancelled");
        return;
    }
    const Slot& s = slots[static_cast<size_t>(waiting_)];
    eng::Bindings& bindings = ControlBindings::current();
    if (!s.pad) {
        // Starts past Key::None. If several keys go down in one frame, the lowest in the enum
        // wins, and only that one is bound.
        for (int k = static_cast<int>(Key::None) + 1; k < static_cast<int>(Key::Count); ++k)
            if (Input::getKeyDown(static_cast<Key>(k))) {
                apply(Rebinding::bindKey(bindings, s.control, s.index, static_cast<Key>(k)));
                return;
            }
        return;
    }
    const eng::GamepadState& pad = Input::gamepad();
    if (!pad.connected) return;
    for (size_t b = 0; b < pad.down.size(); ++b)
        if (pad.down[b]) {
            apply(Rebinding::bindPad(bindings, s.control, s.index, PadInput{PadInput::Kind::Button, static_cast<PadButton>(b)}));
            return;
        }
    for (size_t a = 0; a < axisRest_.size(); ++a) {
        const float v = pad.axis[a];
        // An axis held over when the wait began is skipped until it has once been seen near the
        // centre. After that, a push to AXIS_ON or beyond binds it.
        if (std::abs(v) < AXIS_REST) axisRest_[a] = true;
        if (!axisRest_[a] || std::abs(v) < AXIS_ON) continue;
        const auto axis = static_cast<PadAxis>(a);
        const bool trigger = axis == PadAxis::TriggerLeft || axis == PadAxis::TriggerRight;
        if (trigger && v < 0.f) continue;
        // The sign picks the direction, so the two ways of one stick axis can serve different
        // controls. For an axis, South merely fills the button field.
        const auto kind = v > 0.f ? PadInput::Kind::AxisPositive : PadInput::Kind::AxisNegative;
        apply(Rebinding::bindPad(bindings, s.control, s.index, PadInput{kind, PadButton::South, axis}));
        return;
    }
}

void ControlsPage::update() {
    if (!isShowing() || blocked()) return;
    if (waiting()) {
        capture();
        // Returns here so that Back during a wait only cancels it and does not close the page too.
        return;
    }
    if (FocusNavigator::takeBack()) close();
}

// While the store is open the press is still taken, but without animation or sound.
bool ControlsPage::commonTouchButton(BaseButton& button) {
    if (blocked()) return true;
    playPressAnimation(button);
    if (const SettingClickUI* settings = owner.get())
        if (Audio* a = settings->sound()) a->playSound(Audio::STATE_AUDIO_NAME::GUI_BUTTON);
    return true;
}

void ControlsPage::commonLeaveButton(BaseButton& button) {
    if (!blocked()) playUnPressAnimation(button);
}

void ControlsPage::commonTapButton(BaseButton& button) {
    if (blocked()) return;
    switch (button.sign) {
        case UiSign::CONTROLS_SLOT:
            // All slots share one sign, so the tapped one is found by comparing the button itself.
            for (size_t i = 0; i < slots.size(); ++i)
                if (slots[i].button.get() == &button) startWaiting(static_cast<int>(i));
            break;
        case UiSign::CONTROLS_RESET: {
            ControlBindings::current().resetToDefaults();
            // Passed on as Bound so that apply saves the defaults and redraws the slots, and also
            // ends a wait under way.
            apply({Rebinding::Result::Bound, "Default controls restored"});
            break;
        }
        case UiSign::CONTROLS_BACK: close(); break;
        default: break;
    }
}
