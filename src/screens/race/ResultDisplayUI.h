// The results screen's display half. At the goal (CT_Result, in the race's one save commit) it
// turns the race into reward rows and credits their total to the saved coins at once, before
// anything is shown, so that leaving early or a kill mid-count neither loses nor doubles them.
// 2.5 s later it shows the list: the rows revealed one by one as the list scrolls, the earned
// total counting up. Its last page lists the level's missions with the stars just earned, the
// one-time notices (a motorcycle now affordable, new levels) and Next, Retry and Menu, with
// Next locked until enough stars are collected after the fifth and tenth level of a big map,
// and "watch your best run" once the level has one kept, which comes back to this page.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/gui/GUIText.h"
#include "engine/gui/GUITexture.h"
#include "engine/template/Template.h"
#include "screens/race/MissionRows.h"
#include "screens/race/RewardRows.h"
#include "ui/AccountUnit.h"
#include "ui/ActiveSet.h"

class CommonClickUI;
class Controler;
namespace eng {
class Texture;
}

class ResultDisplayUI : public eng::Component {
    RF_COMPONENT(ResultDisplayUI)
    RF_OPERATIONS(ResultDisplayUI, RF_OP(canToLast), RF_OP(canToMain), RF_OP(unDisplayTips), RF_OP(resultJumpToStart))
public:
    static constexpr const char* ACCOUNT_UNIT_PATH = "GUI/Result/accountUnit";
    static constexpr const char* ACCOUNT_DISPLAY_APPEAR = "accountDisplayAppear";
    static constexpr const char* ACCOUNT_DISPLAY_SHOWING = "accountDisplayAnimation";
    static constexpr const char* ACCOUNT_DISPLAY_OVER = "accountDisplayOver";
    static constexpr const char* ACCOUNT_DISPLAY_SKIP = "accountDisplaySkip";
    static constexpr float accountAppearTime = 1.f;
    static constexpr float accountOverTime = 0.4f;
    static constexpr float accountUnitStayTime = 0.25f;
    static constexpr float accountUnitMoveTime = 0.15f;
    static constexpr float addCoinAllTime = 0.75f * 0.25f;
    static constexpr float delta = 0.085f;                       ///< row spacing, viewport heights
    static constexpr float accountAppearOverPosition = 0.58f;    ///< list rise that brings the first row up
    static constexpr float LIST_TOP = 0.72f, LIST_BOTTOM = 0.26f; ///< the list's window
    static constexpr float NOTICE_TIME = 1.6f;
    static constexpr int FEATURE_VIEW = 2;
    static constexpr std::array<int, 5> BIKE_PRICE{0, 18000, 60000, 120000, 250000};

    eng::Ref<Controler> controler;
    eng::Ref<eng::GameObject> resultAllGui, backGround, right, commonParent, accountParent, listPage, lastPage;
    eng::Ref<CommonClickUI> commonClickUI;
    eng::Ref<eng::GUIText> timeSpend, retryCount, crashEarned;
    eng::Ref<eng::GUITexture> timeSpendRecordGui, retryCountRecordGui;
    eng::Ref<eng::GUITexture> accountNextButtonGui;
    std::array<std::shared_ptr<eng::Texture>, 9> accountSign;
    std::shared_ptr<eng::Template> baseAccountUnit;
    std::vector<eng::Ref<AccountUnit>> accountRows;   ///< the pre-made rows
    std::vector<eng::Ref<AccountUnit>> accountList;   ///< the rows in use
    std::vector<int> accountCoinCount;
    int earnAllCoinCount = 0;   ///< what this race credited
    int extraCount = 0;
    int timeSpendIndex = -1, retryCountIndex = -1;
    bool isAccountList = false, isSkip = false;
    float startDisplayAccountListTime = 0.f, accountAnimationTime = 0.f, accountSkipTime = 0.f, skipTime = 0.f;
    float minAccountPosition = 0.f, maxAccountPosition = 0.f;
    int earnCount = 0;
    bool isAddCoin = false;
    float addCoinStartTime = 0.f;
    int startCoinCount = 0, endCoinCount = 0, nowCoinCount = 0;

    // Last page.
    MissionRows missions;
    std::array<eng::Ref<eng::GUITexture>, 3> stars;
    std::array<std::shared_ptr<eng::Texture>, 2> starPic;   ///< [0] not earned, [1] earned
    eng::Ref<eng::GUIText> levelDisplayText, nextButtonText, tipsSign;
    eng::Ref<eng::GUITexture> nextButtonPic, retryButtonPic, menuButtonPic, bestRunPic;
    eng::Ref<eng::GUIText> retryButtonTex, menuButtonText;
    std::array<std::shared_ptr<eng::Texture>, 2> picBackground;   ///< [0] Next open, [1] locked
    bool isNext = true;
    int mustStarCount = 0;
    int getStarCount = 0, starCount = 0, haveCount = 0;
    eng::Ref<eng::GameObject> tipsBackground;
    eng::Ref<eng::GUIText> tipsContentText;

    void createReulstAccoutList();
    void displayUI();
    void reset();
    void displayAccount();
    void skipAccountListDisplay();
    void accountListDisplayOver();
    void canToLast();
    void jumpToLast();
    void canToMain();
    void displayTips(const std::string& text);
    void unDisplayTips();
    void checkIsCanBuyNewBike();
    void checkIsLockNewLevel();
    void missionDisplay();
    void resultJumpToStart();
    // Watches the level's best run here; false when there is none to watch.
    bool watchBestRun();
    // The last page again, as the viewer left it.
    void backFromBestRun();
    // The earned total shown now.
    int shownEarned() const { return nowCoinCount; }

    void start() override;
    void update() override;

private:
    void makeRows();
    void createAccountAnimation();
    void addCoin(int entry);
    void reveal(int entry);
    void placeRows();
    void showRecordBadge(int entry);
    void notifyResultClickUI(int state);
    ActiveSet authored_;
};
