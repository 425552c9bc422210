/*
 * Pays out a finished race and shows it in two pages: a rising list of rewards, then the missions,
 * stars and buttons. createReulstAccoutList has to run before displayUI, because it fixes the
 * amounts and credits the coins that the display then seems to add one by one. update drives the
 * list by the time since it began, and skipAccountListDisplay swaps that timeline for a short
 * slide to the end; both finish in accountListDisplayOver. jumpToLast then opens the second page,
 * while delayed calls and notices move ResultClickUI's state along with it.
 */
#include "screens/race/ResultDisplayUI.h"

#include <algorithm>
#include <cmath>

#include "audio/Audio.h"
#include "core/AdjustData.h"
#include "core/ApplicationLevel.h"
#include "core/CT_Mission.h"
#include "core/CT_Result.h"
#include "core/Controler.h"
#include "core/Func.h"
#include "core/GameData.h"
#include "core/GamingStorageData.h"
#include "core/UiSign.h"
#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "host/Platform.h"
#include "progress/FileData.h"
#include "replay/ReplayViewer.h"
#include "replay/RunRecord.h"
#include "replay/RunRecorder.h"
#include "screens/menu/CommonClickUI.h"
#include "screens/menu/LoadingUI.h"
#include "screens/race/GamingDisplayUI.h"
#include "screens/race/ResultClickUI.h"
#include "ui/Shown.h"
#include "vehicle/CT_Motor.h"
#include "vehicle/Motor.h"

using ResultState = ResultClickUI::STATE;

// The order matters: the authored layout is remembered before reset() restores it, and the row
// template is loaded before reset() builds rows from it. A failed load is logged and the page goes
// on without rows or without the bar.
void ResultDisplayUI::start() {
    if (eng::GameObject* all = resultAllGui.get()) authored_.remember(*all);
    std::string error;
    baseAccountUnit = eng::TemplateLoader::load(ACCOUNT_UNIT_PATH, &error);
    if (!baseAccountUnit) eng::logProblem(error);
    if (eng::GameObject* top = commonParent.get()) {
        const Controler* hub = controler.get();
        if (CommonClickUI* bar = CommonClickUI::make(top->transform(), UiSign::COMMON_UI_RESULT, hub ? hub->myAudio.get() : nullptr, &error))
            commonClickUI = bar;
        else
            eng::logProblem(error);
    }
    reset();
}

// Builds the whole pool of rows up front, inactive. createReulstAccoutList later fills as many as
// the race earned, and placeRows decides which of them are drawn.
void ResultDisplayUI::makeRows() {
    eng::GameObject* parent = accountParent.get();
    if (!baseAccountUnit || !parent) return;
    for (int i = 0; i < RewardRows::MAX_ROWS; ++i) {
        eng::GameObject& go = parent->scene().instantiate(baseAccountUnit->root(), &parent->transform());
        go.setActive(false);
        if (AccountUnit* unit = go.getComponent<AccountUnit>()) accountRows.emplace_back(unit);
    }
}

void ResultDisplayUI::reset() {
    // Delayed calls such as canToLast or unDisplayTips would otherwise fire into the fresh page
    // and change its state.
    cancelInvoke();
    for (const auto& row : accountRows)
        if (AccountUnit* unit = row.get()) unit->gameObject().scene().destroyImmediate(unit->gameObject());
    accountRows.clear();
    accountList.clear();
    accountCoinCount.clear();
    earnAllCoinCount = earnCount = extraCount = 0;
    // -1 stands for no record. Entries count from 0, so showRecordBadge can never match it.
    timeSpendIndex = retryCountIndex = -1;
    isAccountList = isSkip = isAddCoin = false;
    startCoinCount = endCoinCount = nowCoinCount = 0;
    if (eng::GameObject* list = accountParent.get()) list->transform().setLocalPosition({0.f, 0.f, list->transform().localPosition().z});
    authored_.restore();
    ui::setShown(resultAllGui, false);
    makeRows();
    notifyResultClickUI(static_cast<int>(ResultState::wait));
}

void ResultDisplayUI::notifyResultClickUI(int state) {
    Controler* hub = controler.get();
    if (ResultClickUI* click = hub ? hub->resultClickUI.get() : nullptr) click->resultState = static_cast<ResultState>(state);
}

