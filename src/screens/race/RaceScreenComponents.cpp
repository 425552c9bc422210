/*
 * Turns the JSON of the race's layout files into components. registerRaceScreenComponents ties
 * each type name to a maker, and a maker adds its component to the given object and fills the
 * members from the JSON through the TemplateRefs helpers. JSON keys carry the members' names, odd
 * spellings included, so renaming a key here means changing the layouts too. Makers bind only what
 * the layout supplies; buttons, signs and the link to the hub are set later, by the screens
 * themselves and by RaceLayout::load.
 */
#include "screens/race/RaceScreenComponents.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/gui/GUIText.h"
#include "engine/gui/GUITexture.h"
#include "screens/menu/MenuScreenComponents.h"
#include "screens/race/DieClickUI.h"
#include "screens/race/GamingClickUI.h"
#include "screens/race/GamingDisplayUI.h"
#include "screens/race/HelpUI.h"
#include "screens/race/MissionRows.h"
#include "screens/race/PauseClickUI.h"
#include "screens/race/ResultClickUI.h"
#include "screens/race/ResultDisplayUI.h"
#include "screens/race/TeachUI.h"
#include "replay/ReplayControls.h"
#include "ui/TemplateRefs.h"
#include "ui/UiComponents.h"

namespace {

using nlohmann::json;
using R = TemplateRefs;

// The ClickPic members are pictures, so they are loaded as textures, while skipPic refers to a
// GUITexture component in the layout. The last argument of R::component repeats the component type
// of the member as text, and the two have to agree.
bool makeClickUI(eng::GameObject& go, const json& j, eng::TemplateContext& ctx) {
    auto& ui = go.addComponent<GamingClickUI>();
    R::screenClips(ctx, j, ui);
    R::component(ctx, j, "skipPic", ui.skipPic, "GUITexture");
    ui.accButtonClickPic = R::texture(ctx, j, "accButtonClickPic");
    ui.brakeButtonClickPic = R::texture(ctx, j, "brakeButtonClickPic");
    ui.pitchUpButtonClickPic = R::texture(ctx, j, "pitchUpButtonClickPic");
    ui.pitchDownButtonClickPic = R::texture(ctx, j, "pitchDownButtonClickPic");
    ui.raiseButtonClickPic = R::texture(ctx, j, "raiseButtonClickPic");
    return true;
}

// A field holding two paths or two picture paths.
bool pair(eng::TemplateContext& ctx, const json& j, const char* field, json& first, json& second) {
    // Element 0 goes to first and element 1 to second. Callers use the two values only when this
    // returns true, since otherwise they may not have been filled.
    return R::list(ctx, j, field, 2, [&](size_t i, const json& e) { (i == 0 ? first : second) = e; });
}

// Shared by the pause, death and results makers, so a change to these four keys affects all three
// layouts. An element's place in the list is its index in MissionRows: text 1 and mark 1 belong to
// the same mission.
void missionRows(eng::TemplateContext& ctx, const json& j, MissionRows& rows) {
    R::list(ctx, j, "missionText", 3, [&](size_t i, const json& e) { R::component(ctx, e, "missionText", rows.missionText[i], "GUIText"); });
    R::list(ctx, j, "missionIsDone", 3,
         [&](size_t i, const json& e) { R::component(ctx, e, "missionIsDone", rows.missionIsDone[i], "GUITexture"); });
    // MissionRows::show takes picture 0 for a mission not done and picture 1 for one that is, so
    // the order in the layout matters.
    R::list(ctx, j, "missionPic", 2, [&](size_t i, const json& e) { rows.missionPic[i] = R::texture(ctx, e, "missionPic"); });
    R::list(ctx, j, "tipsText", 2, [&](size_t i, const json& e) { R::component(ctx, e, "tipsText", rows.tipsText[i], "GUIText"); });
}

// Binds the button pictures but none of the ClickButton members: PauseClickUI::findTransform makes
// those from the pictures.
bool makePauseUI(eng::GameObject& go, const json& j, eng::TemplateContext& ctx) {
    auto& ui = go.addComponent<PauseClickUI>();
    R::screenClips(ctx, j, ui);
    // Not read from the JSON: here the whole screen is the object that carries the component. The
    // death screen, in contrast, names its allObj in the layout.
    ui.allObj = &go;
    // The first entry spells out std::pair so that the list's element type can be deduced; the
    // plain braces after it are converted to that type. Whichever entry stands first has to keep
    // it, and each member in such a table must be the same kind of Ref. The loop copies only the
    // pointer, so *out is still the member of ui.
    for (auto [field, out] : {std::pair{"left", &ui.left}, {"right", &ui.right}, {"skipObj", &ui.skipObj}})
        R::object(ctx, j, field, *out);
    // Each table holds one component type, named both as the template argument and as the text at
    // the end. A member of another type needs a call of its own.
    R::components<eng::GUIText>(ctx, j, {{"tipSign", &ui.tipSign}, {"pauseSign", &ui.pauseSign}, {"resumeSign", &ui.resumeSign},
                                      {"restartSign", &ui.restartSign}, {"menuSign", &ui.menuSign},
                                      {"settingSign", &ui.settingSign}},
                             "GUIText");
    R::components<eng::GUITexture>(ctx, j, {{"gray", &ui.gray}, {"whiteUp", &ui.whiteUp}, {"whiteDown", &ui.whiteDown},
                                         {"resumeButtonPic", &ui.resumeButtonPic}, {"restartButtonPic", &ui.restartButtonPic},
                                         {"menuButtonPic", &ui.menuButtonPic}, {"settingButtonPic", &ui.settingButtonPic},
                                         {"skipYesButtonPic", &ui.skipYesButtonPic}, {"skipNoButtonPic", &ui.skipNoButtonPic}},
                                "GUITexture");
    missionRows(ctx, j, ui.missions);
    return true;
}

// Binds the fixed parts of the heads-up display. The coin and checkPoint lists that HelpUI points
// at are not filled here; the layout supplies just coinBase and checkPointBase.
bool makeDisplayUI(eng::GameObject& go, const json& j, eng::TemplateContext& ctx) {
    auto& ui = go.addComponent<GamingDisplayUI>();
    R::component(ctx, j, "retryCount", ui.retryCount, "GUIText");
    R::component(ctx, j, "retryCountSign", ui.retryCountSign, "GUITexture");
    R::component(ctx, j, "spendAllTime", ui.spendAllTime, "GUIText");
    R::component(ctx, j, "extraSpendTime", ui.extraSpendTime, "GUIText");
    R::component(ctx, j, "inAirTime", ui.inAirTime, "GUIText");
    R::component(ctx, j, "inAirTimeSign", ui.inAirTimeSign, "GUITexture");
    R::component(ctx, j, "rotateCount", ui.rotateCount, "GUIText");
    R::component(ctx, j, "levelCount", ui.levelCount, "GUIText");
    R::component(ctx, j, "reachPointTips", ui.reachPointTips, "GUIText");
    R::component(ctx, j, "reachPointTipsSign", ui.reachPointTipsSign, "GUITexture");
    R::object(ctx, j, "flameFullBackground", ui.flameFullBackground);
    R::object(ctx, j, "flamePushBackground", ui.flamePushBackground);
    R::object(ctx, j, "shakeBackground", ui.shakeBackground);
    R::object(ctx, j, "flamePlane", ui.flamePlane);
    // The flame's mesh is a GUIQuadMesh, not a GUITexture like the pictures around it, so the type
    // text differs too.
    R::component(ctx, j, "flamePlameMesh", ui.flamePlameMesh, "GUIQuadMesh");
    R::component(ctx, j, "flameClickBackground", ui.flameClickBackground, "GUITexture");
    R::component(ctx, j, "dieGray", ui.dieGray, "GUITexture");
    R::object(ctx, j, "RoadAllObj", ui.RoadAllObj);
    R::object(ctx, j, "checkPointBase", ui.checkPointBase);
    R::object(ctx, j, "coinBase", ui.coinBase);
    R::component(ctx, j, "biker", ui.biker, "GUITexture");
    // Both pairs below go through the same two values; the second call overwrites them, so each
    // pair has to be bound before the next is read.
    json a, b;
    if (pair(ctx, j, "rotateCountSign", a, b)) {
        R::component(ctx, a, "rotateCountSign", ui.rotateCountSign[0], "GUITexture");
        R::component(ctx, b, "rotateCountSign", ui.rotateCountSign[1], "GUITexture");
    }
    // These two are textures to swap in, where rotateCountSign above refers to two components
    // already in the scene.
    if (pair(ctx, j, "checkPointIsReachSign", a, b)) {
        ui.checkPointIsReachSign[0] = R::texture(ctx, a, "checkPointIsReachSign");
        ui.checkPointIsReachSign[1] = R::texture(ctx, b, "checkPointIsReachSign");
    }
    return true;
}

// The steps of the tutorial are bound as whole objects, which can be switched on and off with all
// they contain, and the remaining pictures as GUITexture components.
bool makeTeachUI(eng::GameObject& go, const json& j, eng::TemplateContext& ctx) {
    auto& ui = go.addComponent<TeachUI>();
    R::screenClips(ctx, j, ui);
    R::object(ctx, j, "chooseModeObj", ui.chooseModeObj);
    R::component(ctx, j, "modeGravityPic", ui.modeGravityPic, "GUITexture");
    R::component(ctx, j, "modeButtonPic", ui.modeButtonPic, "GUITexture");
    R::component(ctx, j, "okPic", ui.okPic, "GUITexture");
    R::component(ctx, j, "buttonDuihao", ui.buttonDuihao, "GUITexture");
    R::component(ctx, j, "gravityDuihao", ui.gravityDuihao, "GUITexture");
    // All of these are references to objects, so one table serves them; an entry of another Ref
    // type would not compile here.
    for (auto [field, out] : {std::pair{"accObj", &ui.accObj}, {"accFinger", &ui.accFinger}, {"brakeObj", &ui.brakeObj},
                              {"brakeFinger", &ui.brakeFinger}, {"titlButtonobj", &ui.titlButtonobj},
                              {"titlGravityobj", &ui.titlGravityobj}, {"titlFinger", &ui.titlFinger},
                              {"titlGravity", &ui.titlGravity}, {"nitroButtonObj", &ui.nitroButtonObj},
                              {"nitroFinger", &ui.nitroFinger}, {"nitroTipsObj", &ui.nitroTipsObj},
                              {"nitroHandPic", &ui.nitroHandPic}, {"pointObj", &ui.pointObj},
                              {"handleButtonObj", &ui.handleButtonObj}, {"handleGravityObj", &ui.handleGravityObj},
                              {"handleButtonFinger", &ui.handleButtonFinger},
                              {"handleGravityFinger", &ui.handleGravityFinger}})
        R::object(ctx, j, field, *out);
    R::component(ctx, j, "nitroTipsPic", ui.nitroTipsPic, "GUITexture");
    R::component(ctx, j, "pointPic", ui.pointPic, "GUITexture");
    R::component(ctx, j, "pointTipsPic", ui.pointTipsPic, "GUITexture");
    return true;
}

// Fills the references HelpUI positions and switches. HelpUI tests its groups, texts and close
// picture for null before using them, so an element left unbound is skipped when the help opens.
bool makeHelpUI(eng::GameObject& go, const json& j, eng::TemplateContext& ctx) {
    auto& ui = go.addComponent<HelpUI>();
    R::screenClips(ctx, j, ui);
    // Only the picture is bound; HelpUI::findTransform adds the ClickButton to its object and sets
    // stopButton.
    R::component(ctx, j, "stop", ui.stop, "GUITexture");
    // Single circles and the larger groups share this table because both are plain objects. HelpUI
    // finds a circle's ring itself, as a GUITexture among the group's children.
    for (auto [field, out] : {std::pair{"accCircle", &ui.accCircle}, {"brakeCircle", &ui.brakeCircle},
                              {"pitchDownCircle", &ui.pitchDownCircle}, {"pitchUpCircle", &ui.pitchUpCircle},
                              {"raiseCircle", &ui.raiseCircle}, {"flamePushCircle", &ui.flamePushCircle},
                              {"coinCircle", &ui.coinCircle}, {"checkpointCircle", &ui.checkpointCircle},
                              {"gravityObj", &ui.gravityObj}, {"buttonClickObj", &ui.buttonClickObj},
                              {"circleObj", &ui.circleObj}, {"coinObj", &ui.coinObj}, {"coinArrow", &ui.coinArrow},
                              {"checkPointArrow", &ui.checkPointArrow}})
        R::object(ctx, j, field, *out);
    R::component(ctx, j, "coinText", ui.coinText, "GUIText");
    R::component(ctx, j, "checkPointText", ui.checkPointText, "GUIText");
    return true;
}

// Much like makePauseUI, with the same mission rows, but with a commonParent and its own set of
// texts and pictures.
bool makeDieUI(eng::GameObject& go, const json& j, eng::TemplateContext& ctx) {
    auto& ui = go.addComponent<DieClickUI>();
    R::screenClips(ctx, j, ui);
    for (auto [field, out] : {std::pair{"allObj", &ui.allObj}, {"left", &ui.left}, {"right", &ui.right},
                              {"commonParent", &ui.commonParent}})
        R::object(ctx, j, field, *out);
    // The two continueSign texts are separate members, one for each retry case, so the layout has
    // to hold both.
    R::components<eng::GUIText>(ctx, j, {{"failedText", &ui.failedText}, {"tipsSignText", &ui.tipsSignText},
                                      {"continueSign_haveRetry", &ui.continueSign_haveRetry},
                                      {"continueSign_haveNoRetry", &ui.continueSign_haveNoRetry},
                                      {"continueCost", &ui.continueCost}, {"restartSign", &ui.restartSign},
                                      {"menuSign", &ui.menuSign}, {"noCoinText", &ui.noCoinText}},
                             "GUIText");
    R::components<eng::GUITexture>(ctx, j, {{"gray", &ui.gray}, {"whiteUp", &ui.whiteUp}, {"whiteDown", &ui.whiteDown},
                                         {"continueGui", &ui.continueGui}, {"continueButtonPic", &ui.continueButtonPic},
                                         {"restartButtonPic", &ui.restartButtonPic}, {"menuButtonPic", &ui.menuButtonPic},
                                         {"listenButtonPic", &ui.listenButtonPic}},
                                "GUITexture");
    missionRows(ctx, j, ui.missions);
    return true;
}

// Reads nothing but the clips: the pictures and texts of the results screen are bound to
// ResultDisplayUI below. RaceLayout::load expects both components in the same layout.
bool makeResultClickUI(eng::GameObject& go, const json& j, eng::TemplateContext& ctx) {
    R::screenClips(ctx, j, go.addComponent<ResultClickUI>());
    return true;
}

// Binds what the results screen shows, the pictures of its buttons included. Unlike the click
// screens it reads no screen clips.
bool makeResultDisplayUI(eng::GameObject& go, const json& j, eng::TemplateContext& ctx) {
    auto& ui = go.addComponent<ResultDisplayUI>();
    for (auto [field, out] : {std::pair{"resultAllGui", &ui.resultAllGui}, {"backGround", &ui.backGround}, {"right", &ui.right},
                              {"commonParent", &ui.commonParent}, {"accountParent", &ui.accountParent},
                              {"listPage", &ui.listPage}, {"lastPage", &ui.lastPage}, {"tipsBackground", &ui.tipsBackground}})
        R::object(ctx, j, field, *out);
    R::components<eng::GUIText>(ctx, j, {{"timeSpend", &ui.timeSpend}, {"retryCount", &ui.retryCount}, {"crashEarned", &ui.crashEarned},
                                      {"levelDisplayText", &ui.levelDisplayText}, {"nextButtonText", &ui.nextButtonText},
                                      {"retryButtonTex", &ui.retryButtonTex}, {"menuButtonText", &ui.menuButtonText},
                                      {"tipsContentText", &ui.tipsContentText}},
                             "GUIText");
    R::components<eng::GUITexture>(ctx, j, {{"timeSpendRecordGui", &ui.timeSpendRecordGui},
                                         {"retryCountRecordGui", &ui.retryCountRecordGui},
                                         {"accountNextButtonGui", &ui.accountNextButtonGui}, {"nextButtonPic", &ui.nextButtonPic},
                                         {"retryButtonPic", &ui.retryButtonPic}, {"menuButtonPic", &ui.menuButtonPic},
                                         {"bestRunPic", &ui.bestRunPic}},
                                "GUITexture");
    // The expected length comes from the member itself, so resizing accountSign also changes how
    // many pictures the layout has to list. The lists below have their lengths written out and
    // need both places changed.
    R::list(ctx, j, "accountSign", ui.accountSign.size(), [&](size_t i, const json& e) { ui.accountSign[i] = R::texture(ctx, e, "accountSign"); });
    // The stars are three components in the scene, while starPic and picBackground hold two
    // textures each, so those go through R::texture and not R::component.
    R::list(ctx, j, "stars", 3, [&](size_t i, const json& e) { R::component(ctx, e, "stars", ui.stars[i], "GUITexture"); });
    R::list(ctx, j, "starPic", 2, [&](size_t i, const json& e) { ui.starPic[i] = R::texture(ctx, e, "starPic"); });
    R::list(ctx, j, "picBackground", 2, [&](size_t i, const json& e) { ui.picBackground[i] = R::texture(ctx, e, "picBackground"); });
    missionRows(ctx, j, ui.missions);
    return true;
}

// Registered with the race's screens, although RaceLayout::load neither asks for this component by
// name nor links it to the hub.
bool makeReplayControls(eng::GameObject& go, const json& j, eng::TemplateContext& ctx) {
    auto& ui = go.addComponent<ReplayControls>();
    R::screenClips(ctx, j, ui);
    R::components<eng::GUITexture>(ctx, j, {{"pausePic", &ui.pausePic}, {"speedPic", &ui.speedPic}, {"againPic", &ui.againPic},
                                         {"leavePic", &ui.leavePic}},
                                "GUITexture");
    return true;
}

}  // namespace

// RaceLayout::load calls this before it reads a layout. A type used in a layout has to be
// registered by then, which is why the shared sets are registered here as well as the race's own.
void registerRaceScreenComponents() {
    registerUiComponents();
    // The death and results screens carry the menus' coin bar.
    registerMenuScreenComponents();
    // The text is the type name the layouts use, and it need not resemble the maker's name:
    // "PauseClickUI" is built by makePauseUI. For a new screen, add its maker above and a line
    // here.
    eng::ComponentRegistry::add("GamingClickUI", makeClickUI);
    eng::ComponentRegistry::add("GamingDisplayUI", makeDisplayUI);
    eng::ComponentRegistry::add("TeachUI", makeTeachUI);
    eng::ComponentRegistry::add("HelpUI", makeHelpUI);
    eng::ComponentRegistry::add("PauseClickUI", makePauseUI);
    eng::ComponentRegistry::add("DieClickUI", makeDieUI);
    eng::ComponentRegistry::add("ResultClickUI", makeResultClickUI);
    eng::ComponentRegistry::add("ResultDisplayUI", makeResultDisplayUI);
    eng::ComponentRegistry::add("ReplayControls", makeReplayControls);
}
