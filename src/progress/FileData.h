// Everything the game keeps between runs, as static fields over the preference store. The
// game reads the fields directly; every write operation changes its field, stores it under
// its key and flushes the store before it returns, unless a Transaction groups it with the
// other writes of one event. init re-reads the store, so it may run any number of times and
// always ends equal to what was last saved; a stored value the game cannot use reads as its
// default, with a message.
#pragma once
#include <array>
#include <functional>
#include <string>

#include "core/AdjustData.h"
#include "engine/prefs/PlayerPrefs.h"

namespace detail {
template <class T, int R, int C> std::array<std::array<T, C>, R> filledMapGrid(T v) {
    std::array<std::array<T, C>, R> g{};
    for (auto& row : g) row.fill(v);
    return g;
}
// Prefix followed by the decimal indices with nothing between them ("motorProperty" 3 2).
// (The strings start empty without "{}", which crashes clang 14 on these constants.)
template <int R, int C> std::array<std::array<std::string, C>, R> keyGrid(const char* prefix) {
    std::array<std::array<std::string, C>, R> g;
    for (int r = 0; r < R; ++r)
        for (int c = 0; c < C; ++c) g[r][c] = prefix + std::to_string(r) + std::to_string(c);
    return g;
}
template <int N> std::array<std::string, N> keyRow(const char* prefix) {
    std::array<std::string, N> a;
    for (int i = 0; i < N; ++i) a[i] = prefix + std::to_string(i);
    return a;
}
}  // namespace detail

class FileData {
public:
    static constexpr int M = AdjustData::MOTOR_ALL_NUMBER;
    static constexpr int P = 5;   ///< properties: speed, acceleration, handling, stability, free continues
    static constexpr int B = AdjustData::BIG_MAP_COUNT;
    static constexpr int S = AdjustData::SMALL_MAP_COUNT;
    static constexpr int LIMIT_RECORD_COUNT = 4;
    static constexpr int MAX_LEVEL = 99;                ///< upgrade level of a property no table limits
    static constexpr float MAX_RACE_SECONDS = 86400.f;  ///< a longer best time is damage
    template <class T, int R, int C> using Grid = std::array<std::array<T, C>, R>;

    // Store keys.
    inline static const std::string USING_MOTOR = "useMotor";
    inline static const std::string HAVE_MOTOR = "haveMotor";
    inline static const std::string USING_PERSON = "usePerson";
    inline static const std::string HAVE_PERSON = "havePerson";
    inline static const std::string BIG_MAP_PASSED = "bigMapPass";
    inline static const std::string STAR_COUNT = "starCount";
    inline static const std::string COIN_COUNT = "coinCount";
    inline static const std::string MUSIC = "music";
    inline static const std::string SOUNDS = "sound";
    inline static const std::string IS_USE_GRAVITY = "isUseGravity";
    inline static const std::string LOADING_TIME = "loadingTime";
    inline static const std::string GARAGE_IS_NEW = "garageIsNew";
    inline static const std::string REMIND_BUY_NEW_BIKE = "remindBuyNewBike";
    inline static const std::string RATE_ADD_COUNT = "rateAddCount";
    inline static const std::string IS_RATE = "isRate";
    inline static const std::string LOADING_COUNT = "loadingCount";
    inline static const std::string DAILY_LOADING_COUNT = "dailyLoadingCount";
    inline static const std::string BOUNDS = "bounds";
    inline static const std::string ADFREE = "adFree";
    inline static const std::string SHOW_GHOST = "showGhost";   ///< 1: the best run rides along as a ghost
    inline static const std::string FRAME_RATE_LIMIT = "frameRateLimit";
    // Composite keys, in place from program start so that no write can meet an empty key.
    inline static const Grid<std::string, M, P> MOTOR_PROPERTY = detail::keyGrid<M, P>("motorProperty");
    inline static const std::array<std::string, B> SMALL_MAP_PASSED = detail::keyRow<B>("smallMapPassed");
    inline static const Grid<std::string, B, S> SMALL_MAP_SITUATION = detail::keyGrid<B, S>("smallMapSutiation");
    inline static const Grid<std::string, B, S> SMALL_MAP_LESS_TIME = detail::keyGrid<B, S>("smallMapLessTime");
    inline static const Grid<std::string, B, S> SMALL_MAP_LESS_COUNT = detail::keyGrid<B, S>("smallMapLessCount");
    inline static const std::array<std::string, LIMIT_RECORD_COUNT> LIMIT_RECORDM = detail::keyRow<LIMIT_RECORD_COUNT>("limitRecord");

