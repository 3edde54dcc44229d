/*
 * Checks how a row of ball slots is filled, searched for three equal balls and merged. Tests build
 * a level from saved levels per slot, act through the BallAdder and read the result back with Row,
 * where 0 is an empty slot. CanMergeBalls is called before MergeBalls, as it leaves the triple it
 * found in the merge tuple. A merge then takes one merge duration to gather the arms and another
 * to swing them back. Other tests cover the trail, the saved record and the ball count around
 * special balls, which end on a timer.
 */
#include "BallTestScene.h"

#include "engine/Transform.h"
#include "engine/effects/TrailRenderer.h"
#include "game/core/CurrencyManager.h"

using namespace orbit;

namespace {

// PrintTo stands in the same namespace as this type because GoogleTest finds it through
// argument-dependent lookup.
struct MergeCase {
    const char* name;
    int specials;         // special balls placed first, in the lowest slots
    std::vector<int> row; // then the saved levels per slot (0 empty; 0 where a special sits)
    bool merges;
    std::vector<int> afterRow; // the row once the merge has completed
};
// The case's name in test listings instead of a dump of its bytes.
void PrintTo(const MergeCase& c, std::ostream* out) {
    *out << c.name;
}

class MergeSearch : public BallScene, public ::testing::WithParamInterface<MergeCase> {};

} // namespace

TEST_P(MergeSearch, FindsTheLowestTripleAndMergesIntoItsLowestSlot) {
    const MergeCase& c = GetParam();
    BuildLevelWithRows({&OneSidedSystemPrefab()}, {c.row});
    BallAdder& adder = Adder(0);
    // Specials go in after the saved row and take the lowest empty slots; 1000 seconds keep them
    // there past the end of the merge.
    for (int i = 0; i < c.specials; ++i)
        adder.AddSpecialBall(1000);
    ASSERT_EQ(c.merges, adder.CanMergeBalls());
    if (!c.merges) return;
    adder.MergeBalls();
    Seconds(2 * adder.mergeDuration() + 0.1);
    EXPECT_FALSE(adder.IsMerging());
    std::vector<int> after = Row(0);
    after.resize(c.afterRow.size());
    EXPECT_EQ(c.afterRow, after);
}

