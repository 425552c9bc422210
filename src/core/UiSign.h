// The sign code every touch button carries; screens dispatch on it.
#pragma once

// Gives the touch buttons of all screens one shared number space, so that a single int tells which
// button was meant. The blocks are laid out in tens, with gaps left for additions. The values are
// distinct and must stay so: equal codes cannot both be labels in one switch, and a comparison
// would take one button for another. They are plain ints, so the compiler does not check that a
// code belongs to the screen handling it. Zero is a real code, PLAY_GAME_UI_ACC, so a zeroed sign
// does not mean "no button".
class UiSign {
public:
    // Race HUD
    static constexpr int PLAY_GAME_UI_ACC = 0;
    static constexpr int PLAY_GAME_UI_BRAKE = 1;
    static constexpr int PLAY_GAME_UI_PITCHUP = 2;
    static constexpr int PLAY_GAME_UI_PITCHDOWN = 3;
    static constexpr int PLAY_GAME_UI_RAISE = 4;
    static constexpr int PLAY_GAME_UI_RESET = 5;
    static constexpr int PLAY_GAME_UI_FLAME_PUSH = 6;
    static constexpr int PLAY_GAME_UI_HELP = 7;
    // 9 is the last free value of this block, as PAUSE_UI_RESTART is 10.
    static constexpr int PLAY_GAME_UI_SKIP = 8;
    // Pause
    static constexpr int PAUSE_UI_RESTART = 10;
    static constexpr int PAUSE_UI_RESUME = 11;
    static constexpr int PAUSE_UI_GIVEUP = 12;
    static constexpr int PAUSE_UI_SETTING = 13;
    static constexpr int PAUSE_UI_SKIPNO = 14;
    static constexpr int PAUSE_UI_SKIPYES = 15;
    // Level list
    static constexpr int CHOOSE_LEVEL_PARENT = 20;
    static constexpr int CHOOSE_LEVEL_NEXT = 21;
    static constexpr int CHOOSE_LEVEL_BEFORE = 22;
    static constexpr int CHOOSE_LEVEL_EXIT = 23;
    static constexpr int CHOOSE_LEVEL_TIPS = 24;
    // Results
    static constexpr int RESULT_UI_ACCOUNT_NEXT = 30;
    static constexpr int RESULT_UI_LAST_NEXT = 31;
    static constexpr int RESULT_UI_LAST_RETRY = 32;
    static constexpr int RESULT_UI_LAST_MENU = 33;
    static constexpr int RESULT_UI_ACCOUNT_LIST = 34;
    static constexpr int RESULT_UI_TIPS = 35;
    static constexpr int RESULT_UI_RATE_YES = 36;
    static constexpr int RESULT_UI_RATE_NO = 37;
    static constexpr int RESULT_UI_LAST_BEST = 38;   ///< watch the player's best run of the level
    // Common bar
    static constexpr int COMMON_UI_ADD_COIN = 40;
    static constexpr int COMMON_UI_RESULT = 41;
    static constexpr int COMMON_UI_DIE = 42;
    static constexpr int COMMON_UI_MAIN = 43;
    static constexpr int COMMON_UI_LEVEL = 44;
    static constexpr int COMMON_UI_GARAGE = 45;
    static constexpr int COMMON_UI_LOADING = 46;
    static constexpr int COMMON_UI_AD = 47;
    // Death
    static constexpr int DIE_CONTINUE = 50;
    static constexpr int DIE_RETRY = 51;
    static constexpr int DIE_MAIN = 52;
    static constexpr int DIE_LISTEN = 53;
    static constexpr int DIE_GARAGE = 54;
    static constexpr int DIE_CHECK = 55;
    static constexpr int DIE_NO = 56;
    // Settings
    static constexpr int SETTING_GRAVITY = 60;
    static constexpr int SETTING_HANDLE = 61;
    static constexpr int SETTING_MUSIC = 62;
    static constexpr int SETTING_SOUND = 63;
    static constexpr int SETTING_RESET = 64;
    static constexpr int SETTING_BACK = 65;
    static constexpr int SETTING_PEOPLE = 66;
    static constexpr int SETTING_CREDIT_BACK = 67;
    static constexpr int SETTING_GHOST = 68;
    static constexpr int SETTING_KEYS = 69;
    // The 60s are full, from SETTING_GRAVITY at 60 to SETTING_KEYS at 69, so this code takes the
    // free 59 below them. A range test for 60..69 would miss it, and one for 50..59 would count it
    // among the death codes.
    static constexpr int SETTING_FRAME_RATE = 59;   ///< steps through the frame-rate limits
    // Main menu
    static constexpr int MAIN_QUICK_START = 70;
    static constexpr int MAIN_CAREER = 71;
    static constexpr int MAIN_GARAGE = 72;
    static constexpr int MAIN_MORE_GAME = 73;
    static constexpr int MAIN_SETTING = 74;
    static constexpr int MAIN_RATE = 75;
    static constexpr int MAIN_LIFT = 76;
    // Garage
    static constexpr int GARAGE_EXIT = 80;
    static constexpr int GARAGE_NEXT = 81;
    static constexpr int GARAGE_BEFORE = 82;
    static constexpr int GARAGE_UPGRADE = 83;
    static constexpr int GARAGE_OK_NEXT = 84;
    static constexpr int GARAGE_BUY_MOTOR = 85;
    static constexpr int GARAGE_MOTOR_BACK = 86;
    // Only 90 is free behind this code: 89 + 2 is already LOADING_EXIT, so an offset added to it
    // must stay below 2.
    static constexpr int GARAGE_LEVEL_UP_BASE = 89;
    // Loading
    static constexpr int LOADING_EXIT = 91;
    static constexpr int LOADING_NEXT = 92;
    static constexpr int LOADING_HOW = 93;    ///< watch the level's stored solution
    static constexpr int LOADING_BEST = 94;   ///< watch the player's best run of the level
    // Daily bonus
    static constexpr int BOUNDS_EXIT = 100;
    static constexpr int BOUNDS_OK = 101;
    static constexpr int BOUNDS_BACK = 102;
    // Store
    static constexpr int STORE_EXIT = 110;
    // 115 + 4 = 119 is the last free value from here, since 115 + 5 is LIMIT_EXIT; offsets added
    // to this code must stay within 0..4.
    static constexpr int STORE_BASE = 115;
    // Limited offer
    static constexpr int LIMIT_EXIT = 120;
    static constexpr int LIMIT_OK = 121;
    // Exit
    static constexpr int EXIT_EXIT = 130;
    static constexpr int EXIT_YES = 131;
    static constexpr int EXIT_NO = 132;
    static constexpr int EXIT_MOREGAME = 133;
    // Teaching
    static constexpr int TEACH_BACK = 140;
    static constexpr int TEACH_CHOOSE_MODE_OK = 141;
    static constexpr int TEACH_GRAVITY = 142;
    static constexpr int TEACH_BUTTON = 143;
    static constexpr int TEACH_NOTIR_TIPS = 144;
    static constexpr int TEACH_POINT = 145;
    // Controls page of the settings
    static constexpr int CONTROLS_SLOT = 150;
    // Directly follows CONTROLS_SLOT, which therefore has no room for an offset: 150 + 1 would
    // read as this code.
    static constexpr int CONTROLS_RESET = 151;
    static constexpr int CONTROLS_BACK = 152;
    // Replay viewer
    static constexpr int REPLAY_PAUSE = 160;
    static constexpr int REPLAY_SPEED = 161;
    static constexpr int REPLAY_AGAIN = 162;
    static constexpr int REPLAY_LEAVE = 163;
    // Directions
    static constexpr int RIGHT = 10000;
    // The directions start at 10000, far above the highest button code, 163, so new blocks can
    // follow from 170 without meeting them.
    static constexpr int LEFT = 10001;
    static constexpr int UP = 10002;
    static constexpr int DOWN = 10003;
};
