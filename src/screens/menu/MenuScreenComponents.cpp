/*
 * Turns the JSON entries of the menu's templates into components. Each make function adds its
 * component to the object, then fills references, pictures and colours from fields that bear the
 * members' names, mostly through TemplateRefs. registerMenuScreenComponents enters these functions
 * in the registry under the type names the templates use. What lies outside a template, such as
 * the main menu or the sound player, is left empty here and set by MenuScene::build. A bad list is
 * reported to the template context while the component is still made; only makeChooseLevelList
 * returns false.
 */
#include "screens/menu/MenuScreenComponents.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/template/Template.h"
#include "screens/menu/BoundsUI.h"
#include "screens/menu/ChooseLevelDisplay.h"
#include "screens/menu/ChooseLevelList.h"
#include "screens/menu/CommonClickUI.h"
#include "screens/menu/ControlsPage.h"
#include "screens/menu/ExitUI.h"
#include "screens/menu/GarageClickUI.h"
#include "screens/menu/LimitUI.h"
#include "screens/menu/LoadingUI.h"
#include "screens/menu/MainUI.h"
#include "screens/menu/SettingClickUI.h"
#include "screens/menu/SmallLevelUnit.h"
#include "screens/menu/StoreUI.h"
#include "ui/TemplateRefs.h"
#include "ui/UiComponents.h"

