/*
 * Checks the rings around the balls: their level, their number, and the effects and income texts
 * they show. Tests act through the BallCircleAdder or play a ring's animation directly, then look
 * into the scene's ParticleBursts and FloatingTexts systems to see what is showing. Both kinds end
 * after a set time, so tests move the clock forward with Seconds and look again. The level also
 * lives in the adder, where it is kept even with no ring shown.
 */
#include "BallTestScene.h"

#include "engine/effects/FloatingTexts.h"
#include "engine/effects/ParticleBursts.h"
#include "game/balls/PlaneCircle.h"

using namespace orbit;

namespace {

// The bursts of `effect` playing now.
std::vector<ParticleBursts::Burst> Playing(Scene& scene, const Prefab& effect) {
    ParticleBursts& bursts = scene.GetSystem<ParticleBursts>();
    // Bursts of one prefab share a single looks object, so its address is enough to tell the
    // effects apart.
    const auto* looks = &bursts.LooksOf(effect);
    std::vector<ParticleBursts::Burst> out;
    for (const ParticleBursts::Burst& b : bursts.playing())
        if (b.looks == looks) out.push_back(b);
    return out;
}

} // namespace

TEST_F(BallScene, RaisingTheRingLevelUpgradesEveryShownRingAndLaterRingsJoinQuietly) {
    BuildLevelWithRows({&OneSidedSystemPrefab()}, {{1}});
    BallCircleAdder& rings = Rings(0);
    // A ring is already shown at the start, so two more make three.
    rings.AddBallCircle();
    rings.AddBallCircle();
    ASSERT_EQ(3, rings.currentBallCircleCount());
    EXPECT_TRUE(Playing(*scene, UpgradeParticlePrefab()).empty());
    rings.IncreaseBallCircleLevel();
    EXPECT_EQ(3u, Playing(*scene, UpgradeParticlePrefab()).size());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(2, rings.ballCircleList()[static_cast<std::size_t>(i)]->currentBallCircleLevel());
    // Level 2 gives 1.5 here and level 20 gives 10.5 in the next test, which fits 1 plus 0.5 for
    // each level above the first.
    EXPECT_FLOAT_EQ(1.5f, rings.ballCircleList()[0]->GetIncomeFactor());
    rings.AddBallCircle();
    // Still three: the fourth ring took level 2 without an effect of its own.
    EXPECT_EQ(3u, Playing(*scene, UpgradeParticlePrefab()).size());
    EXPECT_EQ(2, rings.ballCircleList()[3]->currentBallCircleLevel());
    Seconds(1.05); // the effects go after their duration
    EXPECT_TRUE(Playing(*scene, UpgradeParticlePrefab()).empty());
    // The level-up effect sits below the ring, along its up vector, turned as the ring.
    BallCircle& ring = *rings.ballCircleList()[0];
    rings.IncreaseBallCircleLevel();
    const Vector3 below = ring.transform().position() - ring.transform().up() * 0.42f;
    int at = 0;
    for (const ParticleBursts::Burst& b : Playing(*scene, UpgradeParticlePrefab()))
        if (Vector3::Distance(below, b.position) < 1e-3f &&
            Quaternion::Angle(ring.transform().rotation(), b.rotation) < 0.1f)
            ++at;
    // Four rings are shown by now, and exactly one of the effects fits this ring's place and turn.
    EXPECT_EQ(1, at);
}

TEST_F(BallScene, RingLevelStopsAtTwentyAndRingsAtTheList) {
    BuildLevelWithRows({&OneSidedSystemPrefab()}, {{1}});
    BallCircleAdder& rings = Rings(0);
    while (rings.CanIncreaseBallCircleLevel())
        rings.IncreaseBallCircleLevel();
    EXPECT_EQ(20, rings.currentBallCircleLevel());
    EXPECT_FLOAT_EQ(10.5f, rings.ballCircleList()[0]->GetIncomeFactor());
    while (rings.CanAddBallCircle())
        rings.AddBallCircle();
    EXPECT_EQ(static_cast<int>(rings.ballCircleList().size()), rings.currentBallCircleCount());
    // The last ring was added when the level was already 20 and starts there.
    EXPECT_EQ(20, rings.ballCircleList().back()->currentBallCircleLevel());
}

