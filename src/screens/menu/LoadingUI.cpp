/*
 * Shows the start page of a level, the loading pages between scenes and the mission results, all
 * built from the same panels. displyLoading picks the panels for a mode and, except on the start
 * page, leads to a scene load or a restart, mostly through invokeLoad after a short delay. On the
 * start page, taps go to the garage, the level list or a recorded ride. The level shown comes from
 * GameData's map indexes, and isDisplay gates the input.
 */
#include "screens/menu/LoadingUI.h"

#include "audio/Audio.h"
#include "core/AdjustData.h"
#include "core/ApplicationLevel.h"
#include "core/CT_Game.h"
#include "core/CT_Mission.h"
#include "core/Controler.h"
#include "core/Func.h"
#include "core/GameData.h"
#include "core/Tips.h"
#include "core/UiSign.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/template/Template.h"
#include "host/Platform.h"
#include "engine/app/Application.h"
#include "progress/FileData.h"
#include "replay/ReplayViewer.h"
#include "replay/RunRecord.h"
#include "replay/RunRecorder.h"
#include "screens/menu/CommonClickUI.h"
#include "screens/menu/GarageDisplayUI.h"
#include "screens/menu/MainUI.h"
#include "ui/FocusNavigator.h"
#include "ui/ScreenScale.h"
#include "ui/Shown.h"


namespace {
// Extra hit margin of the back button, design pixels.
constexpr eng::Rect kExitMargin{0.f, -20.f, 60.f, 20.f};
}  // namespace

// Returns nullptr either when the template does not load or when its root holds no LoadingUI; in
// the second case the instance is destroyed first.
LoadingUI* LoadingUI::make(eng::Scene& scene, std::string* error) {
    const std::shared_ptr<eng::Template> screen = eng::TemplateLoader::load(PATH, error);
    if (!screen) return nullptr;
    eng::GameObject& go = scene.instantiate(screen->root());
    if (LoadingUI* ui = go.getComponent<LoadingUI>()) return ui;
    if (error) *error = eng::Resources::resolve(PATH, eng::ResourceKind::Template).string() + ": holds no LoadingUI";
    scene.destroyImmediate(go);
    return nullptr;
}

bool LoadingUI::inMenu() const { return gameObject().scene().index() == ApplicationLevel::CHOOSE_LEVEL; }

// Without a bar there is no store to wait for, so this is false.
bool LoadingUI::storeOpen() const {
    const CommonClickUI* bar = commonClickUI.get();
    return bar && bar->isPurchase;
}

void LoadingUI::awake() {
    // Nothing shows until a mode asks for it (a transition scene shows it before it starts).
    for (const auto& panel : {up, down, right, background, loading}) ui::setShown(panel, false);
    ui::setShown(isAllScreenBackground, false);
    showStartButtons(false);
}

void LoadingUI::start() {
    ScreenScale::init();
    // A CT_Mission that is already set is kept; otherwise one is added to this object.
    if (!ct_mission) ct_mission = &gameObject().addComponent<CT_Mission>();
    // Outside the menu scene init() is not run from here, matching displyLoading, which offers the
    // start buttons only in the menu.
    if (inMenu()) init();
    if (eng::GameObject* top = up.get()) {
        std::string error;
        Audio* sound = nullptr;
        if (const Controler* hub = controler.get()) sound = hub->myAudio.get();
        // The menu's sound wins over the race hub's when both are present; with neither, the bar
        // gets a null sound.
        if (const MainUI* menu = mainUi.get()) sound = menu->myAudio.get();
        CommonClickUI* bar = CommonClickUI::make(top->transform(), UiSign::COMMON_UI_LOADING, sound, &error);
        if (!bar) eng::logProblem(error);
        commonClickUI = bar;
        commonClickObj = bar ? &bar->gameObject() : nullptr;
        if (bar) {
            bar->display();
            // The bar is prepared but left inactive; the start page activates it and calls
            // display() again.
            bar->gameObject().setActive(false);
        }
    }
}

