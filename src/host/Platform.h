// The one class that talks to the host activity: adverts, analytics events, billing, rating,
// more games, the login-day count and quitting, each by its host method name. Without a known
// activity (desktop, development builds) every operation does nothing or answers its fixed
// default; with adverts switched off (FileData.adFree) no advert view is requested.
// The component, on a menu-scene object, receives the host's onAndroidCreate and
// ZandelAdsCallBack messages.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/host/HostBridge.h"

class Platform : public eng::Component {
    RF_COMPONENT(Platform)
    RF_OPERATIONS(Platform, RF_OP(onAndroidCreate), RF_OP(ZandelAdsCallBack))
public:
    static constexpr const char* HOST_PLAYER_CLASS = "org.ridgeflip.engine.HostPlayer";
    static constexpr const char* CURRENT_ACTIVITY_FIELD = "currentActivity";
    static constexpr float FAKE_LOADING_TIME = 5.0f;   ///< seconds the host's launch screen lasts

    inline static eng::HostRef jc{};
    inline static eng::HostRef currentActivity{};
    inline static bool isFirstScreenShow = false;
    inline static bool isLockMapSend = false;
    inline static float lanuchWaitTime = 0.f;
    inline static bool hasWaitFakeLoadingOver = false;
    inline static bool isShowADReward = false;
    // Set by the application for development runs: the game then never attaches to a host.
    inline static bool isDevelopmentBuild = false;

    static void platFormInit();
    static void startBilling();
    static void endBilling();
    static void callBilling(int index);
    static void hideFakeLoading();
    static void joySend();
    static void firstScreenShowView();
    static void overScreenShowView();
    static bool gameOverScreenShowSmallView();
    static bool checkScreenViewIsShowing();
    static void closeScreenView();
    static void showFreatureView(int index);
    static void hideFreatureView();
    static void showMoreGame();
    static void rate();
    static bool isCanShowBonus();
    static int getDailyBounsDay();
    static bool IsLowSDK();
    static bool IsZandelAdsReady();
    static void ShowRewardVideoZandelAds();
    static void quitGame();

    // Analytics events: the text goes to the host method of the same name unchanged.
    static void useGravityFlurrySend(const std::string& text);
    static void purchaseFlurrySend(const std::string& text);
    static void buyCarFlurrySend(const std::string& text);
    static void startGameFlurrySend(const std::string& text);
    static void endGameFlurrySend(const std::string& text);
    static void dailyBounsFlurrySend(const std::string& text);
    static void limitFlurrySend(const std::string& text);
    static void continueLevelFlurrySend(const std::string& text);
    static void endLevelFlurrySend(const std::string& text);
    static void rateUsFlurrySend(const std::string& text);
    static void creditFlurrySend(const std::string& text);
    static void clickStoreFlurrySend(const std::string& text);
    static void soundFlurrySend(const std::string& text);
    static void lockMapFlurrySend(const std::string& text);   ///< once per process

    // Host callbacks.
    void onAndroidCreate(const std::string& message);
    void ZandelAdsCallBack();

    // Forgets the attachment and every once-per-process flag (tests).
    static void resetForTests();

private:
    static bool hasHost() { return static_cast<bool>(currentActivity); }
    static bool showsAds();
    static void invoke(const char* method, const eng::HostArg& arg = {});
};