// Fills the rows and the parallel list of amounts, then credits the sum. Every call adds to
// FileData::coinCount again, so it must run once per race.
void ResultDisplayUI::createReulstAccoutList() {
    Controler* hub = controler.get();
    const CT_Motor* controls = hub ? hub->ct_motor.get() : nullptr;
    const Motor* motor = controls ? controls->myMotor.get() : nullptr;
    const CT_Result* result = hub ? hub->ct_result.get() : nullptr;
    int newStars = 0;
    // The value 2 marks a mission first completed in this race, and 1 one that was already held;
    // only the 2s earn a star reward. A teaching race earns none.
    if (result && !GameData::isTeach)
        newStars = static_cast<int>(std::count(result->completeSituation.begin(), result->completeSituation.end(), 2));
    const std::vector<RewardRow> rows = RewardRows::make(motor ? motor->retryCount : 0, newStars);
    accountList.clear();
    accountCoinCount.clear();
    for (const RewardRow& r : rows) {
        if (accountList.size() < accountRows.size())
            if (AccountUnit* unit = accountRows[accountList.size()].get()) {
                unit->gameObject().setName(r.reason);
                if (eng::GUIText* t = unit->text.get()) t->setText(std::to_string(r.amount));
                if (eng::GUIText* t = unit->destribe.get()) t->setText(r.reason);
                if (eng::GUITexture* s = unit->sign.get()) s->setTexture(accountSign[static_cast<size_t>(r.icon)]);
                accountList.emplace_back(unit);
            }
        accountCoinCount.push_back(r.amount);
    }
    extraCount = 0;
    // Record bonuses go into the amounts but get no row, so their indexes lie past the rows. With
    // three rows and both records, retryCountIndex is 3, timeSpendIndex is 4 and extraCount is 2.
    if (result && result->isFlushRetryCount) {
        retryCountIndex = static_cast<int>(accountCoinCount.size());
        accountCoinCount.push_back(RewardRows::RECORD_BONUS);
        ++extraCount;
    }
    if (result && result->isFlushCompleteTime) {
        timeSpendIndex = static_cast<int>(accountCoinCount.size());
        accountCoinCount.push_back(RewardRows::RECORD_BONUS);
        ++extraCount;
    }
    earnAllCoinCount = 0;
    for (int a : accountCoinCount) earnAllCoinCount += a;
    // The credit: written now, with the race's other results (the caller holds one commit).
    FileData::coinCount += earnAllCoinCount;
    FileData::saveCoin();
    ui::setShown(resultAllGui, false);
}

void ResultDisplayUI::displayUI() {
    ui::setShown(resultAllGui, true);
    ui::setShown(lastPage, false);
    ui::playClip(backGround, "backGroundResult");
    displayAccount();
    // The state is set last, once isAccountList is true; skipAccountListDisplay ignores a tap
    // until then.
    notifyResultClickUI(static_cast<int>(ResultState::accountListDisplaying));
}

void ResultDisplayUI::displayAccount() {
    const Controler* hub = controler.get();
    const CT_Result* result = hub ? hub->ct_result.get() : nullptr;
    if (CommonClickUI* bar = commonClickUI.get()) {
        bar->gameObject().setActive(true);
        // The stars of this race are added on the last page.
        bar->display(FileData::coinCount - earnAllCoinCount, FileData::starCount - (result ? result->getStarCount : 0));
        bar->setSign(UiSign::COMMON_UI_RESULT);
    }
    ui::setShown(listPage, true);
    ui::setShown(right, true);
    ui::playClip(right, "ResultRightAppear");
    ui::setShown(timeSpendRecordGui, false);
    ui::setShown(retryCountRecordGui, false);
    if (eng::GUIText* t = timeSpend.get())
        t->setText(GamingDisplayUI::clockText(static_cast<int>(GamingStorageData::checkPointReachTime)));
    if (eng::GUIText* t = retryCount.get()) t->setText(std::to_string(GamingStorageData::retryCount));
    if (eng::GUIText* t = crashEarned.get()) t->setText("0");
    isAccountList = true;
    startDisplayAccountListTime = eng::Time::time;
    ui::setShown(accountParent, true);
    createAccountAnimation();
    placeRows();
}

