/*
 * Drives a whole controller through real scenes and checks which systems, balls and rings it
 * shows, how its purchase cursors move, and what it reads from and writes to the save store.
 * Loading happens while a level is built, so each test puts its stored values in place first and
 * then builds; BuildLevelWithRows does both. A row lists the ball level per slot, with 0 for an
 * empty slot. The later tests cover repair of damaged records, booster grants and level-wide
 * boosts.
 */
#include "BallTestScene.h"

#include "engine/Debug.h"
#include "platform/StoredSettings.h"

using namespace orbit;
using orbit::platform::SaveStore;

namespace {

// The order fixes the indices used below: 0 is one-sided, 1 has pedals, 2 is the wheel.
const std::vector<const Prefab*> kThreeSystems{&OneSidedSystemPrefab(), &PedalSystemPrefab(),
                                               &WheelSystemPrefab()};

} // namespace

TEST_F(BallScene, FirstStartShowsOneSystemWithOneBallAndOneRing) {
    BuildLevel(kThreeSystems);
    EXPECT_EQ(controller, BallSystemController::Instance());
    EXPECT_EQ(1, controller->GetCurrentSystemCount());
    EXPECT_TRUE(System(0).gameObject().activeSelf());
    EXPECT_FALSE(System(1).gameObject().activeSelf());
    // Row reports a disabled slot as 0, so this checks that slot 0 holds a level 1 ball and that
    // the other seven are empty.
    EXPECT_EQ((std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0}), Row(0));
    EXPECT_EQ(1, Rings(0).currentBallCircleCount());
    EXPECT_EQ(1, Rings(0).currentBallCircleLevel());
    EXPECT_TRUE(Rings(0).ballCircleList()[0]->gameObject().activeSelf());
    EXPECT_FALSE(Rings(0).ballCircleList()[1]->gameObject().activeSelf());
    // True although only one system is active at this point.
    EXPECT_TRUE(controller->IsMultipleSystem());
}

TEST_F(BallScene, CursorSkipsFullSystemsAndWraps) {
    BuildLevelWithRows(kThreeSystems, {{1}, {1, 1, 1, 1, 1, 1, 1, 1}, {1}});
    // Move the add-ball cursor to 1 through two purchases on system 0's turn.
    ASSERT_TRUE(controller->CanAddBall());
    // The test itself can move the cursor. Here system 0 has room, so it stays at 0, and the
    // purchase that follows advances it by one.
    EXPECT_EQ(0, controller->addBallIndex());
    controller->AddBall();
    EXPECT_EQ(1, controller->addBallIndex());
    // System 1 is full: the test moves on to 2, the purchase lands there.
    ASSERT_TRUE(controller->CanAddBall());
    EXPECT_EQ(2, controller->addBallIndex());
    controller->AddBall();
    EXPECT_EQ(2, Adder(2).GetCurrentBallCount());
    // The cursor may rest at 3, one past the last index; the next CanAddBall wraps it, not
    // AddBall.
    EXPECT_EQ(3, controller->addBallIndex());
    // The next test starts at system 0 again.
    ASSERT_TRUE(controller->CanAddBall());
    EXPECT_EQ(0, controller->addBallIndex());
}

TEST_F(BallScene, NoSystemWithRoomLeavesTheCursor) {
    // Eight balls fill all slots of both systems, which rules out adding, while equal levels
    // within each system leave a merge possible.
    BuildLevelWithRows({&OneSidedSystemPrefab(), &OneSidedSystemPrefab()},
                       {std::vector<int>(8, 1), std::vector<int>(8, 2)});
    controller->CanMergeBalls(); // unrelated kind, own cursor
    EXPECT_FALSE(controller->CanAddBall());
    // A failed search must not leave the cursor on a system it only looked at.
    EXPECT_EQ(0, controller->addBallIndex());
    EXPECT_TRUE(controller->CanMergeBalls());
    EXPECT_EQ(0, controller->mergeBallsIndex());
}