void LoadingUI::findTransform() {
    makeClickButton(exitPic.get(), UiSign::LOADING_EXIT, exitButton, true, &kExitMargin);
    makeClickButton(nextPic.get(), UiSign::LOADING_NEXT, nextButton, false);
    auto& nav = gameObject().addComponent<FocusNavigator>();
    // Each button joins the navigator only if it was made, so a missing picture costs just that
    // one button.
    if (nextButton) nav.add(*nextButton);
    if (exitButton) nav.add(*exitButton);
    if (ClickButton* b = makePauseButton(howPic.get(), UiSign::LOADING_HOW, howButton)) nav.add(*b);
    if (ClickButton* b = makePauseButton(bestPic.get(), UiSign::LOADING_BEST, bestButton)) nav.add(*b);
    // The Ref is tested before use because the navigator keeps this function beyond the call.
    nav.canNavigate = [self = eng::Ref<LoadingUI>(this)] { return self && self->isDisplay && !self->storeOpen(); };
    navigator = &nav;
}

// The how and best buttons depend on the current level's ride files, looked up on each call, so
// the map indexes must be set before the page opens.
void LoadingUI::showStartButtons(bool shown) {
    ui::setShown(exitPic, shown);
    ui::setShown(nextPic, shown);
    const int big = GameData::bigMapIndex, small = GameData::smallMapIndex;
    std::error_code ec;
    // With the error code overload, a failed file check reads as no file and hides the button
    // instead of throwing.
    ui::setShown(howPic, shown && std::filesystem::is_regular_file(ReplayViewer::solutionFile(big, small), ec));
    const std::filesystem::path& saves = RunRecorder::saveDir();
    // An empty save folder is ruled out first, so no path is built from it.
    ui::setShown(bestPic, shown && !saves.empty() && std::filesystem::is_regular_file(RunRecord::bestFile(saves, big, small), ec));
}

// Twelve maps share nine pictures: 0 to 5 have their own, 6 to 8 use picture 6, 9 and 11 use 7,
// and 10 uses 8. The result indexes levelMapPic with no range check, so the indexes must name a
// real level.
std::shared_ptr<eng::Texture> LoadingUI::getMapPic(int big, int small) const {
    const int m = Func::getMapIndex(big, small);
    int pic = m;
    if (m >= 6 && m <= 8) pic = 6;
    else if (m == 10) pic = 8;
    else if (m == 9 || m == 11) pic = 7;
    return levelMapPic[static_cast<size_t>(pic)];
}

// fullScreen may be null, and then only the framed picture changes. The name depends on the big
// map alone, and keeps its former text when that index is out of range.
void LoadingUI::showMapAndName(eng::GUITexture* fullScreen) {
    const std::shared_ptr<eng::Texture> map = getMapPic(GameData::bigMapIndex, GameData::smallMapIndex);
    if (fullScreen) fullScreen->setTexture(map);
    if (eng::GUITexture* framed = levelMap.get()) framed->setTexture(map);
    if (eng::GUIText* name = levelName.get()) {
        const int big = GameData::bigMapIndex;
        if (big >= 0 && big < AdjustData::BIG_MAP_COUNT) name->setText(AdjustData::smallMapDestribe[static_cast<size_t>(big)]);
    }
}

// Does not touch the mission panel; each caller hides rightMission itself.
void LoadingUI::displayTipsUI() {
    if (eng::GUIText* t = tipsText[0].get()) t->setText(Tips::tipLine(0));
    if (eng::GUIText* t = tipsText[1].get()) t->setText(Tips::tipLine(1));
    ui::setShown(rightTipsBackground, true);
}

// Each mission is one bit of the stored value: 5 is binary 101, so missions 0 and 2 are done and
// mission 1 is not. Indexes outside the table count as nothing done.
void LoadingUI::checkMission() {
    const int big = GameData::bigMapIndex, small = GameData::smallMapIndex;
    const bool level = big >= 0 && big < FileData::B && small >= 0 && small < FileData::S;
    situation = level ? FileData::smallMapSituation[static_cast<size_t>(big)][static_cast<size_t>(small)] : 0;
    for (int i = 0; i < 3; ++i) completeSituation[static_cast<size_t>(i)] = (situation >> i) & 1;
}

// The texts come from ct_mission, so its init() has to run first, as both displyLoading and
// resultMissionDisplay see to. Without a CT_Mission the lines are blank but the ticks still show.
void LoadingUI::displayMissionUI() {
    checkMission();
    ui::setShown(rightMission, true);
    const CT_Mission* missions = ct_mission.get();
    for (size_t i = 0; i < 3; ++i) {
        if (eng::GUITexture* tick = missionIsDone[i].get()) {
            tick->setTexture(missionPic[completeSituation[i] ? 1 : 0]);
            tick->gameObject().setActive(true);
        }
        if (eng::GUIText* text = missionText[i].get()) {
            text->setText(missions ? missions->missionDestribe[i] : std::string());
            text->gameObject().setActive(true);
        }
    }
}

