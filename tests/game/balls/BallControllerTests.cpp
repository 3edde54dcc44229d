/*
 * Checks a single ball slot: its income, what it shows and hides, and how a special ball comes and
 * goes. Slots come from a built level and special balls are put in through the BallAdder, so its
 * count is checked along with the slot's own state. Special balls and merge effects are copies
 * hung under the slot or one of its looks that leave after a time, which the tests reach with
 * Seconds.
 */
#include "BallTestScene.h"

#include "engine/ObjectPool.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/physics/Collider.h"
#include "game/balls/SpecialSliceTrigger.h"

using namespace orbit;

namespace {

// Counts direct children by their own switch, so a copy still counts when the look it hangs under
// is hidden.
int ActiveChildren(Transform& t, const std::string& name) {
    int n = 0;
    for (Transform* c : t.children())
        n += c->gameObject().activeSelf() && c->gameObject().name() == name ? 1 : 0;
    return n;
}

} // namespace

TEST_F(BallScene, IncomeByLevelUsesTheTableAndItsLastEntryBeyond) {
    BuildLevelWithRows({&OneSidedSystemPrefab()}, {{1}});
    BallController& slot = Slot(0, 0);
    // Level n reads entry n - 1: with 4, 8, 16, level 2 gives 8 and level 5 falls back to the last
    // entry, 16. Levels of 0 and below give 0. An empty table in a case stands for the seven-entry
    // one set in the loop.
    const struct {
        std::vector<int> table;
        int level;
        int income;
    } cases[] = {{{}, 1, 5},     {{}, 3, 125}, {{}, 5, 3125}, {{}, 6, 15625},      {{}, 7, 78125},
                 {{}, 9, 78125}, {{}, 0, 0},   {{}, -2, 0},   {{4, 8, 16}, 5, 16}, {{4, 8, 16}, 2, 8}};
    for (const auto& c : cases) {
        remote->ballPrices =
            c.table.empty() ? std::vector<int>{5, 25, 125, 625, 3125, 15625, 78125} : c.table;
        slot.SetBallLevel(c.level); // a level without a look shows none
        EXPECT_EQ(c.income, slot.GetCurrentBallIncome()) << "level " << c.level;
        slot.isSpecialBall = true;
        EXPECT_EQ(30000, slot.GetCurrentBallIncome()); // whatever the level
        // The flag was set by hand, so it is cleared before the next case asks for the income by
        // level.
        slot.isSpecialBall = false;
    }
}

TEST_F(BallScene, EmptyingKeepsTheLevelAndSwitchesRopeAndCollider) {
    BuildLevelWithRows({&OneSidedSystemPrefab()}, {{3}});
    BallController& slot = Slot(0, 0);
    EXPECT_TRUE(slot.rope()->activeSelf());
    EXPECT_TRUE(slot.ballCollider()->enabled());
    // Looks are indexed from 0, so level 3 is entry 2.
    EXPECT_TRUE(slot.ballLevels()[2]->activeSelf());
    slot.DisableBall();
    EXPECT_FALSE(slot.IsBallEnabled());
    EXPECT_EQ(3, slot.GetCurrentBallLevel());
    EXPECT_FALSE(slot.rope()->activeSelf());
    EXPECT_FALSE(slot.ballCollider()->enabled());
    for (GameObject* look : slot.ballLevels())
        EXPECT_FALSE(look->activeSelf());
}

TEST_F(BallScene, SpecialBallEndsByTimerOrWhenItsSlotIsSwitchedOff) {
    BuildLevelWithRows({&OneSidedSystemPrefab()}, {{0}});
    // The second pass uses slot 0 again, which works only if the first has really emptied it.
    for (bool byTimer : {true, false}) {
        BallController& slot = Slot(0, 0);
        Adder(0).AddSpecialBall(3);
        // This pointer is still read after the ball has ended; the copy goes back to the pool
        // instead of being destroyed.
        GameObject* copy = slot.specialBall.Get();
        ASSERT_NE(nullptr, copy);
        EXPECT_EQ(&slot.transform(), copy->transform().parent());
        EXPECT_EQ(slot.ballLevels()[0]->transform().localPosition(), copy->transform().localPosition());
        EXPECT_EQ(6, slot.GetCurrentBallLevel());
        EXPECT_TRUE(slot.isSpecialBall);
        EXPECT_TRUE(slot.rope()->activeSelf());
        for (GameObject* look : slot.ballLevels())
            EXPECT_FALSE(look->activeSelf());
        // The slice trigger found its slot above its parent.
        auto* slice = copy->GetComponentInChildren<SpecialSliceTrigger>();
        ASSERT_NE(nullptr, slice);
        EXPECT_EQ(&slot, slice->ballController());
        if (byTimer) {
            Seconds(2.9);
            EXPECT_TRUE(slot.isSpecialBall);
            Seconds(0.2);
        } else {
            // Switching the slot off ends the ball, and switching it on again does not bring it
            // back.
            slot.gameObject().SetActive(false);
            slot.gameObject().SetActive(true);
        }
        EXPECT_FALSE(slot.isSpecialBall);
        EXPECT_FALSE(slot.IsBallEnabled());
        EXPECT_FALSE(copy->activeSelf()); // back in the pool
        EXPECT_NE(&slot.transform(), copy->transform().parent());
        EXPECT_EQ(0, Adder(0).GetCurrentBallCount());
    }
}

