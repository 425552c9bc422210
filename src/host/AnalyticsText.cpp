/*
 * Event texts are made by joining fixed labels with decimal numbers and the words True or False.
 * The functions read no game state, so the caller passes current values and hands the result to
 * the matching Platform send method. Spacing and punctuation differ from label to label and are
 * part of the text, so evening them out would change what the dashboards receive.
 */
#include "host/AnalyticsText.h"

using std::to_string;

// startGame(3, 0, true) gives "start level:3 use car : 0  modeIsGravity : True", with two spaces
// before the last label.
std::string AnalyticsText::startGame(int level, int motorIndex, bool isGravity) {
    return "start level:" + to_string(level) + " use car : " + to_string(motorIndex) + "  modeIsGravity : " + boolText(isGravity);
}

std::string AnalyticsText::sound(int music, int sounds, int screenWidth, int screenHeight) {
    return "music : " + to_string(music) + "  sound : " + to_string(sounds) + ".  Screen : " + to_string(screenWidth) + "  " +
           to_string(screenHeight);
}

std::string AnalyticsText::endGame(int level, int motorIndex, int retryCount) {
    return "end level:" + to_string(level) + " use car : " + to_string(motorIndex) + "  retrycount : " + to_string(retryCount);
}

std::string AnalyticsText::endLevel(int level, int stars) {
    return "end level : " + to_string(level) + "  star count : " + to_string(stars);
}

std::string AnalyticsText::continueLevel(int level) { return "level " + to_string(level) + "  die continue"; }
std::string AnalyticsText::purchaseStart(int packIndex) { return "purchase start: " + to_string(packIndex); }
std::string AnalyticsText::purchaseEnd(int packIndex) { return "purchase end: " + to_string(packIndex); }
std::string AnalyticsText::buyCar(int motorIndex) { return "buy car : " + to_string(motorIndex); }
// The explicit std::string is needed because the label and boolText's result are both character
// pointers, which + cannot join.
std::string AnalyticsText::useGravity(bool isGravity) { return std::string("modeIsGravity : ") + boolText(isGravity); }
std::string AnalyticsText::dailyBonus(int day) { return "Continuous login day : " + to_string(day); }
std::string AnalyticsText::limitFromLevel(int smallMapNumber) { return "limit click from level " + to_string(smallMapNumber); }
std::string AnalyticsText::credit(int count) { return "see credit, count : " + to_string(count); }
std::string AnalyticsText::lockMap(int highestLevel) { return "lockMap : " + to_string(highestLevel); }
