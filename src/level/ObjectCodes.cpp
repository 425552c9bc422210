// The object code table. A new object is one row here (and its templates in the level content,
// tools/level/catalogue.py): its code, its collider conversion and its behaviour.
#include "level/ObjectCodes.h"

#include <algorithm>
#include <iterator>

#include "level/ObjectBehaviours.h"

namespace {

using CC = ConvertColider;
using R = ColliderRule;
namespace b = objectbehaviour;

// Lift directions and drum kinds (the behaviours' argument).
constexpr int LIFT_UP = 0, LIFT_DOWN = 1, LIFT_VER = 2, LIFT_UP_RIGHT = 3;
constexpr int DRUM_NEAR = 0, DRUM_TOUCHED = 1, DRUM_LIGHT = 2;

// The lift cages' platforms: a thin box where the deck is, and the cage's collision template.
const R kUpCage = R::onPieces("sjt-b", R::fixedBox({0.f, 0.f, -1.25f}, {2.247f, 3.9f, 0.5f}, &CC::cf_sjtc_collider));
const R kDownCage = R::onPieces("sjt-b", R::fixedBox({0.f, 0.f, -1.17f}, {2.247f, 3.9f, 0.3f}, &CC::cf_sjtb_collider));

const ObjectCode kRows[] = {
    // Scenery with a hand-made collision shape.
    {"car-a", R::swapFor(&CC::car_a_collider)},
    {"car-b", R::swapFor(&CC::car_b_collider)},
    {"xz-a", R::swapFor(&CC::xz_a_collider)},
    {"xz-c", R::swapFor(&CC::xz_c_collider)},
    {"ds-a", R::swapFor(&CC::ds_a_collider)},
    {"sn-c", R::swapFor(&CC::sn_c_collider)},
    {"yt-b", R::swapFor(&CC::yt_b_collider)},
    {"tb-a", R::swapFor(&CC::tb_a_collider)},
    {"tb-b", R::swapFor(&CC::tb_b_collider)},
    {"tb-c", R::swapFor(&CC::tb_c_collider)},
    {"tb-d", R::swapFor(&CC::tb_d_collider)},
    {"tb-g", R::swapFor(&CC::tb_g_collider)},
    {"lt-a", R::swapFor(&CC::lt_a_collider)},
    {"lt-b", R::swapFor(&CC::lt_b_collider)},
    {"w-b", R::swapFor(&CC::w_b_collider)},
    {"w-c", R::swapFor(&CC::w_c_collider)},
    {"w-d", R::swapFor(&CC::w_d_collider)},
    {"w-e", R::swapFor(&CC::w_e_collider)},
    {"w-i", R::swapFor(&CC::w_i_collider)},
    {"gt-b", R::swapFor(&CC::cf_gtb_collider)},
    {"gt-f", R::swapFor(&CC::gt_f_collider)},
    {"jzx-a", R::swapFor(&CC::jzx_a_collider)},
    {"tt-h", R::swapFor(&CC::tt_h_collider)},
    {"hb-a", R::swapFor(&CC::hb_a_collider)},
    {"gt-a", R::fittedSphere()},

    // Fans, pipes, bombs, bounce pads.
    {"cf-fsab", R::none(), b::fans},
    {"sn-a", R::swapFor(&CC::sn_a_collider), b::concretePipe},
    {"cf-zd", R::none(), b::bomb},
    {"cf-sjtcd", R::none(), b::bouncePads},

    // Lifts.
    {"cf-sjtc", kUpCage, b::liftCage, LIFT_UP},
    {"cf-sjtb", kDownCage, b::liftCage, LIFT_DOWN},
    {"cf-sjta", R::fixedBox({0.f, 0.f, -0.4f}, {2.85f, 3.38f, 0.22f}), b::lift, LIFT_VER},
    {"cf-jzx", R::fixedBox({0.f, 0.f, -25.7f}, {6.4f, 14.2f, 6.f}), b::lift, LIFT_UP_RIGHT},
    {"cf-sjtz", R::none(), b::lift, LIFT_UP_RIGHT},

    // Dropping blocks and burning drums (a triggered block's argument 0 makes it burn).
    {"cf-yta", R::swapFor(&CC::cf_yta_collider), b::burningBlock, 0},
    {"cf-ytb", R::swapFor(&CC::cf_ytb_collider), b::triggeredBlock, 1},
    {"cf-gte", R::swapFor(&CC::cf_gte_collider), b::triggeredBlock, 1},
    {"cf-xza", R::none(), b::triggeredBlock, 1},
    {"cf-snc", R::none(), b::convexTriggeredBlock, 1},
    {"yt-a", R::swapFor(&CC::yt_a_collider), b::fireBucket},
    {"cf-xzb", R::none(), b::looseBlock},
    {"cf-xze", R::none(), b::convexLooseBlock},
    {"cf-gtaa", R::fittedSphere(), b::convexLooseBlock},
    {"cf-dlmb", R::none(), b::stayingBlock},

    // Rotating drums.
    {"cf-gtb", R::swapFor(&CC::cf_gtb_collider), b::drum, DRUM_NEAR},
    {"cf-yh", R::swapFor(&CC::cf_yh_collider), b::drum, DRUM_NEAR},
    {"cf-hqa", R::swapFor(&CC::cf_hq_collider), b::drum, DRUM_NEAR},
    {"cf-tbca", R::none(), b::drum, DRUM_NEAR},
    {"cf-gtab", R::fittedSphere(), b::drum, DRUM_NEAR},
    {"cf-gtd", R::swapFor(&CC::cf_gtd_collider), b::drum, DRUM_TOUCHED},
    {"cf-gtg", R::swapFor(&CC::cf_gte_collider), b::drum, DRUM_TOUCHED},
    {"cf-gtda", R::swapFor(&CC::cf_gtd_collider), b::drum, DRUM_LIGHT},
    {"cf-gtea", R::swapFor(&CC::cf_gte_collider), b::drum, DRUM_LIGHT},

    // Hinged plates: tipping when hit, and the swinging one.
    {"cf-ttb", R::none(), b::tippingPlate},
    {"cf-gtf", R::swapFor(&CC::cf_gtf_collider), b::tippingPlate},
    {"cf-dsb", R::swapFor(&CC::cf_dsb_collider), b::tippingPlate},
    {"cf-dsbb", R::swapFor(&CC::cf_dsbb_collider), b::tippingPlate},
    {"cf-ttf", R::none(), b::tippingPlate},
    {"cf-tgb", R::swapFor(&CC::cf_tgb_collider), b::tippingPlate},
    {"cf-tbc", R::none(), b::tippingPlate},
    {"cf-tbb", R::none(), b::tippingPlate},
    {"cf-ttd", R::none(), b::tippingPlate},
    {"cf-hba", R::none(), b::tippingPlate},
    {"cf-tbd", R::none(), b::tippingPlate},
    {"cf-tbe", R::none(), b::tippingPlate},
    {"cf-jzxb", R::swapFor(&CC::cf_jzxb_collider), b::swingingPlate},

    // Bridge, seesaw catapult, crash plate, flames.
    {"cf-tqa", R::none(), b::bridge},
    {"cf-sntt", R::onPieces("cf-ttd", R::swapFor(&CC::cf_sntt_collider)), b::catapult},
    {"cf-hbe", R::none(), b::crashPlate},
    {"cf-hq", R::swapFor(&CC::cf_hq_collider), b::flame},
};

}  // namespace

namespace ObjectCodes {

std::span<const ObjectCode> all() { return kRows; }

const ObjectCode* find(std::string_view code) {
    auto it = std::find_if(std::begin(kRows), std::end(kRows), [&](const ObjectCode& r) { return r.code == code; });
    return it == std::end(kRows) ? nullptr : &*it;
}

}  // namespace ObjectCodes
