// Billing: starts a coin pack's purchase with the host and credits the pack when the host
// reports it paid (onPurcaseSuccess, addressed to the object named "BillManager"). One
// instance for the whole process; it survives scene changes.
#pragma once
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CommonClickUI;
namespace eng {
class Scene;
}

class BillManager : public eng::Component {
    RF_COMPONENT(BillManager)
    RF_OPERATIONS(BillManager, RF_OP(onPurcaseSuccess))
public:
    static constexpr const char* OBJECT_NAME = "BillManager";
    static constexpr int GOODS_COUNT = 6;
    static constexpr std::array<const char*, GOODS_COUNT> GOODS_ID = {"product_1", "product_2", "product_3",
                                                                      "product_4", "product_5", "product_6"};
    static constexpr const char* WRONG_ID = "callBilling error: wrong id";

    inline static eng::Ref<BillManager> instance;
    eng::Ref<CommonClickUI> common;   ///< the bar to refresh after a purchase

    // The process's billing object, made in `scene` and kept across scene changes when there is
    // none yet.
    static BillManager& ensure(eng::Scene& scene);

    void callBilling(int id, CommonClickUI* bar);
    void onPurcaseSuccess(const std::string& purchaseSku);
    void _doAddCoins(int index);
};