    static constexpr const char* LOADING_TIME_NOT_STARTED = "-10";

    // Values (the defaults of a fresh installation until init has run).
    inline static int usingMotor = 0;
    inline static int haveMotor = 1;            ///< bit set of owned motorcycles
    inline static int usingPerson = 0;
    inline static int havePerson = 1;
    inline static Grid<int, M, P> motorProperty{};   ///< upgrade steps bought
    inline static int bigMapPassed = 1;         ///< bit set of open big maps
    inline static std::array<int, B> smallMapPassed{1023, 0, 0, 0};   ///< bit sets of open small maps
    inline static Grid<int, B, S> smallMapSituation{};   ///< bit sets of completed missions
    inline static Grid<float, B, S> smallMapLessTime = detail::filledMapGrid<float, B, S>(-1.f);   ///< best time, -1 never finished
    inline static Grid<int, B, S> smallMapLessCount = detail::filledMapGrid<int, B, S>(-1);        ///< fewest crashes, -1 never finished
    inline static int starCount = 0;
    inline static int coinCount = 0;
    inline static int music = 1;
    inline static int sounds = 1;
    inline static int isUseGravity = 0;
    inline static std::string loadingTime = LOADING_TIME_NOT_STARTED;
    inline static int garageIsNew = 0;
    inline static int remindBuyNewBike = 0;
    inline static int rateAddCount = 0;
    inline static int isRate = 0;
    inline static int loadingCount = 0;
    inline static int dailyLoadingCount = 0;
    inline static float bounds = 0.f;
    inline static int adFree = 0;
    inline static int showGhost = 1;
    // Frames a second the window draws at most; 0 the display's refresh rate.
    static constexpr std::array<int, 4> FRAME_RATE_CHOICES{0, 30, 60, 120};
    inline static int frameRateLimit = 0;
    inline static std::array<int, LIMIT_RECORD_COUNT> limitRecormd{};

    // Filled by the lighting layer: re-initialises fog, light maps and scene lights at each load.
    inline static std::function<void()> lightingInit;

    // Every write of one event (a race's result, a purchase) in one commit: a kill keeps all
    // of them or none.
    //   { FileData::Transaction t; FileData::setSmallMapSituation(...); FileData::saveStar(); }
    struct Transaction : eng::PlayerPrefs::Batch {
        Transaction() : Batch(eng::PlayerPrefs::current()) {}
    };

    static void init();
    static void setGameData();
    static bool isMotorBuy(int index);
    static void getMotor(int index);
    static void chooseMotor(int index);
    static void levelMotor(int motorIndex, int propertyIndex, int levelUpCount);
    static void getPerson(int index);
    static void choosePerson(int index);
    static void lockBigMap(int bigMapIndex);
    static int getBigMapMax();
    static bool checkBigMapCanPlay(int bigMapIndex);
    static void lockSmallMap(int bigMapIndex, int smallMapIndex);
    static bool checkSmallMapCanPlay(int bigMapIndex, int smallMapIndex);
    static void setSmallMapSituation(int bigMapIndex, int smallMapIndex, int situation);
    static bool setSmallMapLessTime(int bigMapIndex, int smallMapIndex, float lessTime);
    static bool setSmallMapLessCount(int bigMapIndex, int smallMapIndex, int count);
    static void saveStar();
    static void saveCoin();
    static void saveMusic();
    static void saveShowGhost();
    static void saveFrameRateLimit();   ///< also hands it to the window's pacer
    static void saveSound();
    static void saveIsUseGravity();
    static void resetSetting();
    static void saveLoadTime();
    static void setGarageIsNew(int index);
    static void saveRemindBuyNewBike();
    static void setRateAddCount();
    static void saveRate();
    static void setLoadingCount();
    static void setDailyLoadingCount();
    static void setBounds(float value);
    static void setAddFree();
    static void setRecord(int index);

private:
    static void saveInt(const std::string& key, int value);
    static void saveFloat(const std::string& key, float value);
    static void refreshLevels(int motor);
};
