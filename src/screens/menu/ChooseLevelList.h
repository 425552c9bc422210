// The level selection's input half: the tile buttons, the previous and next page buttons, the
// back button, the swipe across the pages and the snap that settles the list on a page, and
// the tip on a closed tile telling how many stars are still needed.
#pragma once
#include <array>
#include <string>

#include "engine/core/Ref.h"
#include "engine/gui/GUIText.h"
#include "engine/gui/GUITexture.h"
#include "progress/FileData.h"
#include "ui/BaseUILogic.h"
#include "ui/ClickButton.h"
#include "ui/ListButtonAcross.h"

class ChooseLevelDisplay;
class CommonClickUI;
class Curve;
class FocusNavigator;

class ChooseLevelList : public BaseUILogic {
    RF_COMPONENT(ChooseLevelList)
    RF_OPERATIONS(ChooseLevelList, RF_OP(hideTips))
public:
    enum class STATE { normal = 0, tips = 1 };
    static constexpr int CURVE_SAMPLES = 60;
    static constexpr float TIP_SECONDS = 1.6f;
    static constexpr float SETTLE_SECONDS = 0.25f;   ///< after a snap, before tiles respond again

    eng::Ref<ChooseLevelDisplay> chooseLevelDisplay;
    std::array<float, CURVE_SAMPLES + 1> myCurveSpeedMessage{};
    eng::Ref<Curve> myCurve;
    eng::Ref<eng::GameObject> listParent;
    eng::Ref<eng::GUITexture> listBackgroundPic;
    eng::Ref<ListButtonAcross> listBackground;
    std::array<std::array<eng::Ref<ClickButton>, FileData::S>, FileData::B> clickButton;
    std::array<std::array<eng::Ref<eng::Animation>, FileData::S>, FileData::B> backgroundAnimation;
    float parentStartPosition = 0.f;
    int bigLevelIndex = 0;
    bool isListMove = false;
    bool isCanTouch = true;
    bool isResumeStart = false;
    float resumeStartTime = 0.f, resumeLastTime = 0.f;
    float resumeSpeed = 2.f;   ///< pages per second
    float resumeLength = 0.f, resumeStartX = 0.f, resumeEndX = 0.f;
    eng::Ref<eng::GUITexture> beforeIndexListPic, nextIndexListPic, exitPic;
    eng::Ref<ClickButton> beforeIndexListButton, nextIndexListButton, exitButton;
    eng::Ref<eng::GameObject> tipsBackground;
    eng::Ref<eng::GUIText> tipsText;
    STATE myState = STATE::normal;
    eng::Ref<FocusNavigator> navigator;

    void reset(int index);
    void parseLevel(const ClickButton& tile);
    void setRightPosition();
    void resumeRightPosition(float length);
    void showTips(const std::string& text);
    void hideTips();
    // Recomputes the buttons' hit areas, and lets only the shown page's tiles take input.
    void resetTileRects();
    // The coin bar's buttons join the screen's keyboard focus.
    void addBarButtons(CommonClickUI& bar);

    // What a tap on a closed tile says: the stars the small map needs, or that its level is
    // not part of the game yet.
    static std::string lockTip(int big, int small, bool levelMade, bool bigMapMade);

    void findTransform() override;
    bool commonTouchButton(BaseButton& button) override;
    void commonLeaveButton(BaseButton& button) override;
    void commonTapButton(BaseButton& button) override;
    void commonDragButton(BaseButton& button) override;

    void update() override;

private:
    bool ignoresInput() const;
    bool storeOpen() const;
    bool isTile(const BaseButton& button) const;
    void toMain();
    float listX() const;
    void setListX(float x);
    bool lastWentRight_ = false;
    float lastSpeed_ = 0.f;
};
