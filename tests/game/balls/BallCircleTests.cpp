/*
 * Checks the rings of a ball system: their shared level, how many are shown, and the effects and
 * income text they play. BallCircleAdder holds the ring list and hands its level to the rings,
 * while a BallCircle spawns its own effects. Those come from the scene's ObjectPool, so a test
 * finds them by name among the active root objects and lets time pass to see them returned.
 * PlaneCircle is the ring type with its own rule for turning the effect.
 */
#include "BallTestScene.h"

#include "engine/ObjectPool.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TextMesh.h"
#include "game/balls/PlaneCircle.h"

using namespace orbit;

namespace {

int ActiveRoots(Scene& scene, const std::string& name) {
    int n = 0;
    // Counts active top-level objects only. An effect that has gone back to the pool is inactive
    // and drops out, and one parented to a ring would not be found here.
    for (GameObject* root : scene.roots())
        n += root->activeSelf() && root->name() == name ? 1 : 0;
    return n;
}

} // namespace

TEST_F(BallScene, RaisingTheRingLevelUpgradesEveryShownRingAndLaterRingsJoinQuietly) {
    BuildLevelWithRows({&OneSidedSystemPrefab()}, {{1}});
    BallCircleAdder& rings = Rings(0);
    rings.AddBallCircle();
    rings.AddBallCircle();
    ASSERT_EQ(3, rings.currentBallCircleCount());
    EXPECT_EQ(0, ActiveRoots(*scene, "UpgradeParticle"));
    rings.IncreaseBallCircleLevel();
    EXPECT_EQ(3, ActiveRoots(*scene, "UpgradeParticle"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(2, rings._ballCircleList[static_cast<std::size_t>(i)]->currentBallCircleLevel());
    // The factor grows by a half per level above the first: 1 + 0.5 * (2 - 1) = 1.5 here, and 1 +
    // 0.5 * 19 = 10.5 at level 20.
    EXPECT_FLOAT_EQ(1.5f, rings._ballCircleList[0]->GetIncomeFactor());
    rings.AddBallCircle();
    EXPECT_EQ(3, ActiveRoots(*scene, "UpgradeParticle"));
    // The new ring takes over the level reached so far without playing the level-up effect, which
    // is why the count above stays at three.
    EXPECT_EQ(2, rings._ballCircleList[3]->currentBallCircleLevel());
    Seconds(1.05); // the effects go back after their duration
    EXPECT_EQ(0, ActiveRoots(*scene, "UpgradeParticle"));
    // The level-up effect sits below the ring, along its up vector.
    BallCircle& ring = *rings._ballCircleList[0];
    rings.IncreaseBallCircleLevel();
    const Vector3 below = ring.transform().position() - ring.transform().up() * 0.42f;
    // Four rings are shown by now and each may have an effect, so position and rotation are both
    // compared to pick out the one that belongs to the first ring.
    int at = 0;
    for (GameObject* root : scene->roots())
        if (root->activeSelf() && root->name() == "UpgradeParticle" &&
            Vector3::Distance(below, root->transform().position()) < 1e-3f &&
            Quaternion::Angle(ring.transform().rotation(), root->transform().rotation()) < 0.1f)
            ++at;
    EXPECT_EQ(1, at);
}

TEST_F(BallScene, RingLevelStopsAtTwentyAndRingsAtTheList) {
    BuildLevelWithRows({&OneSidedSystemPrefab()}, {{1}});
    BallCircleAdder& rings = Rings(0);
    // The limits are asked for through the Can methods; the loops end because those turn false at
    // level 20 and at the end of the ring list.
    while (rings.CanIncreaseBallCircleLevel())
        rings.IncreaseBallCircleLevel();
    EXPECT_EQ(20, rings.currentBallCircleLevel());
    EXPECT_FLOAT_EQ(10.5f, rings._ballCircleList[0]->GetIncomeFactor());
    while (rings.CanAddBallCircle())
        rings.AddBallCircle();
    EXPECT_EQ(static_cast<int>(rings._ballCircleList.size()), rings.currentBallCircleCount());
    // This ring was added after the level had reached its limit, so it shows that late rings also
    // receive the highest level.
    EXPECT_EQ(20, rings._ballCircleList.back()->currentBallCircleLevel());
}

TEST_F(BallScene, RebuildWithNoRingsStillSetsTheLevel) {
    BuildLevelWithRows({&OneSidedSystemPrefab(), &OneSidedSystemPrefab()}, {{1}});
    BallCircleAdder& rings = Rings(1);
    // With a count of zero there is no ring to carry the level. The adder has to keep it itself,
    // or the next save would lose it.
    rings.GenerateBallCirclesOnReset(BallCircleStats{7, 0});
    EXPECT_EQ(0, rings.currentBallCircleCount());
    EXPECT_EQ(7, rings.currentBallCircleLevel());
    EXPECT_EQ(7, rings.GetBallCircleStats().ballCircleLevel);
}

TEST_F(BallScene, IncomeTextShowsThePlainAmountAndGoesBackWhenGrown) {
    BuildLevelWithRows({&OneSidedSystemPrefab()}, {{1}});
    BallCircle& ring = *Rings(0)._ballCircleList[0];
    ring.PlayBallCircleAnimation(1250);
    TextMesh* text = nullptr;
    for (TextMesh* t : scene->FindObjectsOfType<TextMesh>())
        text = t;
    ASSERT_NE(nullptr, text);
    EXPECT_EQ("+1250", text->text);
    EXPECT_EQ(1.0f, text->color.a);
    EXPECT_EQ(30.0f, text->transform().localPosition().z);
    // While it grows the text hangs under the ring's UI transform. Being returned detaches it
    // again, as the last check shows.
    EXPECT_EQ(ring._inComeUI, text->transform().parent());
    EXPECT_EQ(1, ActiveRoots(*scene, "IncomeParticle"));
    Seconds(ring._textAnimationDuration + 0.05);
    EXPECT_FALSE(text->gameObject().activeSelf());
    EXPECT_EQ(nullptr, text->transform().parent());
}

TEST_F(BallScene, EffectsOfARingThatGoesAwayGoBackToThePool) {
    BuildLevelWithRows({&OneSidedSystemPrefab()}, {{1}});
    BallCircle& ring = *Rings(0)._ballCircleList[0];
    ring.PlayBallCircleAnimation(10);
    // The two lifetimes differ: the text ends first, which leaves the particle effect as the one
    // thing still out when the ring is switched off.
    Seconds(ring._textAnimationDuration + 0.05); // the text is back; the effect is still out
    ASSERT_EQ(1, ActiveRoots(*scene, "IncomeParticle"));
    ring.gameObject().SetActive(false); // as a level change takes the system away mid-effect
    // The ring is inactive during this wait, so the effect's return must not depend on the ring
    // still being active.
    Seconds(ring._particleDuration + 0.1);
    EXPECT_EQ(0, ActiveRoots(*scene, "IncomeParticle"));
    // Counts what the pool has handed out, which also covers objects that are not scene roots,
    // such as the text.
    EXPECT_EQ(0, scene->GetSystem<ObjectPool>().spawnedCount()) << "nothing stays handed out";
    ring.gameObject().SetActive(true);
    ring.PlayBallCircleAnimation(10);
    Seconds(ring._particleDuration + 0.1);
    EXPECT_EQ(0, ActiveRoots(*scene, "IncomeParticle")) << "the usual return still works";
}

TEST_F(BallScene, PlaneRingLaysItsEffectFlatAndTurnsItOnlyAtExactlyHalfARound) {
    BuildLevelWithRows({&PedalSystemPrefab()}, {{1}});
    // The list holds base class pointers. The cast confirms that the pedal system really brings
    // the plane ring, whose turning rule is tested below.
    auto* ring = dynamic_cast<PlaneCircle*>(Rings(0)._ballCircleList[0]);
    ASSERT_NE(nullptr, ring);
    const struct {
        Vector3 euler;
        Vector3 expected;
    } cases[] = {
        {Vector3(30, 180, 10), Vector3(240, 0, 350)},   // (270 - x, 0, -z), read back in 0 ... 360
        {Vector3(30, 179.5f, 10), Vector3(120, 0, 10)}, // (x + 90, 0, z)
        {Vector3(0, 0, 0), Vector3(90, 0, 0)},
    };
    for (const auto& c : cases) {
        ring->transform().SetEulerAngles(c.euler);
        // The angles are read back because a rotation need not return the exact numbers it was set
        // from, and the rule compares y with exactly 180.
        const Vector3 read = ring->transform().eulerAngles();
        ring->PlayBallCircleAnimation(1);
        GameObject* effect = nullptr;
        for (GameObject* root : scene->roots())
            if (root->activeSelf() && root->name() == "IncomeParticle") effect = root;
        ASSERT_NE(nullptr, effect);
        const Quaternion expected = read.y == 180.0f ? Quaternion::Euler(270 - read.x, 0, -read.z)
                                                     : Quaternion::Euler(read.x + 90, 0, read.z);
        EXPECT_LT(Quaternion::Angle(expected, effect->transform().rotation()), 0.1f);
        // Checked against the table as well, since the computed value follows whatever was read
        // back. For (30, 180, 10) the result must be (240, 0, 350); the other branch would give
        // (120, 0, 10).
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(c.expected), effect->transform().rotation()), 0.1f);
        EXPECT_TRUE(effect->GetComponent<ParticleSystem>()->isPlaying());
        // Lets the effect go back before the next case, so that the search by name cannot pick up
        // the old one.
        Seconds(1.05);
    }
}