// Builds the list's movement anew for each race, because its length depends on the number of rows.
// Three clips move the parent's local y: the rise to A, a stepped climb of one row height per row,
// and a final settling.
void ResultDisplayUI::createAccountAnimation() {
    eng::GameObject* list = accountParent.get();
    if (!list) return;
    // The old player goes at once, so that update and the skip, which look the component up again,
    // find the new one.
    if (auto* old = list->getComponent<eng::Animation>()) list->scene().destroyImmediate(*old);
    auto& player = list->addComponent<eng::Animation>();
    player.playAutomatically = false;
    const float A = accountAppearOverPosition, h = delta;
    const int N = static_cast<int>(accountList.size());
    auto make = [&](const char* name, std::vector<std::pair<float, float>> keys) {
        auto c = std::make_shared<eng::AnimationClip>();
        c->setName(name);
        std::vector<eng::Keyframe> k;
        for (auto [t, v] : keys) k.push_back(eng::Keyframe{t, v, 0.f, 0.f});
        c->setCurve("", "Transform", "localPosition.y", eng::AnimationCurve(std::move(k)));
        player.addClip(c, name);
    };
    make(ACCOUNT_DISPLAY_APPEAR, {{0.f, 0.f}, {accountAppearTime, A}});
    std::vector<std::pair<float, float>> showing;
    // Each row gets two keys at the same height, which hold the list still, and the gap to the
    // next pair is the move. With stay 1, move 0.5 and three rows, the keys fall at 0, 1, 1.5,
    // 2.5, 3 and 4 seconds.
    for (int k = 0; k < N; ++k) {
        showing.emplace_back(static_cast<float>(k) * (accountUnitStayTime + accountUnitMoveTime), A + static_cast<float>(k) * h);
        showing.emplace_back(static_cast<float>(k + 1) * accountUnitStayTime + static_cast<float>(k) * accountUnitMoveTime,
                             A + static_cast<float>(k) * h);
    }
    // With no rows a single key keeps the list at A, so the clip still has a curve.
    if (showing.empty()) showing.emplace_back(0.f, A);
    make(ACCOUNT_DISPLAY_SHOWING, showing);
    // There is one move fewer than there are stays: three rows with stay 1 and move 0.5 give 3 + 1
    // = 4 seconds, the time of the last key above. No rows give 0, and the showing phase is passed
    // over.
    accountAnimationTime = static_cast<float>(N) * accountUnitStayTime + static_cast<float>(std::max(N - 1, 0)) * accountUnitMoveTime;
    const float last = static_cast<float>(std::max(N - 1, 0)) * h;
    make(ACCOUNT_DISPLAY_OVER, {{0.f, A + last}, {accountOverTime, 0.36f * A + last}});
    // This is the height at which the closing clip ends, and the skip slides to the same place, so
    // both routes leave the list at rest in one position. For six rows it is 0.36 * A + 5 * h.
    maxAccountPosition = 0.36f * A + last;
    minAccountPosition = N < 5 ? maxAccountPosition : 0.36f * A + 3.f * h;
    player.play(ACCOUNT_DISPLAY_APPEAR);
}

void ResultDisplayUI::placeRows() {
    // Rows sit one under another below the window; the list's rise brings them into it, and a
    // row is drawn only while it is inside.
    const eng::GameObject* list = accountParent.get();
    const float y0 = list ? list->transform().localPosition().y : 0.f;
    for (size_t r = 0; r < accountList.size(); ++r) {
        AccountUnit* unit = accountList[r].get();
        if (!unit) continue;
        // Row 0 starts 0.16 under the window's lower edge and each further row one delta lower. At
        // list height 0 all rows are therefore outside, and row r enters once the list has risen
        // by 0.16 + r * delta.
        const float y = LIST_BOTTOM - 0.16f - static_cast<float>(r) * delta;
        unit->transform().setLocalPosition({0.f, y, 1.f});
        const float at = y + y0;
        // earnCount holds a row back until its coins are counted, even when its place is already
        // inside the window.
        const bool revealed = static_cast<int>(r) < earnCount;
        unit->gameObject().setActive(revealed && at <= LIST_TOP && at >= LIST_BOTTOM);
    }
}

void ResultDisplayUI::reveal(int entry) {
    // Entries past the rows are record bonuses; they have no row to animate and only add coins and
    // show their badge.
    if (entry < static_cast<int>(accountList.size()))
        if (AccountUnit* unit = accountList[static_cast<size_t>(entry)].get()) ui::playClip(eng::Ref<AccountUnit>(unit), "accountUnitAppear");
    addCoin(entry);
    showRecordBadge(entry);
}

