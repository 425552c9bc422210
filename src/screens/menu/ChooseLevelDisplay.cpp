/*
 * Builds the level selection's pages and tiles, and opens and closes the screen. baseLevelDisplay
 * makes missing tiles, notes which levels exist, picks the first page and leaves the panel hidden.
 * displayLevel then opens it in delayed stages, which are called by name and switch on the pages,
 * then the input. unDisplayLevel cancels whatever stages are still waiting before it hides things.
 * The page position is kept twice, as index here and as bigLevelIndex in the list, so a change
 * made here is passed on through the list's reset.
 */
#include "screens/menu/ChooseLevelDisplay.h"

#include <bit>
#include <filesystem>

#include "core/AdjustData.h"
#include "core/GameData.h"
#include "core/UiSign.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/template/Template.h"
#include "host/AnalyticsText.h"
#include "host/Platform.h"
#include "level/BuildScenes.h"
#include "level/GlobalDefine.h"
#include "screens/menu/ChooseLevelList.h"
#include "screens/menu/CommonClickUI.h"
#include "screens/menu/LoadingUI.h"
#include "screens/menu/MainUI.h"
#include "screens/menu/SmallLevelCheckAppear.h"
#include "screens/menu/SmallLevelUnit.h"
#include "ui/Shown.h"

namespace {

// In screen widths: two to the left of its normal place.
constexpr float kListOffScreenX = -2.f;
constexpr float kListBarSlide = 0.5f;              ///< screen heights the bars start beyond their place
constexpr float kListBarsDelay = 0.1f;
constexpr float kListPagesDelay = 0.2f;
constexpr float kListInputDelay = 0.5f;

bool isLevelFile(std::string_view path, eng::ResourceKind kind) {
    std::error_code ec;
    // The error_code overload turns a file system error into false instead of an exception.
    return std::filesystem::is_regular_file(eng::Resources::resolve(path, kind), ec);
}

// Places every element of a tile by the grid: the template's tile is drawn around the
// screen's centre and moves to its column and row.
void placeByGrid(eng::Transform& t, const glm::vec3& offset) {
    // Nodes without a GUI element are only walked through; each GUI element gets the offset
    // itself.
    if (t.gameObject().getComponent<eng::GUIElement>()) t.setLocalPosition(t.localPosition() + offset);
    for (eng::Transform* child : t.children()) placeByGrid(*child, offset);
}

}  // namespace

bool ChooseLevelDisplay::levelMade(int big, int small) {
    const std::string name = BuildScenes::levelName(big, small);
    // Both files are needed; a level with only one of them counts as not made.
    return isLevelFile(std::string(GlobalDefine::resourceFolder(GlobalDefine::FOLDER_DECOMPOSE_TXT)) + name, eng::ResourceKind::Text) &&
           isLevelFile(std::string(GlobalDefine::resourceFolder(GlobalDefine::FOLDER_DECOMPOSE_PREFAB_SCENE)) + name,
                  eng::ResourceKind::Template);
}

bool ChooseLevelDisplay::bigMapMade(int big) const {
    for (int s = 0; s < S; ++s)
        if (isMade(big, s)) return true;
    return false;
}

int ChooseLevelDisplay::starsIn(int big) {
    int stars = 0;
    for (int s = 0; s < S; ++s)
        stars += std::popcount(static_cast<unsigned>(FileData::smallMapSituation[static_cast<size_t>(big)][static_cast<size_t>(s)] & 7));
    return stars;
}

std::string ChooseLevelDisplay::bottomLine(int big) const {
    const std::string& name = AdjustData::smallMapDestribe[static_cast<size_t>(big)];
    // Tested before the stars, so a map without levels never shows a star price. `big` indexes the
    // tables directly and must be in 0..B-1.
    if (!bigMapMade(big)) return name + "(coming soon)";
    if (FileData::checkBigMapCanPlay(big)) return name + "(" + std::to_string(starsIn(big)) + "/" + std::to_string(MAX_STARS) + ")";
    return name + "(" + std::to_string(AdjustData::mapLockStar[static_cast<size_t>(big)]) + " star to unlock)";
}

void ChooseLevelDisplay::awake() {
    // Nothing shows until the screen is opened.
    for (const auto& panel : {right, up, down}) ui::setShown(panel, false);
}

