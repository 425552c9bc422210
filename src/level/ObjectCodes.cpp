// The object code table. A new object is one row here (and its templates in the level content,
// tools/level/catalogue.py): its code, its collider conversion and its behaviour.
#include "level/ObjectCodes.h"

#include <algorithm>
#include <iterator>

#include "level/ObjectBehaviours.h"

namespace {

using R = ColliderRule;
namespace b = objectbehaviour;

// Lift directions and drum kinds (the behaviours' argument).
constexpr int LIFT_UP = 0, LIFT_DOWN = 1, LIFT_VER = 2, LIFT_UP_RIGHT = 3;
constexpr int DRUM_NEAR = 0, DRUM_TOUCHED = 1, DRUM_LIGHT = 2;

// The lift cages' platforms: a thin box where the deck is, and the cage's collision template.
const R kUpCage = R::onPieces("sjt-b", R::fixedBox({0.f, 0.f, -1.25f}, {2.247f, 3.9f, 0.5f}, "cf_sjtc_collider"));
const R kDownCage = R::onPieces("sjt-b", R::fixedBox({0.f, 0.f, -1.17f}, {2.247f, 3.9f, 0.3f}, "cf_sjtb_collider"));

const ObjectCode kRows[] = {
    // Scenery with a hand-made collision shape.
    {"car-a", R::swapFor("car_a_collider")},
    {"car-b", R::swapFor("car_b_collider")},
    {"xz-a", R::swapFor("xz_a_collider")},
    {"xz-c", R::swapFor("xz_c_collider")},
    {"ds-a", R::swapFor("ds_a_collider")},
    {"sn-c", R::swapFor("sn_c_collider")},
    {"yt-b", R::swapFor("yt_b_collider")},
    {"tb-a", R::swapFor("tb_a_collider")},
    {"tb-b", R::swapFor("tb_b_collider")},
    {"tb-c", R::swapFor("tb_c_collider")},
    {"tb-d", R::swapFor("tb_d_collider")},
    {"tb-g", R::swapFor("tb_g_collider")},
    {"lt-a", R::swapFor("lt_a_collider")},
    {"lt-b", R::swapFor("lt_b_collider")},
    {"w-b", R::swapFor("w_b_collider")},
    {"w-c", R::swapFor("w_c_collider")},
    {"w-d", R::swapFor("w_d_collider")},
    {"w-e", R::swapFor("w_e_collider")},
    {"w-i", R::swapFor("w_i_collider")},
    {"gt-b", R::swapFor("cf_gtb_collider")},
    {"gt-f", R::swapFor("gt_f_collider")},
    {"jzx-a", R::swapFor("jzx_a_collider")},
    {"tt-h", R::swapFor("tt_h_collider")},
    {"hb-a", R::swapFor("hb_a_collider")},
    {"gt-a", R::fittedSphere()},

    // Fans, pipes, bombs, bounce pads.
    {"cf-fsab", R::none(), b::fans},
    {"sn-a", R::swapFor("sn_a_collider"), b::concretePipe},
    {"cf-zd", R::none(), b::bomb},
    {"cf-sjtcd", R::none(), b::bouncePads},

    // Lifts.
    {"cf-sjtc", kUpCage, b::liftCage, LIFT_UP},
    {"cf-sjtb", kDownCage, b::liftCage, LIFT_DOWN},
    {"cf-sjta", R::fixedBox({0.f, 0.f, -0.4f}, {2.85f, 3.38f, 0.22f}), b::lift, LIFT_VER},
    {"cf-jzx", R::fixedBox({0.f, 0.f, -25.7f}, {6.4f, 14.2f, 6.f}), b::lift, LIFT_UP_RIGHT},
    {"cf-sjtz", R::none(), b::lift, LIFT_UP_RIGHT},

    // Dropping blocks and burning drums (a triggered block's argument 0 makes it burn).
    {"cf-yta", R::swapFor("cf_yta_collider"), b::burningBlock, 0},
    {"cf-ytb", R::swapFor("cf_ytb_collider"), b::triggeredBlock, 1},
    {"cf-gte", R::swapFor("cf_gte_collider"), b::triggeredBlock, 1},
    {"cf-xza", R::none(), b::triggeredBlock, 1},
    {"cf-snc", R::none(), b::convexTriggeredBlock, 1},
    {"yt-a", R::swapFor("yt_a_collider"), b::fireBucket},
    {"cf-xzb", R::none(), b::looseBlock},
    {"cf-xze", R::none(), b::convexLooseBlock},
    {"cf-gtaa", R::fittedSphere(), b::convexLooseBlock},
    {"cf-dlmb", R::none(), b::stayingBlock},

    // Rotating drums.
    {"cf-gtb", R::swapFor("cf_gtb_collider"), b::drum, DRUM_NEAR},
    {"cf-yh", R::swapFor("cf_yh_collider"), b::drum, DRUM_NEAR},
    {"cf-hqa", R::swapFor("cf_hq_collider"), b::drum, DRUM_NEAR},
    {"cf-tbca", R::none(), b::drum, DRUM_NEAR},
    {"cf-gtab", R::fittedSphere(), b::drum, DRUM_NEAR},
    {"cf-gtd", R::swapFor("cf_gtd_collider"), b::drum, DRUM_TOUCHED},
    {"cf-gtg", R::swapFor("cf_gte_collider"), b::drum, DRUM_TOUCHED},
    {"cf-gtda", R::swapFor("cf_gtd_collider"), b::drum, DRUM_LIGHT},
    {"cf-gtea", R::swapFor("cf_gte_collider"), b::drum, DRUM_LIGHT},

    // Hinged plates: tipping when hit, and the swinging one.
    {"cf-ttb", R::none(), b::tippingPlate},
    {"cf-gtf", R::swapFor("cf_gtf_collider"), b::tippingPlate},
    {"cf-dsb", R::swapFor("cf_dsb_collider"), b::tippingPlate},
    {"cf-dsbb", R::swapFor("cf_dsbb_collider"), b::tippingPlate},
    {"cf-ttf", R::none(), b::tippingPlate},
    {"cf-tgb", R::swapFor("cf_tgb_collider"), b::tippingPlate},
    {"cf-tbc", R::none(), b::tippingPlate},
    {"cf-tbb", R::none(), b::tippingPlate},
    {"cf-ttd", R::none(), b::tippingPlate},
    {"cf-hba", R::none(), b::tippingPlate},
    {"cf-tbd", R::none(), b::tippingPlate},
    {"cf-tbe", R::none(), b::tippingPlate},
    {"cf-jzxb", R::swapFor("cf_jzxb_collider"), b::swingingPlate},

    // Bridge, seesaw catapult, crash plate, flames.
    {"cf-tqa", R::none(), b::bridge},
    {"cf-sntt", R::onPieces("cf-ttd", R::swapFor("cf_sntt_collider")), b::catapult},
    {"cf-hbe", R::none(), b::crashPlate},
    {"cf-hq", R::swapFor("cf_hq_collider"), b::flame},
};

}  // namespace

namespace ObjectCodes {

std::span<const ObjectCode> all() { return kRows; }

const ObjectCode* find(std::string_view code) {
    auto it = std::find_if(std::begin(kRows), std::end(kRows), [&](const ObjectCode& r) { return r.code == code; });
    return it == std::end(kRows) ? nullptr : &*it;
}

}  // namespace ObjectCodes
