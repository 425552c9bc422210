/*
 * Game requests reach the host activity through the host bridge, using a reference that
 * platFormInit obtains once and onAndroidCreate renews. Commands go through invoke, which drops
 * them while no activity is known; queries test hasHost or showsAds first and fall back to a fixed
 * answer. The state is static, so the once-only flags last across scenes until resetForTests
 * clears them.
 */
#include "host/Platform.h"

#include "progress/FileData.h"

namespace {
eng::HostBridge& host() { return eng::HostBridge::current(); }
}  // namespace

// Only the value 1 in adFree switches adverts off. A true result also proves that an activity
// exists, so callers may query the host straight after it.
bool Platform::showsAds() { return hasHost() && FileData::adFree != 1; }

void Platform::invoke(const char* method, const eng::HostArg& arg) {
    if (hasHost()) host().call(currentActivity, method, arg);
}

void Platform::platFormInit() {
    lanuchWaitTime = 0.f;
    // Clearing the activity makes hasHost false, so a development run stays detached even if an
    // activity was set before.
    if (isDevelopmentBuild) {
        currentActivity = {};
        return;
    }
    // A repeat call keeps the activity and does not start billing again, but the wait time has
    // already gone back to 0.
    if (hasHost()) return;
    jc = host().findClass(HOST_PLAYER_CLASS);
    if (jc) {
        // The activity must be stored before startBilling, which goes through invoke and would
        // otherwise be dropped.
        currentActivity = host().getStaticField(jc, CURRENT_ACTIVITY_FIELD);
        startBilling();
    }
    // The host reports the milliseconds its launch screen has left to run.
    lanuchWaitTime = hasHost() ? FAKE_LOADING_TIME - host().callFloat(currentActivity, "internalGetLeftTime") / 1000.f : 0.f;
    // With 2000 ms left the wait is 5 - 2 = 3 seconds; with 7000 ms it would be -2 and becomes 0.
    if (lanuchWaitTime < 0.f) lanuchWaitTime = 0.f;
}

void Platform::startBilling() { invoke("startBilling"); }
void Platform::endBilling() { invoke("disposeIAP"); }
void Platform::callBilling(int index) { invoke("purchase", std::int32_t{index}); }

void Platform::hideFakeLoading() {
    invoke("internalHideFakeLoading");
    // Set even without a host; onAndroidCreate does nothing until this flag is up.
    hasWaitFakeLoadingOver = true;
}

void Platform::joySend() { invoke("internalJoy"); }

void Platform::firstScreenShowView() {
    // The flag is raised only when a view is really requested, so a call made while adverts are
    // off does not use up the one showing.
    if (!showsAds() || isFirstScreenShow) return;
    isFirstScreenShow = true;
    invoke("internalShowFullScreenSmall");
}

void Platform::overScreenShowView() {
    if (showsAds()) invoke("internalShowFullScreenSmall");
}

bool Platform::gameOverScreenShowSmallView() {
    // False tells the caller that no view was requested, either because adverts are off or because
    // none is ready.
    if (!showsAds() || !host().callBool(currentActivity, "internalIsFulScreenSmallReady")) return false;
    invoke("internalShowFullScreenSmallExit");
    return true;
}

bool Platform::checkScreenViewIsShowing() {
    return showsAds() && host().callBool(currentActivity, "internalIsFulScreenShwoing");
}

void Platform::closeScreenView() {
    if (showsAds()) invoke("internalHideFullScreenSmall");
}

void Platform::showFreatureView(int index) {
    if (showsAds()) invoke("internalShowFeatureView", std::int32_t{index});
}

void Platform::hideFreatureView() {
    if (showsAds()) invoke("internalHideFeatureView");
}

void Platform::showMoreGame() { invoke("internalMoreGames"); }
void Platform::rate() { invoke("internalDirectToMarket"); }

bool Platform::isCanShowBonus() { return hasHost() && host().callBool(currentActivity, "internalCanShowBonus"); }

int Platform::getDailyBounsDay() {
    // The host counts consecutive login days from 1.
    return hasHost() ? host().callInt(currentActivity, "internalGetDailyBonusDay") - 1 : 0;
}

// Unlike the other yes/no queries, this one answers true without a host.
bool Platform::IsLowSDK() { return !hasHost() || host().callBool(currentActivity, "IsLowSDK"); }
bool Platform::IsZandelAdsReady() { return hasHost() && host().callBool(currentActivity, "IsZandelAdsReady"); }
void Platform::ShowRewardVideoZandelAds() { invoke("ShowRewardVideoZandelAds"); }
void Platform::quitGame() { invoke("internalQuitGame"); }

void Platform::useGravityFlurrySend(const std::string& text) { invoke("useGravityFlurrySend", text); }
void Platform::purchaseFlurrySend(const std::string& text) { invoke("purchaseFlurrySend", text); }
void Platform::buyCarFlurrySend(const std::string& text) { invoke("buyCarFlurrySend", text); }
void Platform::startGameFlurrySend(const std::string& text) { invoke("startGameFlurrySend", text); }
void Platform::endGameFlurrySend(const std::string& text) { invoke("endGameFlurrySend", text); }
void Platform::dailyBounsFlurrySend(const std::string& text) { invoke("dailyBounsFlurrySend", text); }
void Platform::limitFlurrySend(const std::string& text) { invoke("limitFlurrySend", text); }
void Platform::continueLevelFlurrySend(const std::string& text) { invoke("continueLevelFlurrySend", text); }
void Platform::endLevelFlurrySend(const std::string& text) { invoke("endLevelFlurrySend", text); }
void Platform::rateUsFlurrySend(const std::string& text) { invoke("rateUsFlurrySend", text); }
void Platform::creditFlurrySend(const std::string& text) { invoke("creditFlurrySend", text); }
void Platform::clickStoreFlurrySend(const std::string& text) { invoke("clickStoreFlurrySend", text); }
void Platform::soundFlurrySend(const std::string& text) { invoke("soundFlurrySend", text); }

void Platform::lockMapFlurrySend(const std::string& text) {
    // Without a host the flag stays down, so the event can still go out after attaching. Once
    // sent, later texts are dropped even if they differ.
    if (!hasHost() || isLockMapSend) return;
    isLockMapSend = true;
    invoke("lockMapFlurrySend", text);
}

void Platform::onAndroidCreate(const std::string&) {
    if (!hasWaitFakeLoadingOver || !jc) return;
    // The host may have a new activity by now, so the field is read again before billing starts
    // and the launch screen is hidden on it.
    currentActivity = host().getStaticField(jc, CURRENT_ACTIVITY_FIELD);
    startBilling();
    hideFakeLoading();
}

void Platform::ZandelAdsCallBack() { isShowADReward = true; }

void Platform::resetForTests() {
    jc = {};
    currentActivity = {};
    isFirstScreenShow = false;
    isLockMapSend = false;
    lanuchWaitTime = 0.f;
    hasWaitFakeLoadingOver = false;
    isShowADReward = false;
    isDevelopmentBuild = false;
}