void ResultDisplayUI::showRecordBadge(int entry) {
    // The shown test lets the skip call this for all entries without restarting the clip of a
    // badge that is already up.
    if (entry == timeSpendIndex && !ui::isShown(timeSpendRecordGui)) {
        ui::setShown(timeSpendRecordGui, true);
        ui::playClip(timeSpendRecordGui, "smallRecord");
    } else if (entry == retryCountIndex && !ui::isShown(retryCountRecordGui)) {
        ui::setShown(retryCountRecordGui, true);
        ui::playClip(retryCountRecordGui, "smallRecord");
    }
}

// Starts the count for one entry from the sum of those before it. With amounts 100, 50 and 30,
// entry 1 runs from 100 to 150.
void ResultDisplayUI::addCoin(int entry) {
    int before = 0;
    for (int i = 0; i < entry; ++i) before += accountCoinCount[static_cast<size_t>(i)];
    startCoinCount = before;
    endCoinCount = before + accountCoinCount[static_cast<size_t>(entry)];
    nowCoinCount = endCoinCount;
    if (eng::GUIText* t = crashEarned.get()) t->setText(std::to_string(endCoinCount));
    isAddCoin = true;
    // The start lies one frame ahead. While the elapsed time is negative, update leaves
    // nowCoinCount as it is and plays no sound.
    addCoinStartTime = eng::Time::time + eng::Time::deltaTime;
    // The bar gets the full coin total only with the last entry. This race's stars stay subtracted
    // until the last page.
    if (entry + 1 == static_cast<int>(accountCoinCount.size()))
        if (CommonClickUI* bar = commonClickUI.get()) {
            const Controler* hub = controler.get();
            const CT_Result* result = hub ? hub->ct_result.get() : nullptr;
            bar->display(FileData::coinCount, FileData::starCount - (result ? result->getStarCount : 0));
        }
}

// Works once, and only while the list is running. It does not end the list itself: update waits
// out accountSkipTime and then calls accountListDisplayOver.
void ResultDisplayUI::skipAccountListDisplay() {
    if (isSkip || !isAccountList) return;
    isSkip = true;
    skipTime = eng::Time::time;
    eng::GameObject* list = accountParent.get();
    const float y = list ? list->transform().localPosition().y : 0.f;
    const float F = maxAccountPosition;
    // The slide takes half a second per unit of distance, so 0.4 units take 0.2 seconds. The floor
    // of 1e-3 in the key below keeps the two keys apart when the list is already in place.
    accountSkipTime = std::abs(y - F) * 0.5f;
    if (auto* player = list ? list->getComponent<eng::Animation>() : nullptr) {
        player->stop();
        auto c = std::make_shared<eng::AnimationClip>();
        c->setName(ACCOUNT_DISPLAY_SKIP);
        c->setCurve("", "Transform", "localPosition.y",
                    eng::AnimationCurve({eng::Keyframe{0.f, y, 0.f, 0.f}, eng::Keyframe{std::max(accountSkipTime, 1e-3f), F, 0.f, 0.f}}));
        player->addClip(c, ACCOUNT_DISPLAY_SKIP);
        player->play(ACCOUNT_DISPLAY_SKIP);
    }
    // The counter continues from the number now on screen to the full sum, instead of jumping back
    // to the start of an entry.
    startCoinCount = nowCoinCount;
    endCoinCount = earnAllCoinCount;
    isAddCoin = true;
    addCoinStartTime = eng::Time::time;
    // Marking all entries as counted lets placeRows draw every row that falls inside the window.
    earnCount = static_cast<int>(accountCoinCount.size());
    if (CommonClickUI* bar = commonClickUI.get()) {
        const Controler* hub = controler.get();
        const CT_Result* result = hub ? hub->ct_result.get() : nullptr;
        bar->display(FileData::coinCount, FileData::starCount - (result ? result->getStarCount : 0));
    }
    placeRows();
}

void ResultDisplayUI::accountListDisplayOver() {
    isAccountList = false;
    // For a tenth of a second the continue button does nothing, so a tap meant to skip the list
    // does not also leave the page.
    notifyResultClickUI(static_cast<int>(ResultState::wait));
    invoke("canToLast", 0.1f);
}

void ResultDisplayUI::canToLast() { notifyResultClickUI(static_cast<int>(ResultState::accountListShow)); }

