// The coin store through the menu: opened by every coin bar, a tapped pack bought through the
// host's billing and credited once the host reports it paid; without a host it says that
// purchases are not available and credits nothing.
#include <algorithm>

#include "MenuFixture.h"
#include "engine/core/Log.h"
#include "engine/host/RecordingHost.h"
#include "screens/menu/BillManager.h"
#include "screens/menu/StoreUI.h"

namespace {

// Opens the coin store from the menu's coin bar and follows a tapped pack through to the credited
// coins. Without a host the tap only brings up a notice. With the recording host, the tap sends a
// purchase request carrying the pack's index, and coins arrive only when the test plays the host's
// part and sends the paid message with a product name.
struct StoreFixture : MenuFixture {
    StoreUI& openStore() {
        openMenu();
        CommonClickUI& bar = *menu()->commonClickUI;
        EXPECT_TRUE(shown(bar.addCoinPic.get()));
        tap(*bar.addCoinPic);
        EXPECT_TRUE(bar.isPurchase);
        EXPECT_TRUE(bar.storeUi && bar.storeUi->isDisplay);
        return *bar.storeUi;
    }
};

struct StoreWithHost : StoreFixture {
    eng::RecordingHost host;
    void SetUp() override {
        StoreFixture::SetUp();
        attachHost(host);
    }
    void TearDown() override {
        StoreFixture::TearDown();
        eng::HostBridge::setCurrent(nullptr);
    }
    std::vector<std::int32_t> purchases() const {
        std::vector<std::int32_t> ids;
        for (const auto& c : host.calls())
            if (c.method == "purchase") ids.push_back(std::get<std::int32_t>(c.arg));
        return ids;
    }
    // Sends the message by object name, as the host would. True means it was delivered, not that
    // the product was accepted: an unknown name returns true as well.
    static bool paid(const std::string& sku) { return eng::sendMessage(BillManager::OBJECT_NAME, "onPurcaseSuccess", {sku}); }
};

TEST_F(StoreFixture, WithoutAHostATappedPackSaysPurchasesAreNotAvailableAndCreditsNothing) {
    StoreUI& store = openStore();
    for (const auto& pack : store.purchasePic) EXPECT_TRUE(shown(pack.get()));
    EXPECT_FALSE(shown(store.notice.get()));
    tap(*store.purchasePic[3]);
    EXPECT_TRUE(shown(store.notice.get()));
    EXPECT_EQ(store.notice->text(), StoreUI::NOT_AVAILABLE);
    EXPECT_EQ(FileData::coinCount, 0);
    tap(*menu()->careerButton);
    EXPECT_EQ(menu()->state, MainUI::STATE::main) << "nothing under the store responds";
    tap(*store.exitPic);
    EXPECT_FALSE(store.isDisplay);
    EXPECT_FALSE(menu()->commonClickUI->isPurchase);
    // The notice belongs to one opening, so closing and reopening the store must clear it.
    tap(*menu()->commonClickUI->addCoinPic);
    EXPECT_FALSE(shown(store.notice.get())) << "a fresh opening, no old notice";
    key(eng::Key::Escape);
    EXPECT_FALSE(store.isDisplay) << "Back closes the store";
    EXPECT_EQ(menu()->state, MainUI::STATE::main) << "and only the store";
}

TEST_F(StoreWithHost, APackIsBoughtThroughTheHostAndCreditedOnceWhenItReportsItPaid) {
    StoreUI& store = openStore();
    tap(*store.purchasePic[0]);
    EXPECT_EQ(purchases(), (std::vector<std::int32_t>{0}));
    EXPECT_EQ(host.textArgs("purchaseFlurrySend"), (std::vector<std::string>{"purchase start: 0"}));
    EXPECT_EQ(FileData::coinCount, 0) << "nothing before the host reports the payment";
    // Packs count from 0 and product names from 1, so pack 0 is paid as product_1. The analytics
    // texts keep the pack's index, which is why product_2 ends as purchase end: 1.
    ASSERT_TRUE(paid("product_1"));
    EXPECT_EQ(FileData::coinCount, 14000);
    EXPECT_EQ(FileData::adFree, 0) << "the smallest pack leaves adverts on";
    EXPECT_EQ(menu()->commonClickUI->coinText->text(), "14000");
    EXPECT_TRUE(store.isDisplay) << "the store stays open";

    tap(*store.purchasePic[1]);
    ASSERT_TRUE(paid("product_2"));
    EXPECT_EQ(FileData::coinCount, 14000 + 36400);
    EXPECT_EQ(FileData::adFree, 1) << "adverts off for good";
    const std::vector<std::string> methods = host.methods();
    // Exactly one call over both purchases: the first pack leaves adverts alone, and only the
    // second hides them.
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "internalHideFeatureView"), 1);
    // Loading again from the preferences replaces the values in memory, so 14000 + 36400 = 50400
    // must have been saved.
    FileData::init();
    EXPECT_EQ(FileData::coinCount, 50400) << "as saved";
    EXPECT_EQ(host.textArgs("purchaseFlurrySend").back(), "purchase end: 1");
}

TEST_F(StoreWithHost, AnUnknownProductOrPackIdIsRefused) {
    openMenu();
    BillManager& bill = *BillManager::instance;
    eng::LogCapture log;
    // These are the nearest ids outside the valid range on either side, 0 being the first valid
    // one. Each logs one problem and sends nothing; the two unknown product names below bring the
    // total to four.
    for (int id : {-1, BillManager::GOODS_COUNT}) bill.callBilling(id, nullptr);
    EXPECT_TRUE(purchases().empty()) << "never sent to the host";
    ASSERT_EQ(log.problems().size(), 2u);
    EXPECT_EQ(log.problems()[0], BillManager::WRONG_ID);
    ASSERT_TRUE(paid("product_9"));
    ASSERT_TRUE(paid(""));
    EXPECT_EQ(FileData::coinCount, 0);
    EXPECT_EQ(FileData::adFree, 0);
    EXPECT_EQ(log.problems().size(), 4u) << log.text();
}

}  // namespace