// In FourEqual the triple is slots 3, 1 and 0, so slot 2 keeps its ball. LowestLevelFirst merges
// the 1s in slots 3 to 5 although the 2s come first, which leaves four 2s. A special ball reads as
// level 6 in the row.
INSTANTIATE_TEST_SUITE_P(
    BallAdder, MergeSearch,
    ::testing::Values(MergeCase{"Spread", 0, {1, 0, 1, 0, 0, 1}, true, {2, 0, 0, 0, 0, 0}},
                      MergeCase{"FourEqual", 0, {1, 1, 1, 1}, true, {2, 0, 1, 0}},
                      MergeCase{"LowestLevelFirst", 0, {2, 2, 2, 1, 1, 1}, true, {2, 2, 2, 2, 0, 0}},
                      MergeCase{"MaxLevelNever", 0, {5, 5, 5}, false, {}},
                      MergeCase{"SpecialNever", 3, {0, 0, 0}, false, {}},
                      MergeCase{"SpecialsAmongThree", 1, {0, 2, 2, 2}, true, {6, 3, 0, 0}},
                      MergeCase{"PairsOnly", 0, {3, 3, 0, 2, 2}, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BallScene, MergeTestBelowThreeBallsKeepsTheStoredTuple) {
    BuildLevelWithRows({&OneSidedSystemPrefab()}, {{1, 1, 1}});
    BallAdder& adder = Adder(0);
    ASSERT_TRUE(adder.CanMergeBalls());
    const auto tuple = adder.GetCurrentMergeTuple();
    adder.MergeBalls();
    Seconds(2 * adder.mergeDuration() + 0.1);
    ASSERT_EQ(1, adder.GetCurrentBallCount());
    // With one ball left the search gives false without touching the tuple, so a filled tuple is
    // no sign that a merge is possible; the return value is.
    EXPECT_FALSE(adder.CanMergeBalls());
    EXPECT_EQ(tuple, adder.GetCurrentMergeTuple());
}

TEST_F(BallScene, MergeGathersTheArmsThenRaisesTheBallThenSwingsBack) {
    BuildLevelWithRows({&OneSidedSystemPrefab()}, {{1, 1, 0, 1, 1}});
    BallAdder& adder = Adder(0);
    ASSERT_TRUE(adder.CanMergeBalls());
    // Four balls in 0, 1, 3, 4: checking 4, middle 1, receiving 0; slot 3 stays.
    ASSERT_EQ(&Slot(0, 4), adder.GetCurrentMergeTuple()[0]);
    ASSERT_EQ(&Slot(0, 1), adder.GetCurrentMergeTuple()[1]);
    ASSERT_EQ(&Slot(0, 0), adder.GetCurrentMergeTuple()[2]);
    // Each slot hangs from an arm, and it is the arm that a merge turns.
    Transform& arm0 = *Slot(0, 0).transform().parent();
    Transform& arm1 = *Slot(0, 1).transform().parent();
    Transform& arm4 = *Slot(0, 4).transform().parent();
    const Quaternion before1 = arm1.localRotation();
    const Quaternion before4 = arm4.localRotation();
    const Quaternion before0 = arm0.localRotation();

    std::vector<int> merged;
    const ListenerId id = EventManager::OnBallMerged.AddListener([&](int l) { merged.push_back(l); });
    std::vector<int> announced;
    const ListenerId money =
        CurrencyManager::OnCurrencyChanged.AddListener([&](int m) { announced.push_back(m); });
    CurrencyManager::AddCurrency(70);
    // Adding the 70 announces it as well; clearing leaves only what the merge itself announces.
    announced.clear();

    adder.MergeBalls();
    EXPECT_TRUE(adder.IsMerging());
    EXPECT_EQ(2, adder.GetCurrentBallCount()); // falls by two at the start
    EXPECT_FALSE(adder.CanAddBall());
    EXPECT_FALSE(adder.CanMergeBalls());

    int frames = 0;
    while (merged.empty() && frames < 600) {
        Frames(1);
        ++frames;
    }
    // The gathering turn lasts one merge duration; then all three arms stand on entry 2's target.
    EXPECT_NEAR(adder.mergeDuration() * 60.0f, static_cast<float>(frames), 1.5f);
    ASSERT_EQ(std::vector<int>{2}, merged);
    EXPECT_FALSE(Slot(0, 4).IsBallEnabled());
    EXPECT_FALSE(Slot(0, 1).IsBallEnabled());
    EXPECT_TRUE(Slot(0, 3).IsBallEnabled());
    EXPECT_EQ(2, Slot(0, 0).GetCurrentBallLevel());
    // The three arms meet at the receiving arm's old angle plus the merge angle, not at an average
    // of the three.
    const Quaternion target = Quaternion::Euler(0, 0, before0.EulerAngles().z + adder.mergeAngle());
    EXPECT_LT(Quaternion::Angle(target, arm0.localRotation()), 0.05f);
    EXPECT_LT(Quaternion::Angle(target, arm1.localRotation()), 0.05f);
    EXPECT_LT(Quaternion::Angle(target, arm4.localRotation()), 0.05f);
    // Money is not announced until the arms have swung back.
    EXPECT_TRUE(announced.empty());

    Seconds(adder.mergeDuration() + 0.05);
    EXPECT_FALSE(adder.IsMerging());
    EXPECT_EQ(std::vector<int>{70}, announced); // the unchanged money, announced once
    EXPECT_LT(Quaternion::Angle(before0, arm0.localRotation()), 0.05f);
    EXPECT_LT(Quaternion::Angle(before1, arm1.localRotation()), 0.05f);
    EXPECT_LT(Quaternion::Angle(before4, arm4.localRotation()), 0.05f);
    EXPECT_EQ((std::vector<int>{2, 0, 0, 1, 0, 0, 0, 0}), Row(0));
    // Slot 4 was emptied by the merge, so the highest ball left is in slot 3.
    EXPECT_EQ(&Slot(0, 3), adder.GetCurrentLastBall());
    // The next ball goes to the lowest emptied slot.
    ASSERT_TRUE(adder.CanAddBall());
    adder.AddBall();
    EXPECT_TRUE(Slot(0, 1).IsBallEnabled());
    EventManager::OnBallMerged.RemoveListener(id);
    CurrencyManager::OnCurrencyChanged.RemoveListener(money);
}

TEST_F(BallScene, TrailFollowsTheLastBallButNotASpecialOne) {
    BuildLevelWithRows({&OneSidedSystemPrefab()}, {{0, 0, 0, 0, 1}});
    BallAdder& adder = Adder(0);
    auto trail = [&](int slot) { return Slot(0, slot).GetComponent<TrailRenderer>()->enabled(); };
    EXPECT_FALSE(trail(4)); // a rebuilt row shows no trail until its first add
    adder.AddBallWithLevel(2);
    // Last means the highest slot, not the newest ball: the new one went into slot 0 and the trail
    // stays on 4.
    EXPECT_TRUE(trail(4));
    EXPECT_FALSE(trail(0));
    adder.AddSpecialBall(10); // into slot 1
    EXPECT_TRUE(trail(4));
    EXPECT_FALSE(trail(1));
    adder.AddBall();
    adder.AddBall();
    adder.AddBall(); // slots 2, 3, 5
    EXPECT_FALSE(trail(4));
    EXPECT_TRUE(trail(5));
}

TEST_F(BallScene, RecordSkipsSpecialBallsAndRebuildLeavesZerosEmpty) {
    BuildLevelWithRows({&OneSidedSystemPrefab(), &OneSidedSystemPrefab()}, {{1}, {2, 0, 1}});
    BallAdder& adder = Adder(0);
    adder.AddSpecialBall(30);
    adder.AddBallWithLevel(3);
    // The special ball in slot 1 is left out rather than written as 0, so the level 3 ball from
    // slot 2 moves up to second place and the record has 7 entries for 8 slots.
    EXPECT_EQ((std::vector<int>{1, 3, 0, 0, 0, 0, 0}), adder.GetBallStats().ballLevels);
    EXPECT_EQ((std::vector<int>{2, 0, 1, 0, 0, 0, 0, 0}), Row(1));
    EXPECT_EQ(2, Adder(1).GetCurrentBallCount());
}

TEST_F(BallScene, CountEqualsOccupiedSlotsThroughSpecialBallsAndFullRows) {
    BuildLevel({&OneSidedSystemPrefab()});
    BallAdder& adder = Adder(0);
    // The level starts with one ball in slot 0, so the special one takes slot 1.
    adder.AddSpecialBall(2);
    EXPECT_EQ(2, adder.GetCurrentBallCount());
    Seconds(2.1); // the special ball has ended
    EXPECT_FALSE(Slot(0, 1).IsBallEnabled());
    EXPECT_EQ(1, adder.GetCurrentBallCount());
    EXPECT_TRUE(adder.CanAddBall());
    while (adder.CanAddBall())
        adder.AddBall();
    EXPECT_EQ(adder.SlotCount(), adder.GetCurrentBallCount());
    // Booster paths may add without testing: a full row stays full and the count exact.
    adder.AddSpecialBall(5);
    adder.AddBallWithLevel(3);
    adder.AddBall();
    EXPECT_EQ(adder.SlotCount(), adder.GetCurrentBallCount());
    EXPECT_FALSE(adder.CanAddBall());
}