void ResultDisplayUI::update() {
    Controler* hub = controler.get();
    Audio* audio = hub ? hub->myAudio.get() : nullptr;
    // This stands ahead of the isAccountList check so that a running count can still reach its end
    // after the list is over.
    if (isAddCoin) {
        const float e = eng::Time::time - addCoinStartTime;
        if (e >= addCoinAllTime) {
            nowCoinCount = endCoinCount;
            isAddCoin = false;
            if (audio) audio->stopSound(Audio::STATE_AUDIO_NAME::UI_NUMBERADD);
        } else if (e >= 0.f) {
            // A straight-line count, cut to whole coins: halfway from 100 to 150 it shows 125. The
            // branch above sets the exact end value, so rounding leaves nothing missing.
            nowCoinCount = startCoinCount + static_cast<int>(static_cast<float>(endCoinCount - startCoinCount) * e / addCoinAllTime);
            if (audio) audio->playSound(Audio::STATE_AUDIO_NAME::UI_NUMBERADD);
        }
        if (eng::GUIText* t = crashEarned.get()) t->setText(std::to_string(nowCoinCount));
    }
    if (!isAccountList) return;
    const float e = eng::Time::time - startDisplayAccountListTime;
    eng::GameObject* list = accountParent.get();
    eng::Animation* player = list ? list->getComponent<eng::Animation>() : nullptr;
    // After a skip the normal timeline is left alone; otherwise it would start its own clips over
    // the slide. Badges that were not reached yet appear together at the end.
    if (isSkip) {
        if (eng::Time::time - skipTime >= accountSkipTime) {
            for (int i = 0; i < static_cast<int>(accountCoinCount.size()); ++i) showRecordBadge(i);
            accountListDisplayOver();
        }
        placeRows();
        return;
    }
    if (player) {
        // The clips are chosen by elapsed time, and the isPlaying test keeps a clip from being
        // restarted on each frame of its phase.
        if (e >= accountAppearTime && e < accountAppearTime + accountAnimationTime && !player->isPlaying(ACCOUNT_DISPLAY_SHOWING))
            player->play(ACCOUNT_DISPLAY_SHOWING);
        const float over = accountAppearTime + accountAnimationTime;
        if (e >= over && e < over + accountOverTime && !player->isPlaying(ACCOUNT_DISPLAY_OVER)) player->play(ACCOUNT_DISPLAY_OVER);
    }
    const int entries = static_cast<int>(accountCoinCount.size());
    // Entry k is due at the moment the showing clip begins to hold row k. With appear 0.5, stay 1
    // and move 0.5, entries come at 0.5, 2 and 3.5 seconds, at most one per frame.
    if (earnCount < entries && e >= accountAppearTime + static_cast<float>(earnCount) * (accountUnitStayTime + accountUnitMoveTime)) {
        reveal(earnCount);
        // Raised after reveal, which needs the old value as its index, and before placeRows, which
        // then draws the new row in this same frame.
        ++earnCount;
    }
    placeRows();
    // Each record bonus lengthens the wait by 0.2 seconds, so two records add 0.4.
    if (e > accountAppearTime + accountAnimationTime + accountOverTime + 0.2f * static_cast<float>(extraCount)) accountListDisplayOver();
}

// ---------------------------------------------------------------- last page

