/*
 * Spends and credits coins in FileData. The purchases test the balance before they open a
 * Transaction, so a refusal writes nothing, and the Transaction then lives to the end of the
 * method and groups the saves made below it.
 */
#include "progress/Purchases.h"

#include "core/GameData.h"
#include "progress/FileData.h"
#include "progress/OfferClock.h"

bool Purchases::buyMotor(int motor, int price) {
    if (FileData::coinCount < price || FileData::isMotorBuy(motor)) return false;
    FileData::Transaction together;
    if (motor == OFFER_MOTOR) OfferClock::endOffer();
    FileData::coinCount -= price;
    FileData::saveCoin();
    FileData::getMotor(motor);
    return true;
}

bool Purchases::payUpgrade(int motor, const std::array<int, 5>& steps, int cost) {
    if (FileData::coinCount < cost) return false;
    FileData::Transaction together;
    FileData::coinCount -= cost;
    FileData::saveCoin();
    // `steps` is read once for each of the FileData::P properties, so P must not exceed its five
    // entries.
    for (int p = 0; p < FileData::P; ++p) FileData::levelMotor(motor, p, steps[static_cast<size_t>(p)]);
    return true;
}

bool Purchases::buyOffer() {
    if (FileData::coinCount < OFFER_PRICE || FileData::isMotorBuy(OFFER_MOTOR)) return false;
    FileData::Transaction together;
    FileData::coinCount -= OFFER_PRICE;
    FileData::saveCoin();
    FileData::getMotor(OFFER_MOTOR);
    FileData::chooseMotor(OFFER_MOTOR);
    OfferClock::endOffer();
    return true;
}

void Purchases::creditPack(int pack) {
    if (pack < 0 || pack >= PACK_COUNT) return;
    FileData::Transaction together;
    // Pack 0 brings coins only; packs 1 to 5 also turn adverts off.
    if (pack >= 1) FileData::setAddFree();
    FileData::coinCount += PACK_COINS[static_cast<size_t>(pack)];
    FileData::saveCoin();
}
