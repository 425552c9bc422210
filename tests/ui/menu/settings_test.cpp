// The settings screen through the real scenes: opened from the main page and from the race's
// pause, each switch saved at once and still there when the game starts again from its save
// file, the tilt mode chosen there ridden by the race, the credits page, and input refused
// while the store is open.
#include <filesystem>

#include "MenuFixture.h"
#include "audio/Audio.h"
#include "engine/app/FramePacer.h"
#include "engine/audio/AudioSource.h"
#include "screens/menu/SettingClickUI.h"
#include "screens/race/GamingClickUI.h"

namespace {

using eng::Key;

// Taps and keys its way through the settings screen and checks each change in three places: the
// button pictures, the static game data and, after a simulated restart, the save file. A restart
// drops the open preferences, reopens the same folder and loads the static data again, so values
// that survive it must have been written. The later tests cover the frame pacer, keyboard focus,
// the credits page and the block while the store is open. The last one carries the tilt mode into
// a race and changes it again from the race's own settings.
struct Settings : MenuFixture {
    std::filesystem::path saveDir;
    std::unique_ptr<eng::PlayerPrefs> store;

    // The menu goes first, while its preferences still exist. Then the global pointer is cleared
    // before the store it points to is freed, and the folder is deleted last, once nothing has it
    // open. A test that never started from a save file has an empty path and deletes nothing.
    void TearDown() override {
        MenuFixture::TearDown();
        eng::PlayerPrefs::setCurrent(nullptr);
        store.reset();
        if (!saveDir.empty()) std::filesystem::remove_all(saveDir);
    }
    // The game's save file in a folder of its own, opened as a starting game opens it.
    void startFromSaveFile() {
        // The old store is let go before the folder is opened again, so the new one has to read
        // what is on disk.
        eng::PlayerPrefs::setCurrent(nullptr);
        store.reset();
        // Only the first start picks the folder and empties it of leftovers; later starts in the
        // same test keep it, or there would be no save to come back to. The process id keeps
        // parallel test processes apart.
        if (saveDir.empty()) {
            saveDir = std::filesystem::path(::testing::TempDir()) / ("settings_" + std::to_string(::getpid()));
            std::filesystem::remove_all(saveDir);
        }
        store = std::make_unique<eng::PlayerPrefs>(saveDir);
        eng::PlayerPrefs::setCurrent(store.get());
        FileData::init();
    }
    SettingClickUI& settings() const { return *menu()->settingClickUI; }
    void openSettings() {
        tap(*menu()->settingButton);
        // A failed assertion here leaves only this helper, not the calling test, which then goes
        // on with its own checks.
        ASSERT_TRUE(runUntil([&] { return settings().isDisplay; }, 0.5f));
    }
    // False also covers a scene with no audio object or source at all, so a silent result means
    // most next to a check that the music did play.
    static bool musicPlaying() {
        Audio* audio = inActive<Audio>();
        const auto* source = audio && audio->OBJ_GUI_BACKGROUND ? audio->OBJ_GUI_BACKGROUND->getComponent<eng::AudioSource>() : nullptr;
        return source && source->isPlaying();
    }
};

TEST_F(Settings, EachSwitchIsSavedAtOnceAndTheGameStartsAgainWithIt) {
    startFromSaveFile();
    openMenu();
    openSettings();
    SettingClickUI& s = settings();
    EXPECT_EQ(menu()->state, MainUI::STATE::setting);
    EXPECT_FALSE(shown(menu()->career.get())) << "the main buttons step aside";
    // The two mode buttons share one pair of pictures: index 0 marks the chosen mode and index 1
    // the other. The sound pictures work the same way, with 0 for on and 1 for off.
    EXPECT_EQ(s.handleButtonPic->texture(), s.handlePic[0]) << "a new game leans by buttons";
    EXPECT_TRUE(shown(s.buttonClickPic.get()));
    EXPECT_FALSE(shown(s.gravityPic.get()));
    EXPECT_TRUE(musicPlaying());

    tap(*s.gravityButton);
    EXPECT_EQ(FileData::isUseGravity, 1);
    EXPECT_TRUE(GameData::isGravity);
    EXPECT_EQ(s.gravityButtonPic->texture(), s.handlePic[0]);
    EXPECT_EQ(s.handleButtonPic->texture(), s.handlePic[1]);
    EXPECT_EQ(s.gravityText->color(), s.blueMaterial);
    EXPECT_EQ(s.handleText->color(), s.blackMaterial);
    EXPECT_TRUE(shown(s.gravityPic.get()));
    EXPECT_FALSE(shown(s.buttonClickPic.get()));
    tap(*s.musicButton);
    EXPECT_EQ(FileData::music, 0);
    EXPECT_FALSE(musicPlaying());
    EXPECT_EQ(s.musicButtonPic->texture(), s.soundPic[1]);
    tap(*s.soundButton);
    EXPECT_EQ(FileData::sounds, 0);
    EXPECT_EQ(s.soundButtonPic->texture(), s.soundPic[1]);
    EXPECT_EQ(s.ghostButtonPic->texture(), s.soundPic[0]) << "the ghost rides along in a new game";
    tap(*s.ghostButton);
    EXPECT_EQ(FileData::showGhost, 0);
    EXPECT_EQ(s.ghostButtonPic->texture(), s.soundPic[1]);

    // The game quits here and starts again from its save file.
    FileData::isUseGravity = 0;
    // The static values are set to the opposite of what was saved, so the checks after the restart
    // can pass only if the file was read.
    FileData::music = FileData::sounds = FileData::showGhost = 1;
    startFromSaveFile();
    EXPECT_EQ(FileData::isUseGravity, 1);
    EXPECT_EQ(FileData::music, 0);
    EXPECT_EQ(FileData::sounds, 0);
    EXPECT_EQ(FileData::showGhost, 0);
    openMenu();
    EXPECT_FALSE(musicPlaying());
    openSettings();
    EXPECT_EQ(settings().gravityButtonPic->texture(), settings().handlePic[0]);
    EXPECT_EQ(settings().musicButtonPic->texture(), settings().soundPic[1]);
    EXPECT_EQ(settings().soundButtonPic->texture(), settings().soundPic[1]);
    EXPECT_EQ(settings().ghostButtonPic->texture(), settings().soundPic[1]);

    // Music back on starts the menu's music; back closes to the main page.
    tap(*settings().musicButton);
    EXPECT_TRUE(musicPlaying());
    tap(*settings().backButton);
    EXPECT_EQ(menu()->state, MainUI::STATE::main);
    EXPECT_FALSE(settings().isDisplay);
    EXPECT_TRUE(shown(menu()->career.get()));
}

// The frame-rate button steps through the limits, each saved and handed to the window's pacer
// at once; a stored limit the game does not offer reads as the display's refresh rate.
TEST_F(Settings, TheFrameRateLimitStepsThroughItsChoicesIntoThePacerAndTheSave) {
    // The pacer lives on this test's stack, so the current pointer is cleared again at the end,
    // before the pacer goes out of scope.
    eng::FramePacer pacer;
    eng::FramePacer::setCurrent(&pacer);
    startFromSaveFile();
    openMenu();
    openSettings();
    SettingClickUI& s = settings();
    EXPECT_EQ(s.frameRateText->text(), "DISPLAY");
    // Starting from DISPLAY, which is limit 0, four taps go once round the choices and the fifth
    // shows the wrap back to 30. Ending on 30 also matters for the restart below: a load that fell
    // back to 0 would be noticed.
    struct Step {
        int limit;
        const char* shows;
    } steps[] = {{30, "30 FPS"}, {60, "60 FPS"}, {120, "120 FPS"}, {0, "DISPLAY"}, {30, "30 FPS"}};
    for (const Step& step : steps) {
        tap(*s.frameRateButton);
        EXPECT_EQ(FileData::frameRateLimit, step.limit);
        EXPECT_EQ(pacer.limit(), step.limit);
        EXPECT_EQ(s.frameRateText->text(), step.shows);
    }
    FileData::frameRateLimit = 0;
    startFromSaveFile();
    EXPECT_EQ(FileData::frameRateLimit, 30);

    // 45 is not among the choices, so it is written straight into the store and must load as 0. No
    // menu is opened after this, so the pacer can lose its earlier 30 only through the load
    // itself.
    store->setInt(FileData::FRAME_RATE_LIMIT, 45);
    store->save();
    startFromSaveFile();
    EXPECT_EQ(FileData::frameRateLimit, 0);
    EXPECT_EQ(pacer.limit(), eng::FramePacer::NO_LIMIT);
    eng::FramePacer::setCurrent(nullptr);
}

TEST_F(Settings, KeysSwitchTheModeAndEscapeCloses) {
    openMenu();
    MainUI& m = *menu();
    for (int i = 0; i < 4; ++i) key(Key::Down);   // past the garage to the bottom row
    key(Key::Left);
    ASSERT_EQ(m.navigator->current(), m.settingButton.get());
    key(Key::Enter);
    ASSERT_TRUE(runUntil([&] { return settings().isDisplay; }, 0.5f));
    frame();
    FocusNavigator& nav = *settings().navigator;
    EXPECT_EQ(nav.current(), settings().gravityButton.get()) << "the focus starts on the first switch";
    key(Key::Enter);
    EXPECT_EQ(FileData::isUseGravity, 1);
    key(Key::Right);
    EXPECT_EQ(nav.current(), settings().handleButton.get());
    key(Key::Enter);
    EXPECT_EQ(FileData::isUseGravity, 0);
    // One press closes one layer: the first Escape ends at the main page, and it takes a second to
    // reach the exit state.
    key(Key::Escape);
    EXPECT_EQ(m.state, MainUI::STATE::main);
    EXPECT_FALSE(settings().isDisplay);
    key(Key::Escape);
    EXPECT_EQ(m.state, MainUI::STATE::exit) << "the next Back is the main page's own";
}

TEST_F(Settings, TheCreditsPageReplacesThePanelAndCountsItsOpeningsAgainWithEachMenu) {
    openMenu();
    openSettings();
    SettingClickUI& s = settings();
    // The counter starts at 1 and goes up with each opening of the credits: the first makes it 2,
    // closing leaves it alone, and the second makes it 3. A reloaded scene builds a new menu,
    // which starts at 1 again.
    EXPECT_EQ(s.seeCreditCount, 1);
    tap(*s.peopleButton);
    EXPECT_TRUE(s.isShowPeople);
    EXPECT_TRUE(shown(s.peopleObj.get()));
    EXPECT_FALSE(shown(s.musicButtonPic.get())) << "no settings button under the credits";
    tap(*s.creditBackButton);
    EXPECT_FALSE(shown(s.peopleObj.get()));
    EXPECT_TRUE(shown(s.musicButtonPic.get()));
    tap(*s.peopleButton);
    EXPECT_EQ(s.seeCreditCount, 3) << "the next opening would report 3";
    // Back from the credits skips the settings panel and goes straight to the main page, unlike
    // the credits' own back button.
    key(Key::Escape);
    EXPECT_EQ(menu()->state, MainUI::STATE::main);
    EXPECT_FALSE(shown(s.peopleObj.get()));

    eng::SceneManager::instance().loadSceneNow(ApplicationLevel::CHOOSE_LEVEL);
    waitForMainPage();
    EXPECT_EQ(settings().seeCreditCount, 1);
}

TEST_F(Settings, WithTheStoreOpenTheButtonsAndBackDoNothing) {
    openMenu();
    openSettings();
    // The flag is set by hand without opening the store, which shows that it alone blocks the
    // input. Once it is cleared, the same Escape key closes the screen.
    menu()->commonClickUI->isPurchase = true;
    tap(*settings().gravityButton);
    tap(*settings().musicButton);
    key(Key::Escape);
    EXPECT_EQ(FileData::isUseGravity, 0);
    EXPECT_EQ(FileData::music, 1);
    EXPECT_TRUE(settings().isDisplay);
    menu()->commonClickUI->isPurchase = false;
    key(Key::Escape);
    EXPECT_FALSE(settings().isDisplay);
}

TEST_F(Settings, TheTiltModeChosenInTheMenuIsWhatTheRaceRidesAndThePauseCanChangeIt) {
    eng::Input::setAcceleration({0.f, -1.f, 0.f});   // a device that can be tilted
    openMenu();
    openSettings();
    tap(*settings().gravityButton);
    tap(*settings().backButton);
    openLevels();
    openStartPage(0);
    tap(*loading()->nextButton);
    ASSERT_TRUE(runUntil([&] { return menu()->garageDisplayUi->isDisplay; }, 0.5f));
    tap(*menu()->garageDisplayUi->ok_nextPic);
    ASSERT_TRUE(runUntil([&] { return hub() != nullptr; }, 1.f));
    runUntilReady();
    EXPECT_TRUE(GameData::isGravity);
    const GamingClickUI& controls = *hub()->gamingClickUI;
    EXPECT_FALSE(shown(controls.pitchUpButton.get())) << "tilt riding has no lean buttons";
    EXPECT_FALSE(shown(controls.pitchDownButton.get()));

    // The race's pause opens the settings made from their template, for the race.
    FileData::music = 0;
    // Music is saved as off first, so the tap in the race turns it on and the test can tell the
    // saved switch from actual playback.
    FileData::saveMusic();
    std::string error;
    SettingClickUI* race = SettingClickUI::make(eng::SceneManager::instance().active(), hub(), &error);
    ASSERT_TRUE(race) << error;
    // The test shows the settings directly instead of through the pause, so it must set the flag
    // the pause would hold; Back is ignored without it.
    hub()->ct_pause->isInSetting = true;
    race->displayUI(SettingClickUI::RACE);
    EXPECT_TRUE(race->isDisplay) << "at once over the pause";
    EXPECT_FALSE(shown(race->peoplePic.get())) << "no credits in the race";
    EXPECT_TRUE(shown(race->gravityButtonPic.get()));
    // A lean held during the switch must not stay on, since the control that started it no longer
    // applies and would not send its release.
    hub()->ct_motor->isPitchUp = true;
    tap(*race->handleButton);
    EXPECT_EQ(FileData::isUseGravity, 0);
    EXPECT_FALSE(GameData::isGravity);
    EXPECT_FALSE(hub()->ct_motor->isPitchUp) << "a held lean ends with the switch";
    EXPECT_FALSE(hub()->ct_motor->isPitchDown);
    tap(*race->musicButton);
    EXPECT_EQ(FileData::music, 1) << "saved";
    EXPECT_FALSE(musicPlaying()) << "the menu's music stays for the menu";

    hub()->ct_pause->isInSetting = false;
    key(Key::Escape);
    EXPECT_TRUE(race->isDisplay) << "Back closes only while the pause has the settings open";
    hub()->ct_pause->isInSetting = true;
    key(Key::Escape);
    EXPECT_FALSE(race->isDisplay);
    EXPECT_FALSE(shown(race->gravityButtonPic.get()));
}

}  // namespace