namespace {

using nlohmann::json;
using R = TemplateRefs;
// Pairs a field name with the address of the reference it fills. An initializer_list does not own
// its elements, so it may be used during the call but not stored.
template <class T> using Fields = std::initializer_list<std::pair<const char*, eng::Ref<T>*>>;

void objects(eng::TemplateContext& ctx, const json& j, Fields<eng::GameObject> fields) {
    for (auto [field, ref] : fields) R::object(ctx, j, field, *ref);
}
// T is written out at each call because it cannot be deduced from a braced list. typeName is a
// separate string, so it has to be kept in step with T by hand.
template <class T> void components(eng::TemplateContext& ctx, const json& j, Fields<T> fields, const char* typeName) {
    for (auto [field, ref] : fields) R::component(ctx, j, field, *ref, typeName);
}

// A field holding a list of `n` object paths or picture paths, one per entry of an array field.
template <class Each> bool list(eng::TemplateContext& ctx, const json& j, const char* field, size_t n, Each each) {
    // A missing field, a value that is no list and a wrong length all give the same error. A list
    // of two where three are expected is refused whole: `each` never runs and the member array
    // keeps its defaults.
    auto it = j.find(field);
    if (it == j.end() || !it->is_array() || it->size() != n) {
        ctx.error(field, "expected a list of " + std::to_string(n));
        return false;
    }
    // The helpers read a field by name out of an object, so each entry is wrapped in one: for
    // "star" with the entries a, b, c, step 1 hands over an object whose "star" is b. The double
    // braces are needed, since nlohmann makes an object from a list of name and value pairs, but a
    // plain array from a single pair without the outer braces.
    for (size_t i = 0; i < n; ++i) each(i, json{{field, (*it)[i]}});
    return true;
}

// Binds the elements only. The touch rule, ownerAllowsTouch, is set by the screen that owns the
// bar, as MainUI::getCommonUI does.
bool makeCommon(eng::GameObject& go, const json& j, eng::TemplateContext& ctx) {
    auto& ui = go.addComponent<CommonClickUI>();
    R::screenClips(ctx, j, ui);
    R::component(ctx, j, "coinText", ui.coinText, "GUIText");
    R::component(ctx, j, "starText", ui.starText, "GUIText");
    R::component(ctx, j, "addCoinPic", ui.addCoinPic, "GUITexture");
    R::component(ctx, j, "adPic", ui.adPic, "GUITexture");
    R::object(ctx, j, "adCoin", ui.adCoin);
    R::object(ctx, j, "adText1", ui.adText1);
    R::object(ctx, j, "adText2", ui.adText2);
    R::object(ctx, j, "ADRewardObj", ui.ADRewardObj);
    // Pictures come back as a return value and are shared, while objects and components are bound
    // into the reference passed in.
    ui.adAvailable = R::texture(ctx, j, "adAvailable");
    ui.adUnAvailable = R::texture(ctx, j, "adUnAvailable");
    return true;
}

bool makeLoading(eng::GameObject& go, const json& j, eng::TemplateContext& ctx) {
    auto& ui = go.addComponent<LoadingUI>();
    R::screenClips(ctx, j, ui);
    objects(ctx, j, {{"up", &ui.up}, {"down", &ui.down}, {"right", &ui.right},
                     {"rightTipsBackground", &ui.rightTipsBackground}, {"rightBackground", &ui.rightBackground},
                     {"rightMission", &ui.rightMission}, {"loading", &ui.loading}, {"background", &ui.background}});
    // Bound on its own because it needs the extra false argument, which the objects helper does
    // not pass on; tipsObj in makeMain is the same case.
    R::object(ctx, j, "sign", ui.sign, false);
    R::component(ctx, j, "exitPic", ui.exitPic, "GUITexture");
    R::component(ctx, j, "nextPic", ui.nextPic, "GUITexture");
    R::component(ctx, j, "nextText", ui.nextText, "GUIText");
    R::component(ctx, j, "howPic", ui.howPic, "GUITexture");
    R::component(ctx, j, "bestPic", ui.bestPic, "GUITexture");
    R::component(ctx, j, "isAllScreenBackground", ui.isAllScreenBackground, "GUITexture");
    R::component(ctx, j, "levelMap", ui.levelMap, "GUITexture");
    R::component(ctx, j, "levelName", ui.levelName, "GUIText");
    // Inside these lambdas the lookup goes to `e`, the wrapped entry; with `j` the helper would be
    // given the whole list instead of one path.
    list(ctx, j, "missionText", 3, [&](size_t i, const json& e) { R::component(ctx, e, "missionText", ui.missionText[i], "GUIText"); });
    list(ctx, j, "missionIsDone", 3,
         [&](size_t i, const json& e) { R::component(ctx, e, "missionIsDone", ui.missionIsDone[i], "GUITexture"); });
    // The order matters: entry 0 is the tick for a mission not done, entry 1 for one done.
    list(ctx, j, "missionPic", 2, [&](size_t i, const json& e) { ui.missionPic[i] = R::texture(ctx, e, "missionPic"); });
    list(ctx, j, "tipsText", 2, [&](size_t i, const json& e) { R::component(ctx, e, "tipsText", ui.tipsText[i], "GUIText"); });
    // The template must list exactly nine pictures; with eight, none is loaded and every slot
    // stays empty.
    list(ctx, j, "levelMapPic", LoadingUI::MAP_PICTURES,
         [&](size_t i, const json& e) { ui.levelMapPic[i] = R::texture(ctx, e, "levelMapPic"); });
    return true;
}

// Binds pictures and texts but no buttons: MainUI::findTransform adds a ClickButton to each of the
// six textures later, so a texture left unbound here has no button on the page.
bool makeMain(eng::GameObject& go, const json& j, eng::TemplateContext& ctx) {
    auto& ui = go.addComponent<MainUI>();
    R::screenClips(ctx, j, ui);
    objects(ctx, j, {{"up", &ui.up}, {"down", &ui.down}, {"right", &ui.right}, {"background", &ui.background},
                     {"sign", &ui.sign}, {"garageNew", &ui.garageNew}, {"liftBoundsPic", &ui.liftBoundsPic},
                     {"combineObj", &ui.combineObj}});
    R::object(ctx, j, "tipsObj", ui.tipsObj, false);
    components<eng::GUITexture>(ctx, j,
                                {{"quickStart", &ui.quickStart}, {"career", &ui.career}, {"garage", &ui.garage},
                                 {"moreGame", &ui.moreGame}, {"setting", &ui.setting}, {"lift", &ui.lift}},
                                "GUITexture");
    components<eng::GUIText>(ctx, j,
                             {{"quickPlayText", &ui.quickPlayText}, {"careerText", &ui.careerText}, {"garageText", &ui.garageText},
                              {"moregameText", &ui.moregameText}, {"liftTime", &ui.liftTime}},
                             "GUIText");
    // The exit dialog is part of the main layout, unlike the other screens MainUI refers to, and
    // can therefore be bound by the template.
    R::component(ctx, j, "exitUi", ui.exitUi, "ExitUI");
    return true;
}

// Binds two full sets of yes, no and more games pictures, the second with NoScreen in its field
// names. A change to one set usually has to be made to the other.
bool makeExit(eng::GameObject& go, const json& j, eng::TemplateContext& ctx) {
    auto& ui = go.addComponent<ExitUI>();
    R::screenClips(ctx, j, ui);
    R::object(ctx, j, "showScreenViewObj", ui.showScreenViewObj);
    R::object(ctx, j, "noShowScreenViewObj", ui.noShowScreenViewObj);
    components<eng::GUITexture>(ctx, j,
                                {{"yesPic", &ui.yesPic}, {"noPic", &ui.noPic}, {"moreGamePic", &ui.moreGamePic},
                                 {"yesPicNoScreen", &ui.yesPicNoScreen}, {"noPicNoScreen", &ui.noPicNoScreen},
                                 {"moreGamePicNoScreen", &ui.moreGamePicNoScreen}},
                                "GUITexture");
    return true;
}

// The display half of the level selection. It takes no screen clips; those go to the list half,
// which is made afterwards on the same object.
bool makeChooseLevelDisplay(eng::GameObject& go, const json& j, eng::TemplateContext& ctx) {
    auto& ui = go.addComponent<ChooseLevelDisplay>();
    objects(ctx, j, {{"right", &ui.right}, {"up", &ui.up}, {"down", &ui.down}, {"listBackground", &ui.listBackground},
                     {"leftPic", &ui.leftPic}, {"rightPic", &ui.rightPic}});
    list(ctx, j, "parent", ChooseLevelDisplay::B, [&](size_t i, const json& e) { R::object(ctx, e, "parent", ui.parent[i]); });
    list(ctx, j, "downListIndex", ChooseLevelDisplay::B,
         [&](size_t i, const json& e) { R::component(ctx, e, "downListIndex", ui.downListIndex[i], "GUITexture"); });
    // Two pictures shared by all the downListIndex elements, so this length does not depend on the
    // number of elements above.
    list(ctx, j, "downListIndexPic", 2, [&](size_t i, const json& e) { ui.downListIndexPic[i] = R::texture(ctx, e, "downListIndexPic"); });
    R::component(ctx, j, "smallMapText", ui.smallMapText, "GUIText");
    // The member's present value is passed as the fallback, so a template without the field keeps
    // the default from the class. The other colour fields work the same way.
    ui.lockMaterial = ctx.getVec4(j, "lockMaterial", ui.lockMaterial);
    ui.notLockMaterial = ctx.getVec4(j, "notLockMaterial", ui.notLockMaterial);
    return true;
}

// After the display half on the same object.
bool makeChooseLevelList(eng::GameObject& go, const json& j, eng::TemplateContext& ctx) {
    // Checked before anything is added, so an entry in the wrong order leaves no half-bound list
    // on the object.
    auto* display = go.getComponent<ChooseLevelDisplay>();
    if (!display) {
        ctx.error("type", "the level list follows its ChooseLevelDisplay");
        return false;
    }
    auto& ui = go.addComponent<ChooseLevelList>();
    R::screenClips(ctx, j, ui);
    // The halves point at each other. MenuScene::build tests the display's pointer and reaches the
    // list through it to hand over the curve; without it the level selection is not connected to
    // the menu.
    ui.chooseLevelDisplay = display;
    display->chooseLevelList = &ui;
    objects(ctx, j, {{"listParent", &ui.listParent}, {"tipsBackground", &ui.tipsBackground}});
    components<eng::GUITexture>(ctx, j,
                                {{"listBackgroundPic", &ui.listBackgroundPic}, {"beforeIndexListPic", &ui.beforeIndexListPic},
                                 {"nextIndexListPic", &ui.nextIndexListPic}, {"exitPic", &ui.exitPic}},
                                "GUITexture");
    R::component(ctx, j, "tipsText", ui.tipsText, "GUIText");
    return true;
}

// One tile of the level selection, with its three stars, number, time and death count. It takes no
// screen clips either.
bool makeSmallLevelUnit(eng::GameObject& go, const json& j, eng::TemplateContext& ctx) {
    auto& tile = go.addComponent<SmallLevelUnit>();
    R::object(ctx, j, "allObj", tile.allObj);
    components<eng::GUITexture>(ctx, j, {{"backgroundMesh", &tile.backgroundMesh}, {"backgroundUi", &tile.backgroundUi}},
                                "GUITexture");
    list(ctx, j, "star", 3, [&](size_t i, const json& e) { R::component(ctx, e, "star", tile.star[i], "GUITexture"); });
    components<eng::GUIText>(ctx, j, {{"number", &tile.number}, {"time", &tile.time}, {"dieCount", &tile.dieCount}}, "GUIText");
    // Despite the like names, two kinds of value follow: the yellow and blue fields are colours of
    // four numbers, while the star and background ones are pictures given by path.
    tile.time_die_yellowMaterial = ctx.getVec4(j, "time_die_yellowMaterial", tile.time_die_yellowMaterial);
    tile.number_blueMaterial = ctx.getVec4(j, "number_blueMaterial", tile.number_blueMaterial);
    tile.getStarMaterial = R::texture(ctx, j, "getStarMaterial");
    tile.unGetStarMaterial = R::texture(ctx, j, "unGetStarMaterial");
    tile.unLockBackgroundMaterial = R::texture(ctx, j, "unLockBackgroundMaterial");
    tile.lockBackgroundMaterial = R::texture(ctx, j, "lockBackgroundMaterial");
    tile.reachBackgroundMaterial = R::texture(ctx, j, "reachBackgroundMaterial");
    return true;
}

// Covers the settings for both places that open them. The texts and pictures are only bound here;
// the main menu and the sound player are added by MenuScene::build.
bool makeSetting(eng::GameObject& go, const json& j, eng::TemplateContext& ctx) {
    auto& ui = go.addComponent<SettingClickUI>();
    R::screenClips(ctx, j, ui);
    objects(ctx, j, {{"right", &ui.right}, {"signObj", &ui.signObj}, {"gravityPic", &ui.gravityPic},
                     {"buttonClickPic", &ui.buttonClickPic}, {"peopleObj", &ui.peopleObj}});
    components<eng::GUITexture>(ctx, j,
                                {{"backButtonPic", &ui.backButtonPic}, {"gravityButtonPic", &ui.gravityButtonPic},
                                 {"handleButtonPic", &ui.handleButtonPic}, {"soundButtonPic", &ui.soundButtonPic},
                                 {"musicButtonPic", &ui.musicButtonPic}, {"peoplePic", &ui.peoplePic},
                                 {"creditBackPic", &ui.creditBackPic}, {"ghostButtonPic", &ui.ghostButtonPic},
                                 {"keysButtonPic", &ui.keysButtonPic}, {"frameRatePic", &ui.frameRatePic}},
                                "GUITexture");
    // The controls page has an entry of its own in the template, filled by makeControlsPage; here
    // the settings only get a reference to it.
    R::component(ctx, j, "controlsPage", ui.controlsPage, "ControlsPage");
    components<eng::GUIText>(ctx, j,
                             {{"gravityText", &ui.gravityText}, {"handleText", &ui.handleText},
                              {"frameRateText", &ui.frameRateText}},
                             "GUIText");
    // Handle and sound each have a pair of pictures, and both entries must be given, since a list
    // of one is refused.
    list(ctx, j, "handlePic", 2, [&](size_t i, const json& e) { ui.handlePic[i] = R::texture(ctx, e, "handlePic"); });
    list(ctx, j, "soundPic", 2, [&](size_t i, const json& e) { ui.soundPic[i] = R::texture(ctx, e, "soundPic"); });
    ui.blackMaterial = ctx.getVec4(j, "blackMaterial", ui.blackMaterial);
    ui.blueMaterial = ctx.getVec4(j, "blueMaterial", ui.blueMaterial);
    return true;
}

// The only single object bound is rowParent; the template names no rows, just the parent, two
// buttons, a message and the look of a slot.
bool makeControlsPage(eng::GameObject& go, const json& j, eng::TemplateContext& ctx) {
    auto& page = go.addComponent<ControlsPage>();
    R::screenClips(ctx, j, page);
    R::object(ctx, j, "rowParent", page.rowParent);
    components<eng::GUITexture>(ctx, j, {{"resetPic", &page.resetPic}, {"backPic", &page.backPic}}, "GUITexture");
    R::component(ctx, j, "message", page.message, "GUIText");
    // The slot and waiting looks each consist of a picture and a colour. The colours fall back to
    // the class defaults, while the pictures are read without a fallback.
    page.slotPic = R::texture(ctx, j, "slotPic");
    page.waitingPic = R::texture(ctx, j, "waitingPic");
    page.slotColor = ctx.getVec4(j, "slotColor", page.slotColor);
    page.waitingColor = ctx.getVec4(j, "waitingColor", page.waitingColor);
    return true;
}

// The garage's buttons; the garage binds its elements itself (GarageLayout).
bool makeGarageClick(eng::GameObject& go, const json& j, eng::TemplateContext& ctx) {
    // The new component goes straight to screenClips, as there is no other field to fill.
    R::screenClips(ctx, j, go.addComponent<GarageClickUI>());
    return true;
}

bool makeStore(eng::GameObject& go, const json& j, eng::TemplateContext& ctx) {
    auto& ui = go.addComponent<StoreUI>();
    R::screenClips(ctx, j, ui);
    objects(ctx, j, {{"background", &ui.background}, {"right", &ui.right}});
    R::component(ctx, j, "exitPic", ui.exitPic, "GUITexture");
    R::component(ctx, j, "notice", ui.notice, "GUIText");
    // The length comes from StoreUI's own constant, so a change in the number of packs there also
    // requires a change to the template's list.
    list(ctx, j, "purchasePic", StoreUI::PACKS,
         [&](size_t i, const json& e) { R::component(ctx, e, "purchasePic", ui.purchasePic[i], "GUITexture"); });
    return true;
}

// Needs no lists or pictures: the time left and the price are text elements whose content is not
// taken from fields here.
bool makeLimit(eng::GameObject& go, const json& j, eng::TemplateContext& ctx) {
    auto& ui = go.addComponent<LimitUI>();
    R::screenClips(ctx, j, ui);
    objects(ctx, j, {{"right", &ui.right}, {"starLight", &ui.starLight}});
    components<eng::GUITexture>(ctx, j, {{"exitPic", &ui.exitPic}, {"okPic", &ui.okPic}}, "GUITexture");
    components<eng::GUIText>(ctx, j, {{"timeLeftTime", &ui.timeLeftTime}, {"priceText", &ui.priceText}}, "GUIText");
    return true;
}

// Two lengths are in play: DAYS for the row of day elements and SLOTS for the rewards. Mixing them
// up would either refuse a correct template or index past the end of an array.
bool makeBounds(eng::GameObject& go, const json& j, eng::TemplateContext& ctx) {
    auto& ui = go.addComponent<BoundsUI>();
    R::screenClips(ctx, j, ui);
    R::object(ctx, j, "background", ui.background);
    components<eng::GUIText>(ctx, j, {{"loginTips1", &ui.loginTips1}, {"loginTips2", &ui.loginTips2}}, "GUIText");
    components<eng::GUITexture>(ctx, j, {{"loginThisDay", &ui.loginThisDay}, {"exitPic", &ui.exitPic}, {"okPic", &ui.okPic}},
                                "GUITexture");
    // These two are pictures, not elements; the elements for the days are bound by loginDayPic
    // below.
    list(ctx, j, "loginDayTexture", 2, [&](size_t i, const json& e) { ui.loginDayTexture[i] = R::texture(ctx, e, "loginDayTexture"); });
    list(ctx, j, "loginDayPic", BoundsUI::DAYS,
         [&](size_t i, const json& e) { R::component(ctx, e, "loginDayPic", ui.loginDayPic[i], "GUITexture"); });
    // Text and picture of a reward share their index, so entry i of this list and of addBoundPic
    // must describe the same slot.
    list(ctx, j, "addBoundText", BoundsUI::SLOTS,
         [&](size_t i, const json& e) { R::component(ctx, e, "addBoundText", ui.addBoundText[i], "GUIText"); });
    list(ctx, j, "addBoundPic", BoundsUI::SLOTS,
         [&](size_t i, const json& e) { R::component(ctx, e, "addBoundPic", ui.addBoundPic[i], "GUITexture"); });
    return true;
}

}  // namespace