TEST_F(BallScene, RopelessAndTraillessSlotsLeaveThoseAlone) {
    BuildLevelWithRows({&WheelSystemPrefab()}, {{1, 1, 1}});
    BallController& slot = Slot(0, 0);
    EXPECT_TRUE(slot.isRopeless);
    EXPECT_EQ(nullptr, slot.rope());
    EXPECT_EQ(nullptr, slot.GetComponent<TrailRenderer>());
    slot.DisableBall();
    slot.OpenTrailEffect(); // nothing to touch, nothing breaks
    slot.EnableBall();

    // A rope set on a ropeless slot is never switched.
    GameObject* rope = scene->CreateGameObject("Rope", &slot.gameObject());
    slot.rope() = rope;
    slot.DisableBall();
    EXPECT_TRUE(rope->activeSelf());
    // A trail on a slot marked trailless is never switched.
    auto* trail = slot.gameObject().AddComponent<TrailRenderer>();
    // The component is there now, yet the slot's own mark decides, not the presence of a trail.
    slot.CloseTrailEffect();
    EXPECT_TRUE(trail->enabled());
}

TEST_F(BallScene, MergeEffectFollowsTheRemoteSwitchOnlyForMerges) {
    BuildLevelWithRows({&OneSidedSystemPrefab()}, {{2}});
    BallController& slot = Slot(0, 0);
    const Prefab& effect = MergeParticlePrefab();
    remote->isMergeParticleActive = false;
    // The remote switch holds back the effect of a merge; SetBallParticle below shows it with the
    // switch still off.
    slot.SetMergedBall(&effect, Vector3(), Vector3(), Vector3(6, 6, 6));
    EXPECT_EQ(0, ActiveChildren(slot.ballLevels()[2]->transform(), "MergeParticle"));
    slot.SetBallParticle(&effect, Vector3(0, 1, 0), Vector3(0, 0, 90), Vector3(6, 6, 6), 2);
    ASSERT_EQ(1, ActiveChildren(slot.ballLevels()[2]->transform(), "MergeParticle"));
    remote->isMergeParticleActive = true;
    slot.SetMergedBall(&effect, Vector3(), Vector3(), Vector3(6, 6, 6)); // on the look of level 3
    EXPECT_EQ(2, ActiveChildren(slot.ballLevels()[2]->transform(), "MergeParticle"));
    Transform& copy = *slot.ballLevels()[2]->transform().children().front();
    EXPECT_EQ(Vector3(6, 6, 6), copy.localScale());
    Seconds(3.05); // returned three seconds later
    EXPECT_EQ(0, ActiveChildren(slot.ballLevels()[2]->transform(), "MergeParticle"));
}

TEST_F(BallScene, AnOldSpecialBallTimerNeverEndsTheNextSpecialBall) {
    BuildLevelWithRows({&OneSidedSystemPrefab()}, {{0}});
    BallController& slot = Slot(0, 0);
    Adder(0).AddSpecialBall(3);
    // Ends the first ball early, while its 3 seconds could still be running.
    slot.SetEnabled(false); // the component alone: its timer may live on
    EXPECT_FALSE(slot.isSpecialBall);
    slot.SetEnabled(true);
    Seconds(1.0);
    Adder(0).AddSpecialBall(10);
    Seconds(2.5); // the first timer is over by now
    // This is 3.5 seconds in, past the first timer's 3 but 2.5 into the second's 10; a stale timer
    // would have cleared the flag and dropped the count to 0.
    EXPECT_TRUE(slot.isSpecialBall);
    EXPECT_EQ(1, Adder(0).GetCurrentBallCount());
    Seconds(7.6); // ten seconds after the second ball
    EXPECT_FALSE(slot.isSpecialBall);
    EXPECT_EQ(0, Adder(0).GetCurrentBallCount());
}
