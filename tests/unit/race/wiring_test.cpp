// Wiring mistakes of the race hub: a link left empty although the scene carries the
// collaborator is reported once, by the race scene's check and by a controller that needs it;
// a collaborator the scene does not carry is no mistake.
#include <gtest/gtest.h>

#include "core/CT_Coin.h"
#include "core/CT_Game.h"
#include "core/CT_Pause.h"
#include "core/Controler.h"
#include "core/HubWiring.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {

struct HubWiring : ::testing::Test {
    void SetUp() override {
        eng::SceneManager::instance().resetForTests();
        eng::Time::resetForTests();
        hub = &eng::activeScene().createObject("Controler").addComponent<Controler>();
        eng::activeScene().createObject("CT_Coin").addComponent<CT_Coin>();   // carried, not linked
    }
    void TearDown() override {
        eng::SceneManager::instance().resetForTests();
        eng::Time::resetForTests();
    }
    Controler* hub = nullptr;
};

TEST_F(HubWiring, TheSceneCheckReportsEachUnlinkedCollaboratorOnce) {
    eng::LogCapture log;
    checkHubWiring(*hub);
    checkHubWiring(*hub);
    ASSERT_EQ(log.wiring().size(), 1u) << log.text();
    EXPECT_EQ(log.wiring()[0], "the race scene needs the race hub's ct_coin, which is empty although the scene has a CT_Coin");
    hub->ct_coin = eng::activeScene().find("CT_Coin")->getComponent<CT_Coin>();
    eng::LogCapture linked;
    checkHubWiring(*hub);
    EXPECT_TRUE(linked.wiring().empty()) << linked.text();
}

TEST_F(HubWiring, AControllerReportsTheLinkItNeedsAndAMissingHub) {
    auto& game = eng::activeScene().createObject("CT_Game").addComponent<CT_Game>();
    game.setEnabled(false);
    game.controler = hub;
    auto& pause = eng::activeScene().createObject("CT_Pause").addComponent<CT_Pause>();
    eng::LogCapture log;
    game.reset();   // resets every controller the hub links; the coins are carried but unlinked
    game.reset();
    pause.pause();   // its hub link was never set
    ASSERT_EQ(log.wiring().size(), 2u) << log.text();
    EXPECT_EQ(log.wiring()[0], "CT_Game needs the race hub's ct_coin, which is empty although the scene has a CT_Coin");
    EXPECT_EQ(log.wiring()[1], "CT_Pause has no link to the race hub (its controler is empty)");
}

}  // namespace