// Can be called again: the template and existing tiles are kept, only gaps are filled, while each
// tile's state is read anew.
void ChooseLevelDisplay::baseLevelDisplay() {
    ChooseLevelList* list = chooseLevelList.get();
    if (!list) return;
    if (!smallMapTemplate) {
        std::string error;
        smallMapTemplate = eng::TemplateLoader::load(SMALL_MAP, &error);
        if (!smallMapTemplate) {
            eng::logProblem(error);
            return;
        }
    }
    bool madeAny = false;
    for (int b = 0; b < B; ++b)
        for (int s = 0; s < S; ++s)
            if (!smallLevel[static_cast<size_t>(b)][static_cast<size_t>(s)]) {
                makeTile(b, s, smallMapTemplate);
                madeAny = true;
            }
    // The list is set up again only when tiles were added.
    if (madeAny) list->init();
    for (int b = 0; b < B; ++b)
        for (int s = 0; s < S; ++s) {
            const bool made = levelMade(b, s);
            made_[static_cast<size_t>(b)][static_cast<size_t>(s)] = made;
            if (SmallLevelUnit* tile = smallLevelUnit[static_cast<size_t>(b)][static_cast<size_t>(s)].get()) tile->refresh(b, s, made);
        }

    // Coming from a race, the list opens on that race's map, otherwise on the furthest one. A
    // value out of range falls back to page 0.
    int page = GameData::isPlay ? GameData::bigMapIndex : FileData::getBigMapMax();
    if (page < 0 || page >= B) page = 0;
    index = page;
    list->reset(page);
    for (int i = 0; i < B; ++i)
        if (eng::GameObject* p = parent[static_cast<size_t>(i)].get()) {
            // Pages lie side by side, one screen width apart: page 2 starts at x = 2.
            p->transform().setLocalPosition({static_cast<float>(i), 0.f, 0.f});
            p->setActive(false);
        }
    hideRight();
}

void ChooseLevelDisplay::makeTile(int big, int small, const std::shared_ptr<eng::Template>& tile) {
    eng::GameObject* page = parent[static_cast<size_t>(big)].get();
    if (!page) return;
    eng::GameObject& go = gameObject().scene().instantiate(tile->root(), &page->transform());
    go.setName("smallLevel_" + std::to_string(big) + "_" + std::to_string(small));
    // Tiles fill row by row: small map 7 lands in column 2, row 1.
    const int column = small % COLUMNS, row = small / COLUMNS;
    // textDiffPosition takes away the template's own centre. For tile 7, x is 0.1275 + 2 * 0.1875
    // - 0.49825 = 0.00425 and y is 0.74 - 0.225 - 0.4999166 = 0.0150834. Rows go down, hence the
    // minus.
    placeByGrid(go.transform(), startPosition + glm::vec3(column * diffX, -row * diffY, 0.f) - textDiffPosition);
    // Stored before the unit is checked, so a tile without one is not instantiated again on the
    // next call.
    smallLevel[static_cast<size_t>(big)][static_cast<size_t>(small)] = &go;
    SmallLevelUnit* unit = go.getComponent<SmallLevelUnit>();
    smallLevelUnit[static_cast<size_t>(big)][static_cast<size_t>(small)] = unit;
    if (!unit) {
        eng::logProblem(eng::Resources::resolve(SMALL_MAP, eng::ResourceKind::Template).string() + ": holds no SmallLevelUnit");
        return;
    }
    if (eng::GUITexture* hit = unit->backgroundUi.get()) hit->gameObject().addComponent<SmallLevelCheckAppear>().unit = unit;
}

// Reports the furthest playable level. Both loops run backwards, so the first hit is the furthest
// and ends the search.
void ChooseLevelDisplay::lockMapSend() {
    for (int b = B - 1; b >= 0; --b) {
        if (!FileData::checkBigMapCanPlay(b)) continue;
        for (int s = S - 1; s >= 0; --s)
            if (FileData::checkSmallMapCanPlay(b, s)) {
                // Levels are numbered from 1 across all maps: with 15 per map, b = 1 and s = 3
                // give 19.
                Platform::lockMapFlurrySend(AnalyticsText::lockMap(b * S + s + 1));
                return;
            }
    }
}

void ChooseLevelDisplay::displayLevel() {
    // A close just before must not hide the panel that opens now.
    cancelInvoke("hideRight");
    lockMapSend();
    // The shared bar is made on the first opening and reused; if making it failed, the next
    // opening tries again.
    if (!commonClickUI) {
        if (eng::GameObject* top = up.get()) {
            std::string error;
            const MainUI* menu = mainUI.get();
            CommonClickUI* bar = CommonClickUI::make(top->transform(), UiSign::COMMON_UI_LEVEL, menu ? menu->myAudio.get() : nullptr, &error);
            if (!bar) eng::logProblem(error);
            commonClickUI = bar;
            commonClickObj = bar ? &bar->gameObject() : nullptr;
            if (bar) {
                // Captures the list's Ref rather than `this`. The bar takes no touches while the
                // list shows its tips, or once the list is gone.
                bar->ownerAllowsTouch = [list = chooseLevelList] {
                    return list && list->myState != ChooseLevelList::STATE::tips;
                };
                if (ChooseLevelList* l = chooseLevelList.get()) l->addBarButtons(*bar);
            }
        }
    }
    if (CommonClickUI* bar = commonClickUI.get()) bar->display();
    // In place before it shows: its buttons take their hit areas when they first wake.
    if (eng::GameObject* panel = right.get()) {
        const glm::vec3 p = panel->transform().localPosition();
        panel->transform().setLocalPosition({0.f, p.y, p.z});
    }
    ui::showTree(right);
    for (const auto& panel : {up, down}) ui::setShown(panel, true);
    downListTextDisplay();
    downListIndexDisplay();
    ui::setShown(listBackground, true);
    for (const auto& bar : {up, down}) {
        if (eng::GameObject* go = bar.get()) {
            glm::vec3 p = go->transform().localPosition();
            // The top bar starts half a screen higher and the bottom bar half a screen lower,
            // ready for the clips that barsAppear plays.
            p.y += bar == up ? kListBarSlide : -kListBarSlide;
            go->transform().setLocalPosition(p);
        }
    }
    invoke("barsAppear", kListBarsDelay);
    ui::playClip(right, "RightAppear");
    // Opening runs in stages: bars at 0.1 s, all pages at 0.2 s, input at 0.5 s. Until listInUse
    // runs, only the current page is visible.
    GameData::isListUse = false;
    const ChooseLevelList* list = chooseLevelList.get();
    showPagesOnly(list ? list->bigLevelIndex : index);
    invoke("listInUse", kListPagesDelay);
    invoke("setDisplayTrue", kListInputDelay);
}

