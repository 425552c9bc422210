/*
 * Builds the race's screens in two stages. load first registers the component types, then reads
 * and checks all six layouts; only after that does it instantiate them in the hub's scene and link
 * each screen and the hub to each other. A fault in one of the files therefore ends load before a
 * screen has been added to the scene.
 */
#include "screens/race/RaceLayout.h"

#include <memory>

#include "core/Controler.h"
#include "engine/core/Scene.h"
#include "engine/template/Template.h"
#include "screens/race/DieClickUI.h"
#include "screens/race/GamingClickUI.h"
#include "screens/race/GamingDisplayUI.h"
#include "screens/race/HelpUI.h"
#include "screens/race/PauseClickUI.h"
#include "screens/race/ResultClickUI.h"
#include "screens/race/ResultDisplayUI.h"
#include "screens/race/RaceScreenComponents.h"
#include "screens/race/TeachUI.h"
#include "ui/ScreenLayout.h"

namespace {

// The layout file at `path`, checked to hold each of the screens `Screens`.
template <class... Screens>
std::shared_ptr<eng::Template> read(const char* path, std::string* error, const char* const (&names)[sizeof...(Screens)]) {
    std::shared_ptr<eng::Template> layout = ScreenLayout::read(path, error);
    if (!layout) return nullptr;
    const std::string file = ScreenLayout::fileOf(path);
    // present[i] and names[i] are matched by position, so the names must follow the order of the
    // template arguments. A results layout without its click screen gives an error ending in "the
    // layout holds no ResultClickUI".
    const bool present[] = {layout->root().getComponentInChildren<Screens>(true) != nullptr...};
    for (size_t i = 0; i < sizeof...(Screens); ++i)
        if (!present[i]) {
            if (error) *error = file + ": the layout holds no " + names[i];
            return nullptr;
        }
    return layout;
}

}  // namespace

eng::GameObject* RaceLayout::load(Controler& hub, std::string* error) {
    // Has to come before the reads: read looks for the screens as components in the parsed
    // template, so their makers must be known by then.
    registerRaceScreenComponents();
    const auto layout = read<GamingClickUI, GamingDisplayUI>(PATH, error, {"GamingClickUI", "GamingDisplayUI"});
    if (!layout) return nullptr;
    const auto teach = read<TeachUI>(TEACH_PATH, error, {"TeachUI"});
    if (!teach) return nullptr;
    const auto help = read<HelpUI>(HELP_PATH, error, {"HelpUI"});
    if (!help) return nullptr;
    const auto pause = read<PauseClickUI>(PAUSE_PATH, error, {"PauseClickUI"});
    if (!pause) return nullptr;
    const auto die = read<DieClickUI>(DIE_PATH, error, {"DieClickUI"});
    if (!die) return nullptr;
    const auto results = read<ResultDisplayUI, ResultClickUI>(RESULT_PATH, error, {"ResultDisplayUI", "ResultClickUI"});
    if (!results) return nullptr;

    // read has already found each screen in its template, so the lookups in the copies below are
    // used without a null test.
    eng::Scene& scene = hub.gameObject().scene();
    eng::GameObject& screen = scene.instantiate(layout->root());
    auto* controls = screen.getComponentInChildren<GamingClickUI>(true);
    auto* display = screen.getComponentInChildren<GamingDisplayUI>(true);
    controls->controler = &hub;
    display->controler = &hub;
    hub.gamingClickUI = controls;
    hub.gamingDisplayUI = display;

    auto* teachUI = scene.instantiate(teach->root()).getComponentInChildren<TeachUI>(true);
    teachUI->controler = &hub;
    hub.teachUI = teachUI;
    auto* helpUI = scene.instantiate(help->root()).getComponentInChildren<HelpUI>(true);
    helpUI->controler = &hub;
    hub.helpUI = helpUI;
    auto* pauseUI = scene.instantiate(pause->root()).getComponentInChildren<PauseClickUI>(true);
    pauseUI->controler = &hub;
    // The hub's member is called pauseDisplayUI although it holds the PauseClickUI.
    hub.pauseDisplayUI = pauseUI;
    auto* dieUI = scene.instantiate(die->root()).getComponentInChildren<DieClickUI>(true);
    dieUI->controler = &hub;
    hub.dieClickUI = dieUI;
    eng::GameObject& resultScreen = scene.instantiate(results->root());
    auto* resultDisplay = resultScreen.getComponentInChildren<ResultDisplayUI>(true);
    auto* resultClick = resultScreen.getComponentInChildren<ResultClickUI>(true);
    resultDisplay->controler = &hub;
    resultClick->controler = &hub;
    hub.resultDisplayUI = resultDisplay;
    hub.resultClickUI = resultClick;
    // Only the screen with the controls and the display is returned; the others are reached
    // through the hub.
    return &screen;
}
