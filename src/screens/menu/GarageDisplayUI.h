// The garage: the shown motorcycle on its turntable in the menu's 3D garage, the four property
// bars, buying, choosing and the upgrade page with its pending steps. This half holds the
// elements, the model and the animations; GarageClickUI, on the same object, dispatches the
// buttons. Opened from the main menu and the limited offer (index 0, its confirm button reads
// "ok") and on the way to a race (index 1, "next" starts the race).
//
// Every purchase and every paid upgrade is one save transaction: the coins taken and the
// motorcycle or steps granted reach the store together or not at all.
#pragma once
#include <array>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"
#include "engine/gui/GUIText.h"
#include "engine/gui/GUITexture.h"
#include "engine/core/Component.h"

class Audio;
class CommonClickUI;
class GarageClickUI;
class GarageMotorLevelUp;
class LoadingUI;
class MainUI;
class RotateCamera;
class StoreUI;
namespace eng {
class Camera;
class Scene;
class Texture;
}

class GarageDisplayUI : public eng::Component {
    RF_COMPONENT(GarageDisplayUI)
    RF_OPERATIONS(GarageDisplayUI, RF_OP(setDisplayTrue))
public:
    static constexpr const char* PATH = "GUI/Garage/GarageUI";
    static constexpr const char* GARAGE_SCENE = "Scene/Garage/garage";
    static constexpr int PROPERTIES = 4;            ///< upgradable: speed, acceleration, handling, stability
    static constexpr float BAR_SPEED = 0.8f;        ///< strength per second of a bar's animation
    static constexpr float BAR_WIDTH = 145.f;       ///< design pixels per unit of strength
    static constexpr float BAR_HEIGHT = 23.f;
    static constexpr float COST_COUNT_TIME = 0.5f;  ///< s of the upgrade cost's count
    static constexpr float OWN_ROTATE_ANGLE = 12.f; ///< degrees per second while idle
    static constexpr float SWIPE_HOLD = 1.f;        ///< s a swipe keeps driving the model
    static constexpr float SHOW_DELAY = 0.2f;
    static constexpr glm::vec3 TURNTABLE_EULER{270.f, 0.f, 0.f};

    eng::Ref<MainUI> mainUI;
    eng::Ref<GarageClickUI> garageClickUi;
    eng::Ref<LoadingUI> loadingUi;
    eng::Ref<GarageMotorLevelUp> garageMotorLevelUp;
    eng::Ref<RotateCamera> rotateCamera;
    eng::Ref<eng::Camera> garageCamera;   ///< draws only while the garage is open
    eng::Ref<Audio> myAudio;
    eng::Ref<StoreUI> storeUi;

    eng::Ref<eng::Transform> motorInitTran;
    eng::Ref<eng::GameObject> up, down, left, middle, background;
    eng::Ref<eng::GUIText> sign, upgradeText, ok_nextText, motorDestribeText, levelUpCostSign, levelUpCostText, motorCostText;
    eng::Ref<eng::GUITexture> motorCostSign, motorCostBackground, upgradePic, ok_nextPic, levelUpCostPic, motorBackgroundPic,
        leftMotorPic, rightMotorPic, buyMotorPic, exitPic;
    std::array<std::shared_ptr<eng::Texture>, 2> buttonTexture;   ///< [0] owned, [1] not owned
    std::array<glm::vec4, 2> textMaterial{glm::vec4(1.f), glm::vec4(0.6f, 0.6f, 0.6f, 1.f)};
    int displayMotorIndex = -1;
    int oldDisplayMotorIndex = -1;
    eng::Ref<eng::GameObject> motorObj, motorDownObj;

    bool isStartRotateMotor = false, isStopRotateMotor = false;
    float startRotateMotorTime = 0.f, rotateAngle = 0.f, taragRotateAngle = 0.f;
    float ownRotateAngle = OWN_ROTATE_ANGLE;
    bool isDiaplay = false;   ///< the model is on show and turning

    std::array<float, 5> startLevelProgress{}, nowLevelProgress{}, endLevelProgress{}, levelProgressChangeTime{},
        levelProgressAllTime{};
    float speed = BAR_SPEED;
    float startCoin = 0.f, endCoin = 0.f, nowCoin = 0.f, coinChangeTime = 0.f, coinChangeAllTime = COST_COUNT_TIME;
    bool isCoinCounting = false;
    std::array<bool, PROPERTIES> barRunning{};

    std::array<eng::Ref<eng::GUITexture>, 2 * PROPERTIES> levelUp;   ///< plus and minus of each property
    std::array<eng::Ref<eng::GUITexture>, PROPERTIES> levelProgress, levelProgressBackground;
    eng::Ref<eng::GUIText> levelRetryCountText;
    std::array<int, 5> levelProgessExtra{};   ///< steps added on the upgrade page, not yet paid
    std::array<std::shared_ptr<eng::Texture>, 4> levelUpPic;   ///< plus yes/no, minus yes/no
    int levelUpAllCost = 0;
    eng::Ref<eng::GameObject> commonClickObj;
    eng::Ref<CommonClickUI> commonClickUI;
    int index = 0;   ///< 0 from the main menu or the offer, 1 on the way to a race
    bool isDisplay = false;   ///< the screen accepts input

    // Makes the garage screen and its 3D garage in `scene`; nullptr with `error` naming the
    // file and the fault.
    static GarageDisplayUI* make(eng::Scene& scene, std::string* error);

    void makeMotor();
    void displayGarage(int index);
    void unDisplayGarage();
    void displayGarageCommon();
    void displayUpgrage();
    void unDisplayUpgrade() { displayGarageCommon(); }
    void displayThisMotor();
    // Buys the shown motorcycle; false (and the store opens) when the coins are too few.
    bool buyMotor();
    // Pays the pending steps; false (and the store opens) when the coins are too few.
    bool accountCost();
    void addLevelUpThisLevel(int level);
    void glusThisLevel(int level);
    void setLevelProgress();
    void displayLevelUpPic();
    void displayCostCoinChange(float before, float now);
    void rotateMotor(float angle);
    void stopRotateMotor();
    void getCommonUI();
    void setDisplayTrue() { isDisplay = true; }

    bool storeOpen() const;
    // Opens the store over the garage with the analytics text of why.
    void openStore(const char* why);
    // The description of a motorcycle as the garage shows it: a "+" breaks the line.
    static std::string descriptionText(const std::string& text);

    void start() override;
    void update() override;

private:
    GarageMotorLevelUp* catalogue() const;
    void loadModel(int motor);
    void turnModel(float degrees);
    void showDescription(int motor);
    void showCostElements(bool shown);
    void showLevelUpButtons(bool shown);
    void sizeBar(eng::GUITexture* bar, float value) const;
    void playSound(int name) const;
    void updateBars(float now);
    void updateCostCount(float now);
    void updateModel(float now);
    eng::Ref<eng::GameObject> scenery_;   ///< the menu's picture, hidden while the garage shows
};
