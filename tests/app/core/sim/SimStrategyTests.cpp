#include <gtest/gtest.h>

#include "app/core/sim/SimIncomeMeter.h"
#include "app/core/sim/SimStrategy.h"

namespace {
SimObservation Shop(std::initializer_list<std::tuple<SimPurchase, std::int64_t, bool>> buttons,
                    std::vector<int> balls = {1, 0, 0, 0}) {
    SimObservation seen;
    seen.inGame = true;
    seen.systems.push_back({true, std::move(balls), 1, 1});
    for (const auto& [kind, price, tappable] : buttons) {
        SimButtonView& b = seen.row[static_cast<int>(kind)];
        b.present = b.active = true;
        b.price = price;
        b.interactable = tappable;
    }
    return seen;
}
} // namespace

TEST(SimStrategy, CheapestTakesTheLowestTappablePrice) {
    const SimObservation seen = Shop({{SimPurchase::AddBall, 75, true},
                                      {SimPurchase::Income, 20, false},
                                      {SimPurchase::AddRing, 40, true}});
    SimIncomeMeter meter;
    EXPECT_EQ(CheapestStrategy().Choose(seen, meter), SimPurchase::AddRing);
    EXPECT_EQ(CheapestStrategy().Choose(Shop({{SimPurchase::AddBall, 75, false}}), meter), std::nullopt);
}

TEST(SimStrategy, SaverBuysBallsOnlyWhileNoMergeIsWaiting) {
    SimIncomeMeter meter;
    SaverStrategy saver;
    // Three level-1 balls wait for a merge it cannot afford yet: it saves.
    EXPECT_EQ(
        saver.Choose(Shop({{SimPurchase::AddBall, 10, true}, {SimPurchase::Merge, 50, false}}, {1, 1, 1, 0}),
                     meter),
        std::nullopt);
    EXPECT_EQ(
        saver.Choose(Shop({{SimPurchase::AddBall, 10, true}, {SimPurchase::Merge, 50, true}}, {1, 1, 1, 0}),
                     meter),
        SimPurchase::Merge);
    EXPECT_EQ(
        saver.Choose(Shop({{SimPurchase::AddBall, 10, true}, {SimPurchase::AddRing, 5, true}}, {1, 1, 0, 0}),
                     meter),
        SimPurchase::AddBall);
    EXPECT_EQ(saver.Choose(Shop({{SimPurchase::AddRing, 5, true}, {SimPurchase::AddSystem, 5, true}}), meter),
              std::nullopt);
}

// A steady income of 10 a second, then 15 a second after a ring purchase: the greedy estimator
// learns a 50 % rise for rings and then prefers a ring over a ball of the same price.
TEST(SimStrategy, GreedyLearnsTheGainOfAPurchaseFromTheIncome) {
    SimIncomeMeter meter;
    GreedyStrategy greedy;
    double money = 0;
    for (int t = 0; t <= 30; ++t) {
        meter.See(t, static_cast<std::int64_t>(money), 0);
        greedy.Looked(t, meter);
        money += 10;
    }
    greedy.Bought(SimPurchase::AddRing, 30, meter);
    for (int t = 31; t <= 60; ++t) {
        meter.See(t, static_cast<std::int64_t>(money), 0);
        greedy.Looked(t, meter);
        money += 15;
    }
    ASSERT_EQ(greedy.estimator().measured(SimPurchase::AddRing), 1);
    const SimObservation seen = Shop({{SimPurchase::AddBall, 100, true}, {SimPurchase::AddRing, 100, true}});
    EXPECT_NEAR(greedy.estimator().RelativeGain(SimPurchase::AddRing, seen), 0.5, 0.02);
    EXPECT_EQ(greedy.Choose(seen, meter), SimPurchase::AddRing);
    // Price still counts: at four times the price the ball is the better buy.
    EXPECT_EQ(
        greedy.Choose(Shop({{SimPurchase::AddBall, 100, true}, {SimPurchase::AddRing, 400, true}}), meter),
        SimPurchase::AddBall);
}
