// What coins buy, each as one save transaction: the coins taken and what they bought reach the
// store together, so a kill at any moment loses neither. Each answers false, changing
// nothing, when the coins are too few.
#pragma once
#include <array>

class Purchases {
public:
    static constexpr int OFFER_MOTOR = 2;         ///< the motorcycle of the limited offer
    static constexpr int OFFER_PRICE = 30000;
    static constexpr int PACK_COUNT = 6;
    static constexpr std::array<int, PACK_COUNT> PACK_COINS = {14000, 36400, 84000, 182000, 476000, 980000};

    // Motorcycle `motor` for `price`; buying the offer's motorcycle ends the offer.
    static bool buyMotor(int motor, int price);
    // `steps` more upgrade steps per property of `motor` for `cost`.
    static bool payUpgrade(int motor, const std::array<int, 5>& steps, int cost);
    // The limited offer: its motorcycle, chosen, and the offer over.
    static bool buyOffer();
    // A coin pack paid for with the host: its coins, and adverts off for good for any pack
    // but the smallest.
    static void creditPack(int pack);
};
