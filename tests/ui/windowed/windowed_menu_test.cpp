// The menu in a real window, driven by the window system's own events: a mouse click on the
// main page's career button opens the level list, a drag turns its page and back, a click on the
// first tile opens its start page, Return presses the framed "next" after an arrow showed the
// frame, and the race of the level loads behind the loading screen; back in the menus, quick
// start opens the teaching level.
#include <gtest/gtest.h>

#include <SDL.h>

#include "WindowedGame.h"
#include "core/ApplicationLevel.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "core/RaceScene.h"
#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/gui/Screen.h"
#include "engine/input/Input.h"
#include "host/Platform.h"
#include "screens/menu/ChooseLevelDisplay.h"
#include "screens/menu/ChooseLevelList.h"
#include "screens/menu/GarageDisplayUI.h"
#include "screens/menu/LoadingUI.h"
#include "screens/menu/MainUI.h"
#include "screens/menu/MenuScene.h"
#include "ui/ClickButton.h"
#include "ui/FocusNavigator.h"
#include "ui/ScreenScale.h"

namespace {

// SDL's window coordinates run down from the top; the game's up from the bottom.
void click(const ClickButton& b) {
    const int x = static_cast<int>(b.rect.x + b.rect.width / 2.f);
    const int y = eng::Screen::height() - static_cast<int>(b.rect.y + b.rect.height / 2.f);
    for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
        if (type != SDL_MOUSEMOTION) eng::Application::current()->frame(1.f / 60.f);
    }
}

// The mouse held down at window point `from` and dragged by `dx` pixels over `steps` frames.
void drag(glm::ivec2 from, int dx, int steps) {
    auto push = [](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
        eng::Application::current()->frame(1.f / 60.f);
    };
    push(SDL_MOUSEMOTION, from.x, from.y);
    push(SDL_MOUSEBUTTONDOWN, from.x, from.y);
    for (int i = 1; i <= steps; ++i) push(SDL_MOUSEMOTION, from.x + dx * i / steps, from.y);
    push(SDL_MOUSEBUTTONUP, from.x + dx, from.y);
}

void key(SDL_Scancode code) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = SDL_GetKeyFromScancode(code);
        SDL_PushEvent(&e);
        eng::Application::current()->frame(1.f / 60.f);
    }
}

TEST(WindowedMenu, TheMouseAndTheKeysLeadFromTheMainPageIntoARace) {
    eng::Application app;
    auto runtime = startWindowedGame(app);
    ASSERT_TRUE(runtime);
    openWindowedMenu();
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) app.frame(1.f / 60.f);
    };
    frames(40);
    MainUI* menu = inActive<MainUI>();
    ASSERT_TRUE(menu);
    ASSERT_GE(menu->count, MainUI::COUNT_TO_TOUCH);

    click(*menu->careerButton);
    ChooseLevelDisplay* levels = menu->chooseLevelDisplay.get();
    ASSERT_TRUE(levels);
    frames(40);
    ASSERT_TRUE(levels->isDisplay) << "the click opened the level list";
    // The mouse drags the list a page on and back.
    ChooseLevelList& list = *levels->chooseLevelList;
    const glm::ivec2 middle{eng::Screen::width() / 2, eng::Screen::height() / 2};
    drag(middle, -eng::Screen::width() / 2, 30);
    frames(60);
    EXPECT_EQ(list.bigLevelIndex, 1) << "dragged on to the next big map";
    drag(middle, eng::Screen::width() / 2, 30);
    frames(60);
    ASSERT_EQ(list.bigLevelIndex, 0) << "and back";
    ASSERT_TRUE(list.isCanTouch);
    click(*levels->chooseLevelList->clickButton[0][0]);
    LoadingUI* page = inActive<LoadingUI>();
    ASSERT_TRUE(page);
    frames(20);
    ASSERT_TRUE(page->isDisplay) << "the click on the first tile opened its start page";
    key(SDL_SCANCODE_RIGHT);
    ASSERT_EQ(page->navigator->current(), page->nextButton.get()) << "an arrow shows the frame on next";
    key(SDL_SCANCODE_RETURN);
    frames(20);
    ASSERT_TRUE(menu->garageDisplayUi->isDisplay) << "next opened the garage";
    key(SDL_SCANCODE_RETURN);
    for (int i = 0; i < 120 && !Controler::inScene(eng::SceneManager::instance().active()); ++i) frames(1);
    Controler* hub = Controler::inScene(eng::SceneManager::instance().active());
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(GameData::smallMapIndex, 0);

    // Out of the race to the menus, as the race's screens leave it, and into the teaching level.
    GameData::isRestartScene = 0;
    hub->loadingUI->displyLoading(LoadingUI::LEAVE_RACE);
    for (int i = 0; i < 120 && !(menu = inActive<MainUI>()); ++i) frames(1);
    ASSERT_TRUE(menu);
    frames(30);
    ASSERT_GE(menu->count, MainUI::COUNT_TO_TOUCH);
    click(*menu->quickStartButton);
    for (int i = 0; i < 120 && !Controler::inScene(eng::SceneManager::instance().active()); ++i) frames(1);
    EXPECT_NE(Controler::inScene(eng::SceneManager::instance().active()), nullptr);
    EXPECT_TRUE(GameData::isTeach);
    EXPECT_EQ(GameData::smallMapIndex, 15);
    eng::SceneManager::instance().resetForTests();
}

}  // namespace