void ChooseLevelDisplay::barsAppear() {
    ui::playClip(up, "UpAppear");
    ui::playClip(down, "DownAppear");
}

void ChooseLevelDisplay::showPagesOnly(int page) {
    for (int i = 0; i < B; ++i) ui::setShown(parent[static_cast<size_t>(i)], i == page);
}

void ChooseLevelDisplay::listInUse() {
    GameData::isListUse = true;
    for (const auto& p : parent) ui::setShown(p, true);
}

void ChooseLevelDisplay::setDisplayTrue() {
    isDisplay = true;
    // The tiles' hit rectangles are reset here, at the end of the opening, just as input is
    // allowed.
    if (ChooseLevelList* list = chooseLevelList.get()) list->resetTileRects();
}

void ChooseLevelDisplay::unDisplayLevel() {
    GameData::isListUse = false;
    // Without this, closing within half a second of opening would let setDisplayTrue mark the
    // hidden screen as open. It has to precede the hideRight call queued below, which it would
    // cancel too.
    cancelInvoke();
    if (desert == TASK) {
        ui::setShown(up, false);
        ui::setShown(down, false);
        ui::playClip(right, "RightDisappear");
    } else {
        ChooseLevelList* list = chooseLevelList.get();
        // The player may have paged beyond the furthest open map. With page 4 in view and 2 the
        // furthest, both index and list go back to 2 for the next opening.
        if (index > FileData::getBigMapMax()) {
            index = FileData::getBigMapMax();
            if (list) list->reset(index);
        }
        if (eng::GameObject* panel = right.get()) {
            const glm::vec3 p = panel->transform().localPosition();
            // The panel leaves the screen at once and is switched off a thirtieth of a second
            // later by hideRight.
            panel->transform().setLocalPosition({kListOffScreenX, p.y, p.z});
        }
        invoke("hideRight", 1.f / 30.f);
        ui::setShown(up, false);
        ui::setShown(down, false);
    }
    ui::setShown(listBackground, false);
    isDisplay = false;
}

void ChooseLevelDisplay::hideRight() {
    if (eng::GameObject* panel = right.get()) {
        const glm::vec3 p = panel->transform().localPosition();
        // Moved here as well, because baseLevelDisplay calls this without a close before it.
        panel->transform().setLocalPosition({kListOffScreenX, p.y, p.z});
        panel->setActive(false);
    }
}

void ChooseLevelDisplay::toTask() {
    // Set before closing, since unDisplayLevel chooses its branch by it: here the panel leaves
    // with a clip instead of jumping away.
    desert = TASK;
    unDisplayLevel();
    if (LoadingUI* page = loadingUi.get()) page->displyLoading(LoadingUI::START_PAGE);
}

void ChooseLevelDisplay::downListTextDisplay() {
    eng::GUIText* line = smallMapText.get();
    // bottomLine does not check its index, so an invalid page stops here.
    if (!line || index < 0 || index >= B) return;
    line->setText(bottomLine(index));
    // The open colour needs both enough stars and at least one made level.
    line->setColor(FileData::checkBigMapCanPlay(index) && bigMapMade(index) ? lockMaterial : notLockMaterial);
}

void ChooseLevelDisplay::downListIndexDisplay() {
    for (int i = 0; i < B; ++i)
        if (eng::GUITexture* dot = downListIndex[static_cast<size_t>(i)].get()) dot->setTexture(downListIndexPic[i == index ? 1 : 0]);
    // rightPic leads to the previous page and leftPic to the next, so they vanish on the first and
    // last page respectively.
    ui::setShown(rightPic, index != 0);
    ui::setShown(leftPic, index != B - 1);
}
