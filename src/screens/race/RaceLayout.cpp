#include "screens/race/RaceLayout.h"

#include "core/Controler.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/template/Template.h"
#include "screens/race/GamingClickUI.h"
#include "screens/race/GamingDisplayUI.h"
#include "screens/race/RaceScreenComponents.h"

eng::GameObject* RaceLayout::load(Controler& hub, std::string* error) {
    registerRaceScreenComponents();
    std::string text;
    if (!eng::Resources::readFile(PATH, eng::ResourceKind::Layout, text, error)) return nullptr;
    const std::string file = eng::Resources::resolve(PATH, eng::ResourceKind::Layout).string();
    const std::shared_ptr<eng::Template> layout = eng::TemplateLoader::parse(text, file, error);
    if (!layout) return nullptr;
    GamingClickUI* controls = layout->root().getComponentInChildren<GamingClickUI>(true);
    GamingDisplayUI* display = layout->root().getComponentInChildren<GamingDisplayUI>(true);
    if (!controls || !display) {
        if (error) *error = file + ": the layout holds no " + (controls ? "GamingDisplayUI" : "GamingClickUI");
        return nullptr;
    }
    eng::GameObject& screen = hub.gameObject().scene().instantiate(layout->root());
    controls = screen.getComponentInChildren<GamingClickUI>(true);
    display = screen.getComponentInChildren<GamingDisplayUI>(true);
    controls->controler = &hub;
    display->controler = &hub;
    hub.gamingClickUI = controls;
    hub.gamingDisplayUI = display;
    return &screen;
}