TEST_F(BallScene, SavedSystemsRebuildBallsAndRings) {
    SaveStore::SetInt("BallSystemCount", 2);
    SaveStore::SetRecord("BallStats0", R"({"ballLevels":[1,2,0]})");
    SaveStore::SetRecord("BallStats1", R"({"ballLevels":[3]})");
    // Only system 0 gets a ring record; system 1 has none and must fall back to one ring at level
    // 1.
    SaveStore::SetRecord("BallCircleStats0", R"({"ballCircleLevel":5,"ballCircleCount":2})");
    BuildLevel(kThreeSystems);
    EXPECT_EQ(2, controller->GetCurrentSystemCount());
    // The stored row had three entries; the slots beyond it load as empty.
    EXPECT_EQ((std::vector<int>{1, 2, 0, 0, 0, 0, 0, 0}), Row(0));
    EXPECT_EQ((std::vector<int>{3, 0, 0, 0, 0, 0, 0, 0}), Row(1));
    EXPECT_EQ(2, Rings(0).currentBallCircleCount());
    EXPECT_EQ(5, Rings(0).currentBallCircleLevel());
    // The level is shared by the shown rings, so the second ring carries it too.
    EXPECT_EQ(5, Rings(0).ballCircleList()[1]->currentBallCircleLevel());
    EXPECT_EQ(1, Rings(1).currentBallCircleCount());
    EXPECT_EQ(1, Rings(1).currentBallCircleLevel());

    // And they save back the same way; a special ball is not stored.
    Adder(1).AddSpecialBall(30);
    controller->SaveGameState();
    EXPECT_EQ(R"({"ballLevels":[1,2,0,0,0,0,0,0]})", SaveStore::GetRecord("BallStats0").value_or(""));
    // Seven entries, not eight: the special ball's slot is left out of the row rather than written
    // as 0.
    EXPECT_EQ(R"({"ballLevels":[3,0,0,0,0,0,0]})", SaveStore::GetRecord("BallStats1").value_or(""));
    EXPECT_EQ(R"({"ballCircleLevel":5,"ballCircleCount":2})",
              SaveStore::GetRecord("BallCircleStats0").value_or(""));
}

TEST_F(BallScene, LevelScopedSaveWritesTheLevelsOwnKeysAndLoadFollowsTheFlag) {
    platform::StoredSettings::SetInt(LevelManager::LevelIndexKey, 3); // level 4
    // This remote switch decides where saving goes, while the stored flag set further down decides
    // where loading reads from. The first build therefore still loads from the plain keys, finds
    // nothing and starts with one system.
    remote->levelSystemActive = true;
    BuildLevel(kThreeSystems);
    controller->AddNewBallSystem();
    controller->SaveState();
    EXPECT_EQ(2, SaveStore::GetInt("4BallSystemCount", 0));
    EXPECT_TRUE(SaveStore::HasKey("4BallStats0"));
    EXPECT_TRUE(SaveStore::HasKey("4BallCircleStats1"));
    EXPECT_FALSE(SaveStore::HasKey("BallSystemCount"));
    EXPECT_FALSE(SaveStore::HasKey("BallStats0"));

    // With the flag set the next level copy loads the level's keys; a level never played starts fresh.
    platform::StoredSettings::SetInt("LevelSystemActivated", 1);
    level->SetActive(false);
    Object::Destroy(level);
    Frames(1);
    BuildLevel(kThreeSystems);
    EXPECT_EQ(2, controller->GetCurrentSystemCount());
    // Index 4 means level 5, which has no keys of its own, so the two systems saved for level 4
    // must not carry over.
    platform::StoredSettings::SetInt(LevelManager::LevelIndexKey, 4);
    Object::Destroy(level);
    Frames(1);
    BuildLevel(kThreeSystems);
    EXPECT_EQ(1, controller->GetCurrentSystemCount());
    EXPECT_EQ((std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0}), Row(0));
}

TEST_F(BallScene, PauseAndQuitSave) {
    BuildLevel(kThreeSystems);
    scene->SendApplicationPause(true);
    // The fallback of 0 differs from the expected count, so a missing key fails the check.
    EXPECT_EQ(1, SaveStore::GetInt("BallSystemCount", 0));
    controller->AddNewBallSystem();
    scene->SendApplicationQuit();
    EXPECT_EQ(2, SaveStore::GetInt("BallSystemCount", 0));
}