TEST_F(BallScene, RebuildWithNoRingsStillSetsTheLevel) {
    BuildLevelWithRows({&OneSidedSystemPrefab(), &OneSidedSystemPrefab()}, {{1}});
    BallCircleAdder& rings = Rings(1);
    // The level has to be set even though there is no ring to carry it, or the stats read back
    // would lose it.
    rings.GenerateBallCirclesOnReset(BallCircleStats{7, 0});
    EXPECT_EQ(0, rings.currentBallCircleCount());
    EXPECT_EQ(7, rings.currentBallCircleLevel());
    EXPECT_EQ(7, rings.GetBallCircleStats().ballCircleLevel);
}

TEST_F(BallScene, IncomeTextShowsThePlainAmountGrowsAndGoes) {
    BuildLevelWithRows({&OneSidedSystemPrefab()}, {{1}});
    BallCircle& ring = *Rings(0).ballCircleList()[0];
    ring.PlayBallCircleAnimation(1250);
    const FloatingTexts& texts = scene->GetSystem<FloatingTexts>();
    ASSERT_EQ(1u, texts.shown().size());
    const FloatingTexts::Text& text = texts.shown().front();
    EXPECT_EQ("+1250", text.text);
    EXPECT_EQ(1.0f, text.look.color.a);
    Vector3 at;
    ASSERT_TRUE(FloatingTexts::PlaceNow(text, at));
    EXPECT_LT(Vector3::Distance(ring.inComeUI()->TransformPoint(Vector3(0, 0, 30.0f)), at), 1e-4f);
    EXPECT_FLOAT_EQ(1.0f, FloatingTexts::ScaleNow(text));
    EXPECT_EQ(1u, Playing(*scene, IncomeParticlePrefab()).size());
    // Just before the end, where a growth from 1 to 2 must have passed 1.9; the next 0.1 seconds
    // carry the clock past the end.
    Seconds(ring.textAnimationDuration() - 0.05);
    ASSERT_EQ(1u, texts.shown().size());
    EXPECT_GT(FloatingTexts::ScaleNow(texts.shown().front()), 1.9f); // grown to twice its size
    Seconds(0.1);
    EXPECT_TRUE(texts.shown().empty());
    EXPECT_EQ(1u, Playing(*scene, IncomeParticlePrefab()).size()) << "the effect lasts longer";
    Seconds(ring.particleDuration());
    EXPECT_TRUE(Playing(*scene, IncomeParticlePrefab()).empty());
}

TEST_F(BallScene, TextsAndEffectsOfARingThatGoesAwayGoWithIt) {
    BuildLevelWithRows({&OneSidedSystemPrefab()}, {{1}});
    BallCircle& ring = *Rings(0).ballCircleList()[0];
    BallCircle& other = *Rings(0).ballCircleList()[1];
    ring.PlayBallCircleAnimation(10);
    other.PlayBallCircleAnimation(20);
    ring.gameObject().SetActive(false); // as a level change takes the system away mid-effect
    const FloatingTexts& texts = scene->GetSystem<FloatingTexts>();
    ASSERT_EQ(1u, texts.shown().size());
    EXPECT_EQ("+20", texts.shown().front().text) << "the other ring's stays";
    EXPECT_EQ(1u, Playing(*scene, IncomeParticlePrefab()).size());
    ring.gameObject().SetActive(true);
    // Having been switched off does not stop the ring from playing again.
    ring.PlayBallCircleAnimation(10);
    EXPECT_EQ(2u, texts.shown().size());
}

TEST_F(BallScene, PlaneRingLaysItsEffectFlatAndTurnsItOnlyAtExactlyHalfARound) {
    BuildLevelWithRows({&PedalSystemPrefab()}, {{1}});
    auto* ring = dynamic_cast<PlaneCircle*>(Rings(0).ballCircleList()[0]);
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
        // The angles go through a rotation and may not come back exact, so the formula below is
        // chosen from the value read back: exactly 180 takes the first, 179.5 the second. The
        // case's own numbers are checked as well, so a first case that drifted off 180 would fail
        // with 120, 0, 10 instead of 240, 0, 350.
        const Vector3 read = ring->transform().eulerAngles();
        ring->PlayBallCircleAnimation(1);
        const std::vector<ParticleBursts::Burst> effects = Playing(*scene, IncomeParticlePrefab());
        ASSERT_EQ(1u, effects.size());
        const Quaternion expected = read.y == 180.0f ? Quaternion::Euler(270 - read.x, 0, -read.z)
                                                     : Quaternion::Euler(read.x + 90, 0, read.z);
        EXPECT_LT(Quaternion::Angle(expected, effects[0].rotation), 0.1f);
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(c.expected), effects[0].rotation), 0.1f);
        // Lets the effect end, since the next pass expects exactly one.
        Seconds(1.05);
    }
}
