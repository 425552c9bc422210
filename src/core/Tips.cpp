/*
 * Fills the shared tip table, draws one tip from each half of it and formats the drawn pair for
 * display; init() must run before tipLine() has texts to give.
 */
#include "core/Tips.h"

#include "core/ShowRandom.h"

void Tips::init() {
    tipsArray = {
        "Select you Control Mode \n  in Settings.",
        "Nitro is extremly helpful \n  sometimes.",
        "Fullfill the Tasks and get \n  3-Star.",
        "Do not always Accelerate. \n  It's quite dangerous.",
        "Nitro cabin gets filled \n while Flipping and Soaring.",
        "Keep balance also in the AIR!",
        "Coins will bring you extra \n reward!",
        "Remember to press Brake \n when necessary.",
    };
}

void Tips::getTipsIndex() {
    tipOne = ShowRandom::between(0, 3);
    tipTwo = ShowRandom::between(4, 7);
}

std::string Tips::tipLine(int which) {
    const std::int32_t index = which == 0 ? tipOne : tipTwo;
    // An index outside 0..7 yields the number alone, such as "2.", instead of reading past the
    // array.
    const std::string tip = index >= 0 && index < TIPS_COUNT ? tipsArray[static_cast<size_t>(index)] : std::string();
    return (which == 0 ? "1." : "2.") + tip;
}