namespace {

struct RepairCase {
    const char* name;
    int count;              // stored number of systems
    const char* ballRecord; // of system 0 (null: absent)
    const char* ringRecord; // of system 0 (null: absent)
    // One for each value that had to be corrected, or one for a record that cannot be read at all.
    int warnings;
    int systems; // active after the load
    // May be shorter than the system's slots; only the entries given here are compared.
    std::vector<int> row0;
    int ringCount0;
    int ringLevel0;
};
// The case's name in test listings instead of a dump of its bytes.
void PrintTo(const RepairCase& c, std::ostream* out) {
    *out << c.name;
}

// Each case runs as its own test with a new scene from BallScene.
class SaveRepair : public BallScene, public ::testing::WithParamInterface<RepairCase> {};

} // namespace

TEST_P(SaveRepair, ReadsDamagedRecordsSafelyWithOneWarningEach) {
    const RepairCase& c = GetParam();
    SaveStore::SetInt("BallSystemCount", c.count);
    if (c.ballRecord) SaveStore::SetRecord("BallStats0", c.ballRecord);
    if (c.ringRecord) SaveStore::SetRecord("BallCircleStats0", c.ringRecord);
    // Must exist before the build, because the records are read and the warnings logged during it.
    LogCapture log;
    BuildLevel(kThreeSystems);
    EXPECT_EQ(c.warnings, log.Count(LogLevel::Warning));
    EXPECT_EQ(c.systems, controller->GetCurrentSystemCount());
    std::vector<int> row = Row(0);
    // Cuts the real row to the expected length, so {0, 5, 2} checks three slots and ignores the
    // rest.
    row.resize(c.row0.size());
    EXPECT_EQ(c.row0, row);
    EXPECT_EQ(c.ringCount0, Rings(0).currentBallCircleCount());
    EXPECT_EQ(c.ringLevel0, Rings(0).currentBallCircleLevel());
    // Counts the enabled slots independently, so a repaired load cannot leave the adder's own
    // count out of step with its slots.
    int counted = 0;
    for (BallController* slot : Adder(0).ballList())
        counted += slot->IsBallEnabled() ? 1 : 0;
    EXPECT_EQ(counted, Adder(0).GetCurrentBallCount());
}