// Uses the loading panels for results only; no load is queued from here.
void LoadingUI::resultMissionDisplay() {
    if (CT_Mission* m = ct_mission.get()) m->init();
    for (const auto& panel : {right, down, loading, background}) ui::setShown(panel, true);
    ui::setShown(rightTipsBackground, false);
    showMapAndName(nullptr);
    ui::playClip(right, "RightAppear");
    displayMissionUI();
    if (const Controler* hub = controler.get())
        if (Audio* a = hub->myAudio.get()) a->playSound(Audio::STATE_AUDIO_NAME::GUI_UPGRADE);
}

void LoadingUI::displyLoading(int index) {
    if (CT_Mission* m = ct_mission.get()) m->init();
    // Runs for each mode, so leaving the start page for a loading page also takes its buttons
    // away.
    showStartButtons(index == START_PAGE && inMenu());
    switch (index) {
        case START_PAGE:
            Platform::showFreatureView(1);
            if (CommonClickUI* bar = commonClickUI.get()) {
                bar->gameObject().setActive(true);
                bar->display();
            }
            for (const auto& panel : {up, down, right}) ui::setShown(panel, true);
            for (const auto& panel : {rightTipsBackground, loading, background}) ui::setShown(panel, false);
            ui::setShown(isAllScreenBackground, false);
            ui::playClip(up, "UpAppear");
            ui::playClip(down, "DownAppear");
            ui::playClip(right, "RightAppear");
            displayMissionUI();
            showMapAndName(nullptr);
            // Until this fires, taps and the back key do nothing, which covers the start of the
            // appear clips.
            invoke("setDisplayTrue", SHOW_DELAY);
            break;
        case LOAD_RACE:
            for (const auto& panel : {right, down, loading, background}) ui::setShown(panel, true);
            ui::setShown(rightTipsBackground, false);
            ui::setShown(isAllScreenBackground, false);
            ui::playClip(right, "RightAppear");
            displayMissionUI();
            showMapAndName(nullptr);
            // The delay gives the page 0.2 s on screen before the load begins.
            invoke("invokeLoad", SHOW_DELAY);
            break;
        case RESTART:
            for (const auto& panel : {right, up, down}) ui::setShown(panel, false);
            // A restart shows no loading page, so there is nothing to wait for.
            invokeLoad();
            break;
        case LEAVE_RACE:
            for (const auto& panel : {right, down, loading, background}) ui::setShown(panel, true);
            ui::setShown(rightMission, false);
            ui::playClip(right, "RightAppear");
            showMapAndName(nullptr);
            displayTipsUI();
            invoke("invokeLoad", SHOW_DELAY);
            break;
        case LOAD_TEACH:
            for (const auto& panel : {right, down, loading, background}) ui::setShown(panel, true);
            ui::playClip(right, "RightAppear");
            ui::setShown(isAllScreenBackground, true);
            // The same map picture goes to both the full-screen background and the framed one.
            showMapAndName(isAllScreenBackground.get());
            ui::setShown(rightMission, false);
            displayTipsUI();
            invoke("invokeLoad", SHOW_DELAY);
            break;
        // Any other index takes the route through the MIDDLE scene and loads it at once, without
        // invokeLoad. GameData::isAllScreen chooses between a full-screen map with tips and the
        // framed map with missions.
        default:
            ui::setShown(right, true);
            if (GameData::isAllScreen) {
                for (const auto& panel : {rightMission, up}) ui::setShown(panel, false);
                for (const auto& panel : {down, loading}) ui::setShown(panel, true);
                ui::setShown(isAllScreenBackground, true);
                showMapAndName(isAllScreenBackground.get());
                displayTipsUI();
            } else {
                for (const auto& panel : {rightTipsBackground, up}) ui::setShown(panel, false);
                for (const auto& panel : {down, loading, background}) ui::setShown(panel, true);
                displayMissionUI();
                showMapAndName(nullptr);
            }
            ApplicationLevel::LoadLevel(ApplicationLevel::MIDDLE);
            break;
    }
}

