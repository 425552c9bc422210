// The race's heads-up display: the clock, remaining retries, the level banner, soar time, flip
// notices, the checkpoint notice, the progress road across the top (checkpoint, coin and rider
// markers between the level's start and finish), the nitro gauge and the grey overlay after a
// crash.
//
// Driven by the race flow (race start, every frame while riding, checkpoints, pause, finish), the
// coins, stunt detection, the rider controls and body, the level builder and the tutorial.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "screens/race/TeachUI.h"
#include "ui/GUIQuadMesh.h"

class Controler;
namespace eng {
class GUIText;
class GUITexture;
class Texture;
}  // namespace eng

class GamingDisplayUI : public eng::Component {
    RF_COMPONENT(GamingDisplayUI)
    RF_OPERATIONS(GamingDisplayUI,
                  eng::Operation{"displayLifves",
                                 [](eng::Component& c, const eng::Value&) { static_cast<GamingDisplayUI&>(c).displayLifves(); }},
                  RF_OP(displaySpendTimeInvoke))
public:
    static constexpr float REFRESH_DELAY = 0.6666667f;   ///< s from a crash or restart notice to its refresh
    // Viewport heights of the road's markers and the offsets of their pictures.
    static constexpr float CHECK_POINT_Y = 0.9169999f;
    static constexpr float CHECK_POINT_OFFSET_X = 0.0055f, CHECK_POINT_OFFSET_Y = 0.001f;
    static constexpr float COIN_Y = 0.9023299f;
    static constexpr float COIN_OFFSET_X = 0.0135f, COIN_OFFSET_Y = 0.001f;
    static constexpr float FLAME_PLANE_X = 0.9586999f, FLAME_PLANE_Y = 0.32f;

    eng::Ref<Controler> controler;
    bool isUnDisplayState = false;   ///< hidden (pause, death, results); keeps the nitro gauge hidden
    eng::Ref<eng::GUIText> retryCount;
    eng::Ref<eng::GUITexture> retryCountSign;
    eng::Ref<eng::GUIText> spendAllTime;
    eng::Ref<eng::GUIText> extraSpendTime;
    eng::Ref<eng::GUIText> inAirTime;
    eng::Ref<eng::GUITexture> inAirTimeSign;
    eng::Ref<eng::GUIText> rotateCount;
    std::array<eng::Ref<eng::GUITexture>, 2> rotateCountSign;   ///< [0] front flip, [1] back flip
    eng::Ref<eng::GUIText> levelCount;
    eng::Ref<eng::GUIText> reachPointTips;
    eng::Ref<eng::GUITexture> reachPointTipsSign;
    eng::Ref<eng::GameObject> flameFullBackground, flamePushBackground, shakeBackground, flamePlane;
    eng::Ref<GUIQuadMesh> flamePlameMesh;   ///< the fill strip's picture
    GUIQuadMesh::UV flamePlaneMeshUV{};     ///< working copy of its texture coordinates
    float flameMin = 0.24f;                 ///< fill level drawn for an empty store
    float flamePlaneStartScale = 76.f;      ///< the full strip's length, design pixels
    eng::Ref<eng::GUITexture> flameClickBackground;
    eng::Ref<eng::GUITexture> dieGray;
    eng::Ref<eng::GameObject> RoadAllObj;
    // Marker templates (kept hidden) and the markers of the current level: checkpoint markers
    // [0] start, [1..n] checkpoints, [n + 1] finish; one coin marker per coin group.
    eng::Ref<eng::GameObject> checkPointBase;
    std::vector<eng::Ref<eng::GameObject>> checkPoint;
    std::array<std::shared_ptr<eng::Texture>, 2> checkPointIsReachSign;   ///< [0] ahead, [1] passed
    eng::Ref<eng::GameObject> coinBase;
    std::vector<eng::Ref<eng::GameObject>> coin;
    eng::Ref<eng::GUITexture> biker;
    glm::vec3 startTran{0.f}, endTran{0.f};
    float roadStartPositionZ = 0.3812499f;   ///< viewport x of the road's start
    float roadEndPositionZ = 0.7562498f;     ///< viewport x of the road's finish
    int32_t timeCount = -1;                  ///< last whole second the clock shows
    float oldFlamePushPercent = 0.f;

    void displayRoadMessage(const glm::vec3& start, const std::vector<glm::vec3>& checkPoints,
                            const std::vector<glm::vec3>& coins, const glm::vec3& end);
    void init();
    void reset();
    void initUIOnce() { displayLifves(); }
    void initUI();
    void reachCheckPoint(int index, bool isTips);
    void pickUpCoin(int index, bool isAnimation);
    static bool checkPickupCoin(const std::vector<bool>& taken, int index);
    void displayBikerLocation(const glm::vec3& position);
    void displayFlamePush(float time);
    void displaySpendTime(float time);
    void displayLifves();
    void displayLifves(int count);
    void displayInAirTime(float seconds);
    void unDisplayInAirTime();
    void displsyRatateCount(int count, bool isForward);
    void shakeAppear();
    void shakeDisappear();
    void dieAddDisplay();
    void grayDisplay();
    void extraAddTime();
    void displaySpendTimeInvoke();
    void unDisplayUI();
    void diplayUI();
    void teachDisplayUI(TeachUI::STATE step);
    void over();

    // The texts, exactly as shown.
    static std::string clockText(int seconds);
    static std::string soarText(float seconds);

private:
    float roadX(const glm::vec3& worldPosition) const;   ///< the road's viewport x for a world position
    eng::GameObject* placeMarker(const eng::GameObject& base, float x, float y);
    void showGauge();
    void hideTakenCoins();
    TeachUI* teach() const;
};