// Bad values are clamped: 9 systems become 3, ball levels -3 and 9 become 0 and 5, ring level 40
// becomes 20 and ring count 50 becomes 6. An unreadable ball record gives an empty row, whereas an
// absent one gives the starting ball; an unreadable ring record gives one ring at level 1.
// 4294967297 is 2^32 + 1 and would turn into a valid level 1 if cut to 32 bits, so the expected 0
// shows that it is rejected. Case names become part of the test names and must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    BallSystemController, SaveRepair,
    ::testing::Values(
        RepairCase{"Sound",
                   1,
                   R"({"ballLevels":[2,1]})",
                   R"({"ballCircleLevel":3,"ballCircleCount":2})",
                   0,
                   1,
                   {2, 1},
                   2,
                   3},
        RepairCase{"TooManySystems", 9, R"({"ballLevels":[1]})", nullptr, 1, 3, {1}, 1, 1},
        RepairCase{"NegativeSystems", -2, nullptr, nullptr, 1, 1, {1, 0}, 1, 1},
        RepairCase{"TooManyEntries",
                   1,
                   R"({"ballLevels":[1,1,1,1,1,1,1,1,2,2,2]})",
                   nullptr,
                   1,
                   1,
                   {1, 1, 1, 1, 1, 1, 1, 1},
                   1,
                   1},
        RepairCase{"LevelsOutOfRange", 1, R"({"ballLevels":[-3,9,2]})", nullptr, 2, 1, {0, 5, 2}, 1, 1},
        RepairCase{"NotJson", 1, "{ballLevels:[1", "][", 2, 1, {0, 0}, 1, 1},
        RepairCase{"WrongShape",
                   1,
                   R"({"ballLevels":[1,"2"]})",
                   R"({"ballCircleLevel":2.5,"ballCircleCount":1})",
                   2,
                   1,
                   {0, 0},
                   1,
                   1},
        RepairCase{"HugeNumbers",
                   1,
                   R"({"ballLevels":[4294967297]})",
                   R"({"ballCircleLevel":1,"ballCircleCount":99999999999})",
                   2,
                   1,
                   {0},
                   1,
                   1},
        RepairCase{"RingsBeyondList",
                   1,
                   R"({"ballLevels":[1]})",
                   R"({"ballCircleLevel":40,"ballCircleCount":50})",
                   2,
                   1,
                   {1},
                   6,
                   20},
        RepairCase{"NegativeRings",
                   1,
                   R"({"ballLevels":[1]})",
                   R"({"ballCircleLevel":0,"ballCircleCount":-4})",
                   2,
                   1,
                   {1},
                   0,
                   1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BallScene, BoosterGrantsGoToAnActiveSystemWithRoom) {
    // One row means a stored count of one, so systems 1 and 2 exist but stay hidden.
    BuildLevelWithRows(kThreeSystems, {{1}});
    controller->AddBall(); // cursor 1 now names the hidden second system
    controller->AddSpecialBall(20);
    EXPECT_FALSE(System(1).gameObject().activeSelf());
    // Slots 0 and 1 hold the loaded ball and the bought one, so the special ball lands in slot 2.
    EXPECT_TRUE(Slot(0, 2).isSpecialBall);
    controller->AddBallLevel(4); // cursor past the active list again: the first system takes it
    EXPECT_EQ(4, Slot(0, 3).GetCurrentBallLevel());
    EXPECT_EQ(0, Adder(1).GetCurrentBallCount());
}

// The advert ran while a purchase took the last slot: its ball waits for the first slot that frees.
TEST_F(BallScene, ASpecialBallThatFindsNoSlotIsPlacedWhenOneFrees) {
    BuildLevelWithRows({&OneSidedSystemPrefab()}, {{1, 1, 1, 1, 1, 1, 1, 1}});
    StartLevel();
    // Looks at the flag and not at the level, since Row cannot tell a special ball from an
    // ordinary one.
    const auto specials = [this] {
        int n = 0;
        for (BallController* slot : Adder(0).ballList())
            n += slot->isSpecialBall ? 1 : 0;
        return n;
    };
    controller->AddSpecialBall(20);
    Frames(1);
    EXPECT_EQ(0, specials());
    ASSERT_TRUE(controller->CanMergeBalls());
    controller->MergeBalls();
    Seconds(1.2); // both merge turns
    EXPECT_FALSE(controller->IsMerging());
    // Three level 1 balls became one of level 2, leaving 8 - 3 + 1 = 6; the waiting special ball,
    // which reports level 6, makes seven.
    EXPECT_EQ((std::vector<int>{2, 6, 1, 1, 1, 1, 1, 0}), Row(0)); // a freed slot took it
    EXPECT_EQ(7, Adder(0).GetCurrentBallCount());
    // One slot is still empty, so a grant that was placed repeatedly would show up as a second
    // special ball.
    Seconds(5);
    EXPECT_EQ(1, specials()) << "placed once";
}

TEST_F(BallScene, AddBallLevelWithTheCursorPastTheListGrantsTheFirstSystem) {
    BuildLevelWithRows({&OneSidedSystemPrefab()}, {{1}});
    controller->AddBall();
    controller->AddBall(); // cursor 2, past a list of one
    controller->AddBallLevel(3);
    EXPECT_EQ((std::vector<int>{1, 1, 3, 0, 0, 0, 0, 0}), Row(0)); // the second AddBall had no system
    // The cursor moves on with every grant, even one that found no system: 0, 1, 2, then 3.
    EXPECT_EQ(3, controller->addBallIndex());
}

TEST_F(BallScene, DirectionAndBoostReachEverySystem) {
    BuildLevelWithRows(kThreeSystems, {{1}, {1}});
    EXPECT_EQ(-1, controller->GetSystemSpeedDirection(2)); // inactive systems answer too
    StartLevel();
    EXPECT_EQ(1, controller->GetSystemSpeedDirection(0));
    controller->BoostSpeed();
    // The boost follows the sign of the factor, not the direction, which is +1 here: -0.85 - 1 =
    // -1.85, held at -1.7.
    EXPECT_FLOAT_EQ(-1.7f, Mover(0).currentSpeedFactor()); // -0.85 pushed one unit further, capped
    EXPECT_FLOAT_EQ(-1.7f, Mover(1).currentSpeedFactor());
    // The third system is hidden, so neither the level start nor the boost changed its factor.
    EXPECT_FLOAT_EQ(0.0f, Mover(2).currentSpeedFactor());
}
