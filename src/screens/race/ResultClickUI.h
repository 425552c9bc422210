// The results screen's input half: the continue button under the reward list (skip the
// count-up, then on to the last page), Next, Retry, Menu and the best run on the last page, each
// acting only in the state that gives it a meaning. Keys and the controller move a focus frame
// over them.
#pragma once
#include "engine/core/Ref.h"
#include "ui/BaseUILogic.h"
#include "ui/ClickButton.h"

class Controler;
class FocusNavigator;

class ResultClickUI : public BaseUILogic {
    RF_COMPONENT(ResultClickUI)
public:
    enum class STATE : int { wait = 0, accountListDisplaying = 1, accountListShow = 2, lastUIShow = 3, tips = 4, rate = 5 };

    eng::Ref<Controler> controler;
    STATE resultState = STATE::wait;
    eng::Ref<ClickButton> accountNextButton, nextButton, retryButton, menuButton, bestRunButton;
    eng::Ref<FocusNavigator> navigator;

    void findTransform() override;
    bool commonTouchButton(BaseButton& button) override;
    void commonLeaveButton(BaseButton& button) override;
    void commonTapButton(BaseButton& button) override;
    void commonDragButton(BaseButton&) override {}

    void start() override { init(); }
    void update() override;

private:
    bool storeOpen() const;
    void leave();
};
