/*
 * Passes a coin pack purchase to the host and credits the pack once the host reports success.
 * callBilling remembers the bar that asked, because the later report carries only a product id;
 * _doAddCoins then refreshes that bar if it still exists.
 */
#include "screens/menu/BillManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "host/AnalyticsText.h"
#include "host/Platform.h"
#include "progress/Purchases.h"
#include "screens/menu/CommonClickUI.h"

// One index serves both as position in GOODS_ID and as pack number for creditPack, so the counts
// must agree.
static_assert(BillManager::GOODS_COUNT == Purchases::PACK_COUNT);

BillManager& BillManager::ensure(eng::Scene& scene) {
    if (BillManager* b = instance.get()) return *b;
    eng::GameObject& go = scene.createObject(OBJECT_NAME);
    go.dontDestroyOnLoad();
    BillManager& b = go.addComponent<BillManager>();
    instance = &b;
    return b;
}

void BillManager::callBilling(int id, CommonClickUI* bar) {
    if (id < 0 || id >= GOODS_COUNT) {
        eng::logProblem(WRONG_ID);
        return;
    }
    common = bar;
    Platform::purchaseFlurrySend(AnalyticsText::purchaseStart(id));
    Platform::callBilling(id);
}

void BillManager::onPurcaseSuccess(const std::string& purchaseSku) {
    bool known = false;
    for (int i = 0; i < GOODS_COUNT; ++i) {
        // The id may sit inside a longer string: "shop.product_3" matches i = 2 and credits pack
        // 2.
        if (purchaseSku.find(GOODS_ID[static_cast<size_t>(i)]) == std::string::npos) continue;
        known = true;
        _doAddCoins(i);
        Platform::purchaseFlurrySend(AnalyticsText::purchaseEnd(i));
    }
    if (!known) eng::logProblem("purchase of \"" + purchaseSku + "\": no coin pack has that product id; nothing credited");
}

void BillManager::_doAddCoins(int index) {
    if (index >= 1) Platform::hideFreatureView();
    Purchases::creditPack(index);
    if (CommonClickUI* bar = common.get()) bar->display();
}