void ResultDisplayUI::jumpToLast() {
    Controler* hub = controler.get();
    const CT_Result* result = hub ? hub->ct_result.get() : nullptr;
    if (CommonClickUI* bar = commonClickUI.get()) bar->display();
    ui::setShown(listPage, false);
    ui::setShown(right, false);
    ui::setShown(timeSpendRecordGui, false);
    ui::setShown(retryCountRecordGui, false);
    ui::setShown(lastPage, true);
    Platform::showFreatureView(FEATURE_VIEW);
    for (const auto& part : {nextButtonPic, retryButtonPic, menuButtonPic}) ui::setShown(part, true);
    for (const auto& part : {nextButtonText, retryButtonTex, menuButtonText}) ui::setShown(part, true);
    const std::filesystem::path& saves = RunRecorder::saveDir();
    std::error_code ec;
    // The replay button appears only when this level has a saved run. The error_code form of the
    // file test reports trouble as false instead of throwing.
    ui::setShown(bestRunPic, !saves.empty() && std::filesystem::is_regular_file(
                                                   RunRecord::bestFile(saves, GameData::bigMapIndex, GameData::smallMapIndex), ec));
    if (GameData::isTeach) {
        ui::setShown(levelDisplayText, false);
        missions.hide();
        missions.showTips();
        for (const auto& s : stars) ui::setShown(s, false);
        if (eng::GUIText* t = nextButtonText.get()) t->setText("CONTINUE");
        ui::setShown(menuButtonPic, false);
        ui::setShown(menuButtonText, false);
        isNext = true;
        // A teaching race has no stars to wait for, so the buttons are opened directly and the
        // star locks and notices below are passed over.
        canToMain();
        return;
    }
    if (eng::GUIText* t = levelDisplayText.get()) t->setText("Level " + std::to_string(GameData::levelNumber()) + " :");
    std::array<int, 3> done{};
    starCount = haveCount = 0;
    // With results 1, 2 and 0, starCount becomes 2, haveCount 1 and getStarCount 1. The stars are
    // then lit from the left by count, so star i does not stand for mission i.
    for (size_t i = 0; i < 3; ++i) {
        const int s = result ? result->completeSituation[i] : 0;
        done[i] = s != 0;
        if (s != 0) ++starCount;
        if (s == 1) ++haveCount;
    }
    missions.show(done, hub ? hub->ct_mission.get() : nullptr);
    for (size_t i = 0; i < 3; ++i) {
        const int s = result ? result->completeSituation[i] : 0;
        if (eng::GUIText* t = missions.missionText[i].get())
            t->setColor(s == 2 ? glm::vec4(1.f, 0.86f, 0.42f, 1.f) : glm::vec4(1.f));
    }
    getStarCount = starCount - haveCount;
    // Stars earned before show at once; the new ones follow half a second apart.
    for (size_t i = 0; i < 3; ++i)
        if (eng::GUITexture* s = stars[i].get()) {
            s->setTexture(starPic[static_cast<int>(i) < haveCount ? 1 : 0]);
            s->gameObject().setActive(true);
        }
    // One new star gives 0.6 seconds and three give 1.6. Until canToMain runs, Retry, Menu and the
    // best run do not act unless a notice has closed first.
    invoke("canToMain", static_cast<float>(getStarCount) * 0.5f + 0.1f);

    isNext = true;
    // The way on is barred at two places: after level index 4, except in the first big map, and
    // after index 9 in any. With S at 30 these need 40 and 50 stars; mustStarCount keeps the
    // figure for the message on a locked Next.
    const int S = AdjustData::mapLockStar[static_cast<size_t>(GameData::bigMapIndex)];
    if (GameData::bigMapIndex != 0 && GameData::smallMapIndex == 4 && FileData::starCount < S + 10) {
        isNext = false;
        mustStarCount = S + 10;
    }
    if (GameData::smallMapIndex == 9 && FileData::starCount < S + 20) {
        isNext = false;
        mustStarCount = S + 20;
    }
    if (eng::GUITexture* pic = nextButtonPic.get()) pic->setTexture(picBackground[isNext ? 0 : 1]);

    // The screen view is asked for only if no notice was up before and neither check raised one.
    // When both checks raise one, the second replaces the first, so the message about new levels
    // is the one that stays.
    const bool before = ui::isShown(tipsBackground);
    checkIsCanBuyNewBike();
    checkIsLockNewLevel();
    if (!before && !ui::isShown(tipsBackground)) Platform::overScreenShowView();
    Platform::endLevelFlurrySend("end level : " + std::to_string(GameData::levelNumber()) + "  star count : " +
                                 std::to_string(starCount));
}

void ResultDisplayUI::canToMain() {
    // Each new star lights in turn.
    for (size_t i = 0; i < 3; ++i)
        if (eng::GUITexture* s = stars[i].get()) s->setTexture(starPic[static_cast<int>(i) < starCount ? 1 : 0]);
    if (getStarCount > 0)
        if (Controler* hub = controler.get())
            if (Audio* a = hub->myAudio.get()) a->playSound(Audio::STATE_AUDIO_NAME::UI_STAR);
    Controler* hub = controler.get();
    const ResultClickUI* click = hub ? hub->resultClickUI.get() : nullptr;
    // An open notice keeps its state here; unDisplayTips moves on to lastUIShow when it closes.
    if (click && (click->resultState == ResultState::tips || click->resultState == ResultState::rate)) return;
    notifyResultClickUI(static_cast<int>(ResultState::lastUIShow));
}

