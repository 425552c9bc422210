// Rebinding the race's controls: the swap and refusal rules on their own, then the settings'
// controls page through the real menu scene by taps, keys and the controller, written to
// controls.json at once, a failed write shown with the change kept for the run, and the page
// in the race's settings too.
#include <filesystem>
#include <fstream>

#include "MenuFixture.h"
#include "screens/menu/ControlsPage.h"
#include "screens/menu/SettingClickUI.h"
#include "ui/ControlBindings.h"
#include "ui/Rebinding.h"

namespace {

using eng::Key;
using eng::PadAxis;
using eng::PadButton;
using eng::PadInput;
namespace CB = ControlBindings;

// No input is bound to two controls (nor twice to one).
void expectNothingBoundTwice(const eng::Bindings& b) {
    // Each input becomes a string that begins with its device, so a key and a pad button of the
    // same name do not count as one input.
    std::vector<std::string> seen;
    for (const auto& [control, binding] : b.table()) {
        for (Key k : binding.keys) seen.push_back("key " + eng::Bindings::keyName(k));
        for (const PadInput& p : binding.pad) seen.push_back("pad " + eng::Bindings::padName(p));
    }
    // adjacent_find sees equal neighbours and nothing further apart, so the names have to be
    // sorted first.
    std::sort(seen.begin(), seen.end());
    // The streamed message is evaluated when the check fails and not otherwise, so the iterator it
    // dereferences then points at a real duplicate and not at the end.
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end()) << "bound twice: " << *std::adjacent_find(seen.begin(), seen.end());
}