// With isRestartScene at 0 this changes scene: from the race back to the menu, from any other
// scene into the race. With any other value the run is reset in place and no scene is loaded.
void LoadingUI::invokeLoad() {
    if (GameData::isRestartScene == 0) {
        const bool inRace = gameObject().scene().index() == ApplicationLevel::PLAY_GAME;
        ApplicationLevel::LoadLevel(inRace ? ApplicationLevel::CHOOSE_LEVEL : ApplicationLevel::PLAY_GAME);
        return;
    }
    const Controler* hub = controler.get();
    CT_Game* game = hub ? hub->ct_game.get() : nullptr;
    // Without a hub or its game, a restart does nothing.
    if (!game) return;
    // reset() comes before init(), so the new run is set up on a cleared game; unused resources
    // are released only after both.
    game->reset();
    game->init();
    eng::Resources::releaseUnused();
}

// Reads desert, so callers set it first. The background is hidden on the way to the garage and
// left as it is on the way to the level list.
void LoadingUI::unDisplayLoading() {
    ui::setShown(up, false);
    ui::setShown(down, false);
    ui::playClip(right, "RightDisappear");
    if (desert == GARAGE) ui::setShown(background, false);
    showStartButtons(false);
    isDisplay = false;
}

void LoadingUI::update() {
    // The order matters: takeBack() is reached only when this page accepts input and no store
    // covers it, so a back press meant for another screen is left alone.
    if (isDisplay && !storeOpen() && FocusNavigator::takeBack()) {
        Platform::hideFreatureView();
        toLevelList();
    }
}

bool LoadingUI::commonTouchButton(BaseButton& button) {
    if (!storeOpen()) {
        // The press shows from rest too, as on every other screen.
        playPressAnimation(button);
        if (const MainUI* menu = mainUi.get())
            if (Audio* a = menu->myAudio.get()) a->playSound(Audio::STATE_AUDIO_NAME::GUI_BUTTON);
    }
    // The touch counts as handled even under the store; just the feedback is skipped.
    return true;
}

void LoadingUI::commonLeaveButton(BaseButton& button) {
    if (!storeOpen()) playUnPressAnimation(button);
}

void LoadingUI::commonTapButton(BaseButton& button) {
    if (storeOpen() || !isDisplay) return;
    // Runs for each accepted tap, before the page is left in whichever direction.
    Platform::hideFreatureView();
    const int big = GameData::bigMapIndex, small = GameData::smallMapIndex;
    if (button.sign == UiSign::LOADING_NEXT) toRace();
    else if (button.sign == UiSign::LOADING_EXIT) toLevelList();
    else if (button.sign == UiSign::LOADING_HOW) watch(ReplayViewer::solutionFile(big, small), howPic.get());
    else if (button.sign == UiSign::LOADING_BEST) watch(RunRecord::bestFile(RunRecorder::saveDir(), big, small), bestPic.get());
}

// The ride goes in the race scene; leaving it comes back to this page.
void LoadingUI::watch(const std::filesystem::path& file, eng::GUITexture* button) {
    eng::Application* app = eng::Application::current();
    if (!app) return;
    std::string error;
    const std::pair<int, int> level{GameData::bigMapIndex, GameData::smallMapIndex};
    // The level and Leave::StartPage go along so that the viewer knows where to return. On failure
    // isDisplay stays true and the page remains usable, with only the tapped button hidden.
    if (!ReplayViewer::watch(*app, file, RunRecorder::gameVersion(), error, level, ReplayViewer::Leave::StartPage)) {
        // A ride that cannot be watched (damaged, from another build) is not offered again.
        eng::logProblem(error);
        if (button) button->gameObject().setActive(false);
        return;
    }
    // Closes the page's input once the ride is accepted, so further taps cannot start a second
    // one.
    isDisplay = false;
    for (const auto& panel : {up, down}) ui::setShown(panel, false);
    showStartButtons(false);
}

// "next" goes by the garage, whose play button starts the race on the chosen motorcycle.
void LoadingUI::toRace() {
    // Set before unDisplayLoading, which uses it to decide whether the background goes.
    desert = GARAGE;
    unDisplayLoading();
    GarageDisplayUI* garage = mainUi ? mainUi->garageDisplayUi.get() : nullptr;
    if (garage) {
        garage->displayGarage(1);
        return;
    }
    // With no garage the race is loaded directly. The flag must be 0 here, or invokeLoad would try
    // to reset a running game instead of changing scene.
    GameData::isRestartScene = 0;
    displyLoading(LOAD_RACE);
}

void LoadingUI::toLevelList() {
    // Set first here as well; with LEVEL, unDisplayLoading leaves the background alone.
    desert = LEVEL;
    unDisplayLoading();
    if (MainUI* menu = mainUi.get()) menu->openLevelSelection();
}