// Has to run before the first menu template is loaded. The strings are what templates are matched
// by, so renaming a class is harmless here, but changing a string breaks the templates that use it
// although the code still compiles.
void registerMenuScreenComponents() {
    registerUiComponents();
    eng::ComponentRegistry::add("CommonClickUI", makeCommon);
    eng::ComponentRegistry::add("LoadingUI", makeLoading);
    eng::ComponentRegistry::add("MainUI", makeMain);
    eng::ComponentRegistry::add("ExitUI", makeExit);
    eng::ComponentRegistry::add("ChooseLevelDisplay", makeChooseLevelDisplay);
    // Display and list are separate types that meet on one object; what counts is their order in
    // the template, not the order of these lines.
    eng::ComponentRegistry::add("ChooseLevelList", makeChooseLevelList);
    eng::ComponentRegistry::add("SmallLevelUnit", makeSmallLevelUnit);
    eng::ComponentRegistry::add("SettingClickUI", makeSetting);
    eng::ComponentRegistry::add("ControlsPage", makeControlsPage);
    eng::ComponentRegistry::add("GarageClickUI", makeGarageClick);
    eng::ComponentRegistry::add("StoreUI", makeStore);
    eng::ComponentRegistry::add("LimitUI", makeLimit);
    eng::ComponentRegistry::add("BoundsUI", makeBounds);
}