// Each row binds one key on a fresh copy of the bindings set to the defaults, then checks the
// result, the keys of both controls and that no input ended up in two places. The rows are
// independent, so they can be reordered or added to freely.
TEST(Rebinding, FreeInputsFillTheSlotTakenOnesSwapAndTheGamesOwnAreRefused) {
    using R = Rebinding::Result;
    struct Case {
        const char* what;
        const char* control;
        // Position among the control's keys, from 0: with the defaults, throttle's slot 0 is Up
        // and its slot 1 is W.
        int slot;
        Key key;
        R result;
        // The control's whole key list afterwards, in slot order, since the vectors are compared
        // element by element.
        std::vector<Key> mine;
        const char* other;   ///< the control that held the key, or nullptr
        // That control's keys afterwards; empty when it lost its one key and got nothing in
        // return.
        std::vector<Key> theirs;
    };
    // The expected lists rest on the default bindings. In the swap row, S sits in brake's slot 1;
    // putting it in throttle's slot 0 pushes Up out, and Up goes where S was: throttle has S and
    // W, brake has Down and Up. Pause has no old key to hand over, so restart is left with none.
    const Case cases[] = {
        {"a free key in an empty slot", CB::PAUSE, 0, Key::P, R::Bound, {Key::P}, nullptr, {}},
        {"a free key over a bound one", CB::THROTTLE, 1, Key::I, R::Bound, {Key::Up, Key::I}, nullptr, {}},
        {"another control's key: it takes the old one", CB::THROTTLE, 0, Key::S, R::Swapped, {Key::S, Key::W}, CB::BRAKE,
         {Key::Down, Key::Up}},
        {"another control's key into an empty slot: it loses it", CB::PAUSE, 0, Key::R, R::Swapped, {Key::R}, CB::RESTART, {}},
        {"the control's own other key: the slots trade", CB::THROTTLE, 0, Key::W, R::Bound, {Key::W, Key::Up}, nullptr, {}},
        {"the key already there", CB::THROTTLE, 0, Key::Up, R::Unchanged, {Key::Up, Key::W}, nullptr, {}},
        {"Escape, the Back key", CB::THROTTLE, 0, Key::Escape, R::Refused, {Key::Up, Key::W}, nullptr, {}},
        {"F12, the screenshot key", CB::NITRO, 1, Key::F12, R::Refused, {Key::LeftShift, Key::J}, nullptr, {}},
        {"E, a debug key", CB::RAISE, 0, Key::E, R::Refused, {Key::Space, Key::K}, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Bindings b = CB::current();
        // The copy may carry bindings that were loaded before this test, so the defaults are
        // restored before the rows' key lists are compared.
        b.resetToDefaults();
        const Rebinding::Outcome out = Rebinding::bindKey(b, c.control, c.slot, c.key);
        EXPECT_EQ(out.result, c.result);
        EXPECT_FALSE(out.message.empty());
        EXPECT_EQ(b.get(c.control).keys, c.mine);
        // When a second control is affected, the message has to name it by its label, because the
        // player would otherwise not learn that its key has changed.
        if (c.other) {
            EXPECT_EQ(b.get(c.other).keys, c.theirs);
            EXPECT_NE(out.message.find(Rebinding::label(c.other)), std::string::npos) << out.message;
        }
        // Checked for refused and unchanged rows as well, as those must leave the table just as
        // consistent as a swap does.
        expectNothingBoundTwice(b);
    }

    // The controller the same way: the right trigger onto brake swaps with throttle.
    eng::Bindings b = CB::current();
    b.resetToDefaults();
    // The kind makes this an axis input; South fills the button position that comes before the
    // axis.
    const PadInput rt{PadInput::Kind::AxisPositive, PadButton::South, PadAxis::TriggerRight};
    const PadInput lt{PadInput::Kind::AxisPositive, PadButton::South, PadAxis::TriggerLeft};
    EXPECT_EQ(Rebinding::bindPad(b, CB::BRAKE, 0, rt).result, R::Swapped);
    EXPECT_EQ(b.get(CB::BRAKE).pad, std::vector<PadInput>{rt});
    EXPECT_EQ(b.get(CB::THROTTLE).pad, std::vector<PadInput>{lt});
    // East is refused because it is the page's own back button: it stops a wait or closes the
    // page, as the controller test below shows.
    EXPECT_EQ(Rebinding::bindPad(b, CB::RAISE, 0, PadInput{PadInput::Kind::Button, PadButton::East}).result, R::Refused);
    expectNothingBoundTwice(b);
}

// Gives each test an empty folder of its own and loads the bindings from a file name in it. The
// first load finds no file and so leaves the defaults, and the page's later writes go to that same
// name, where fromFile() reads them back.
struct ControlsPageTest : MenuFixture {
    std::filesystem::path dir;
    void SetUp() override {
        MenuFixture::SetUp();
        // The process id keeps test processes that run side by side out of each other's folder.
        dir = std::filesystem::path(::testing::TempDir()) / ("controls_" + std::to_string(::getpid()));
        // A folder left behind by an earlier process with the same id would bring its bindings
        // into this test, so it is removed before the load.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(CB::load(file(), nullptr));
    }
    // The bindings outlive the fixture, so they are put back for the tests that follow, and the
    // file is let go of before its folder is deleted.
    void TearDown() override {
        MenuFixture::TearDown();
        CB::load({}, nullptr);   // the defaults, and no file to write
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path file() const { return dir / CB::FILE_NAME; }
    // The bindings a new start of the game would read.
    eng::Bindings fromFile() const {
        // Loading into a copy leaves the game's own bindings alone, so a test can tell the two
        // apart: after a failed write the game holds G for raise while this returns Q.
        eng::Bindings b = CB::current();
        std::string error;
        EXPECT_TRUE(b.load(file(), &error)) << error;
        return b;
    }
    // Needs the menu scene to be active, since menu() is null in any other one.
    SettingClickUI& settings() const { return *menu()->settingClickUI; }
    ControlsPage& page() const { return *settings().controlsPage; }
    // Call it after openMenu(). The settings panel takes a moment to be ready, so its keys button
    // is tapped once isDisplay is set; the controls page itself is up by the end of that tap.
    void openPage() {
        tap(*menu()->settingButton);
        ASSERT_TRUE(runUntil([&] { return settings().isDisplay; }, 0.5f));
        tap(*settings().keysButton);
        ASSERT_TRUE(page().isShowing());
    }
    // The index counts within one device, so index 0 with pad set is the first controller slot and
    // not the first key.
    const ControlsPage::Slot& slot(const char* control, bool pad, int index) const {
        const ControlsPage::Slot* s = page().slot(control, pad, index);
        EXPECT_TRUE(s) << control;
        return *s;
    }
    // A slot without a text element gives a string no label has, so the comparison fails with a
    // readable value instead of dereferencing null.
    std::string text(const ControlsPage::Slot& s) const { return s.text ? s.text->text() : "<no text>"; }
    std::string said() const { return page().message ? page().message->text() : ""; }
};

TEST_F(ControlsPageTest, ASlotTappedTakesTheNextKeyShowsItAndWritesTheFile) {
    openMenu();
    openPage();
    EXPECT_FALSE(shown(settings().musicButtonPic.get())) << "the page takes the panel's place";
    // Every control in the table gets a row of four slots, its keyboard ones and its controller
    // ones, bound or not.
    EXPECT_EQ(page().slots.size(), CB::current().table().size() * 4);
    EXPECT_EQ(text(slot(CB::THROTTLE, false, 0)), "Up");
    EXPECT_EQ(text(slot(CB::NITRO, false, 0)), "L-Shift");
    EXPECT_EQ(text(slot(CB::THROTTLE, true, 0)), "RT");
    EXPECT_EQ(text(slot(CB::PAUSE, false, 0)), "-");

    // The tap is a touch and its release in two frames; the slot is waiting by the end of it.
    tap(*slot(CB::THROTTLE, false, 0).button);
    EXPECT_TRUE(page().waiting());
    EXPECT_EQ(text(slot(CB::THROTTLE, false, 0)), "press");
    key(Key::S);   // brake's: swapped
    EXPECT_FALSE(page().waiting());
    EXPECT_EQ(CB::current().get(CB::THROTTLE).keys, (std::vector<Key>{Key::S, Key::W}));
    EXPECT_EQ(CB::current().get(CB::BRAKE).keys, (std::vector<Key>{Key::Down, Key::Up}));
    EXPECT_EQ(text(slot(CB::THROTTLE, false, 0)), "S");
    EXPECT_EQ(text(slot(CB::BRAKE, false, 1)), "Up");
    EXPECT_NE(said().find("brake"), std::string::npos) << said();
    EXPECT_EQ(fromFile().get(CB::THROTTLE).keys, (std::vector<Key>{Key::S, Key::W})) << "written at once";

    // A refused key changes nothing and says why; Escape stops waiting, the next closes the page.
    tap(*slot(CB::RAISE, false, 0).button);
    // A refusal ends the wait too, which is why the slot is tapped again before Escape is tried.
    key(Key::F12);
    EXPECT_FALSE(page().waiting());
    EXPECT_NE(said().find("screenshot"), std::string::npos) << said();
    EXPECT_EQ(CB::current().get(CB::RAISE).keys, (std::vector<Key>{Key::Space, Key::K}));
    tap(*slot(CB::RAISE, false, 0).button);
    key(Key::Escape);
    EXPECT_FALSE(page().waiting());
    EXPECT_TRUE(page().isShowing()) << "Escape while waiting only stops waiting";
    EXPECT_TRUE(settings().isDisplay);
    // With nothing waiting, Escape closes the page, and the settings under it must not react to
    // the same press.
    key(Key::Escape);
    EXPECT_FALSE(page().isShowing());
    EXPECT_TRUE(settings().isDisplay) << "back to the settings, not past them";
    EXPECT_TRUE(shown(settings().musicButtonPic.get()));

    // Reset brings the defaults back, in the file too.
    tap(*settings().keysButton);
    // Throttle and brake still hold the swapped keys from above, so the reset has something to
    // undo.
    tap(*page().resetButton);
    EXPECT_EQ(CB::current().get(CB::THROTTLE).keys, (std::vector<Key>{Key::Up, Key::W}));
    EXPECT_EQ(fromFile().get(CB::BRAKE).keys, (std::vector<Key>{Key::Down, Key::S}));
    EXPECT_EQ(text(slot(CB::THROTTLE, false, 0)), "Up");
}

TEST_F(ControlsPageTest, KeysAndTheControllerWorkThePageAndTheKeyThatStartsWaitingIsNotTaken) {
    openMenu();
    openPage();
    frame();
    FocusNavigator& nav = *page().navigator;
    key(Key::Down);   // shows the frame on the first slot
    ASSERT_EQ(nav.current(), slot(CB::THROTTLE, false, 0).button.get());
    key(Key::Right);
    ASSERT_EQ(nav.current(), slot(CB::THROTTLE, false, 1).button.get());
    // key() presses in one frame and releases in the next, so the page is still waiting after both
    // halves of the Enter.
    key(Key::Enter);
    EXPECT_TRUE(page().waiting()) << "the Enter that pressed the slot is not bound";
    // Right would move the frame at any other time, but a waiting slot takes it as its new key. It
    // belonged to lean forward, which gets throttle's old W in the place where Right was.
    key(Key::Right);
    EXPECT_FALSE(page().waiting());
    EXPECT_EQ(CB::current().get(CB::THROTTLE).keys, (std::vector<Key>{Key::Up, Key::Right})) << "even an arrow binds";
    EXPECT_EQ(CB::current().get(CB::LEAN_FORWARD).keys, (std::vector<Key>{Key::W, Key::D})) << "lean forward takes W";

    // The controller: A on a controller slot, then a button; then a stick pushed from rest.
    key(Key::Right);
    ASSERT_EQ(nav.current(), slot(CB::THROTTLE, true, 0).button.get());
    pad(PadButton::South);
    ASSERT_TRUE(page().waiting()) << "the A that pressed the slot is not bound";
    pad(PadButton::North);
    EXPECT_EQ(CB::current().get(CB::THROTTLE).pad, (std::vector<PadInput>{PadInput{PadInput::Kind::Button, PadButton::North}}));
    pad(PadButton::South);
    ASSERT_TRUE(page().waiting());
    // The value is past rest on the negative side, so what is bound is that one direction of the
    // axis and not the whole stick.
    next([] { eng::Input::setPadAxis(PadAxis::RightY, -0.9f); });
    EXPECT_EQ(CB::current().get(CB::THROTTLE).pad,
              (std::vector<PadInput>{PadInput{PadInput::Kind::AxisNegative, PadButton::South, PadAxis::RightY}}));
    EXPECT_EQ(text(slot(CB::THROTTLE, true, 0)), "RS Up");
    // Back to rest, so that the stick is not still pushed when the next wait begins.
    next([] { eng::Input::setPadAxis(PadAxis::RightY, 0.f); });
    pad(PadButton::South);
    ASSERT_TRUE(page().waiting());
    // While a slot waits, East ends the wait and leaves the page open; the second press is the one
    // that closes it.
    pad(PadButton::East);
    EXPECT_FALSE(page().waiting()) << "B stops waiting";
    EXPECT_TRUE(page().isShowing());
    pad(PadButton::East);
    EXPECT_FALSE(page().isShowing());
}

TEST_F(ControlsPageTest, AWriteThatFailsIsShownTheChangeHoldsAndTheOldFileStays) {
    {
        // The stream is a temporary that is destroyed at the end of the statement, so the text is
        // in the file before it is loaded below.
        std::ofstream(file()) << "{\"keyboard\": {\"raise\": [\"Q\"]}}\n";
    }
    // SetUp loaded before this file existed, so it has to be read again for raise to be on Q.
    ASSERT_TRUE(CB::load(file(), nullptr));
    // The new file is written beside the old one first: a folder in its place stops the write.
    std::filesystem::create_directories(dir / (std::string(CB::FILE_NAME) + ".tmp"));
    openMenu();
    openPage();
    EXPECT_EQ(text(slot(CB::RAISE, false, 0)), "Q");
    tap(*slot(CB::RAISE, false, 0).button);
    key(Key::G);
    EXPECT_EQ(CB::current().get(CB::RAISE).keys, std::vector<Key>{Key::G}) << "kept for this run";
    EXPECT_NE(said().find("Not saved"), std::string::npos) << said();
    EXPECT_EQ(fromFile().get(CB::RAISE).keys, std::vector<Key>{Key::Q}) << "the old file is whole";
}

// Opens the settings over a running race. menu() is null there, so settings(), page() and
// openPage() cannot be used and the test works on the objects that make() returns.
TEST_F(ControlsPageTest, TheRaceSettingsReachThePageToo) {
    openMenu();
    eng::SceneManager::instance().loadSceneNow(ApplicationLevel::PLAY_GAME);
    runUntilReady();
    std::string error;
    SettingClickUI* race = SettingClickUI::make(eng::SceneManager::instance().active(), hub(), &error);
    ASSERT_TRUE(race) << error;
    // Set by hand because the test shows the settings directly and does not go through the pause
    // screen.
    hub()->ct_pause->isInSetting = true;
    race->displayUI(SettingClickUI::RACE);
    ASSERT_TRUE(shown(race->keysButtonPic.get()));
    EXPECT_TRUE(shown(race->ghostButtonPic.get()));
    tap(*race->keysButton);
    ControlsPage& p = *race->controlsPage;
    ASSERT_TRUE(p.isShowing());
    // Slot 1 holds J by default, so N replaces it and LeftShift stays in slot 0.
    tap(*p.slot(CB::NITRO, false, 1)->button);
    key(Key::N);
    EXPECT_EQ(CB::current().get(CB::NITRO).keys, (std::vector<Key>{Key::LeftShift, Key::N})) << "the race rides it at once";
    key(Key::Escape);
    EXPECT_FALSE(p.isShowing());
    EXPECT_TRUE(race->isDisplay);
    hub()->ct_pause->isInSetting = true;   // (that Escape also paused the race, whose screen took it back)
    key(Key::Escape);
    EXPECT_FALSE(race->isDisplay);
    EXPECT_FALSE(shown(race->keysButtonPic.get()));
}

}  // namespace