void ResultDisplayUI::checkIsCanBuyNewBike() {
    // Looks from the highest bike down and announces at most one per visit. Bit m of
    // remindBuyNewBike records that bike m was announced, so bike 3 sets the value 8 and is passed
    // over from then on.
    for (int m = 4; m >= 1; --m) {
        if (FileData::isMotorBuy(m) || FileData::coinCount < BIKE_PRICE[static_cast<size_t>(m)] ||
            (FileData::remindBuyNewBike >> m & 1))
            continue;
        FileData::Transaction one;
        FileData::setGarageIsNew(m);
        FileData::remindBuyNewBike |= 1 << m;
        FileData::saveRemindBuyNewBike();
        displayTips("New bike available!");
        return;
    }
}

void ResultDisplayUI::checkIsLockNewLevel() {
    const Controler* hub = controler.get();
    const CT_Result* result = hub ? hub->ct_result.get() : nullptr;
    // A true isLockNewLevel means here that levels have opened, whatever the name suggests.
    if (result && result->isLockNewLevel) displayTips("New levels unlocked!");
}

void ResultDisplayUI::displayTips(const std::string& text) {
    if (eng::GUIText* t = tipsContentText.get()) t->setText(text);
    ui::setShown(tipsBackground, true);
    notifyResultClickUI(static_cast<int>(ResultState::tips));
    ui::playClip(tipsBackground, "TipsDisappear");
    // The timer of an earlier notice is dropped first, or it would close the new one before its
    // full NOTICE_TIME.
    cancelInvoke("unDisplayTips");
    invoke("unDisplayTips", NOTICE_TIME);
}

void ResultDisplayUI::unDisplayTips() {
    ui::setShown(tipsBackground, false);
    // The state before the notice is not kept; closing one always opens the last page's buttons.
    notifyResultClickUI(static_cast<int>(ResultState::lastUIShow));
}

// Leaves the page for the next race: the layout goes back to its authored form, the loading screen
// shows the missions, and resultJumpToStart begins the restart after the delay.
void ResultDisplayUI::missionDisplay() {
    ui::setShown(resultAllGui, false);
    authored_.restore();
    Controler* hub = controler.get();
    if (LoadingUI* loading = hub ? hub->loadingUI.get() : nullptr) loading->resultMissionDisplay();
    invoke("resultJumpToStart", GameData::isSmallScreen ? 0.4f : 2.f);
}

bool ResultDisplayUI::watchBestRun() {
    RunRecord run;
    std::string error;
    const std::filesystem::path file = RunRecord::bestFile(RunRecorder::saveDir(), GameData::bigMapIndex, GameData::smallMapIndex);
    // With no save folder the load is never tried and error stays empty, so nothing is logged. In
    // either case the button is hidden, as there is nothing to show.
    if (RunRecorder::saveDir().empty() || !RunRecord::load(file, run, error)) {
        if (!error.empty()) eng::logProblem(error);
        ui::setShown(bestRunPic, false);
        return false;
    }
    auto poses = std::make_shared<PoseTrack>(std::move(run.poses));
    const eng::Ref<ResultDisplayUI> self(this);
    // The callback holds a Ref, so the end of the replay does nothing if this page is gone by
    // then.
    if (!ReplayViewer::watchHere(gameObject().scene(), std::move(poses), [self] {
            if (ResultDisplayUI* page = self.get()) page->backFromBestRun();
        })) {
        eng::logProblem(file.string() + ": the run holds no poses to show");
        ui::setShown(bestRunPic, false);
        return false;
    }
    // The page is hidden only after the replay has started; a failure above leaves it open and
    // usable. backFromBestRun undoes these three steps.
    Platform::hideFreatureView();
    ui::setShown(resultAllGui, false);
    notifyResultClickUI(static_cast<int>(ResultState::wait));
    return true;
}

void ResultDisplayUI::backFromBestRun() {
    ui::setShown(resultAllGui, true);
    Platform::showFreatureView(FEATURE_VIEW);
    notifyResultClickUI(static_cast<int>(ResultState::lastUIShow));
}

void ResultDisplayUI::resultJumpToStart() {
    Controler* hub = controler.get();
    if (LoadingUI* loading = hub ? hub->loadingUI.get() : nullptr) loading->displyLoading(LoadingUI::RESTART);
}
