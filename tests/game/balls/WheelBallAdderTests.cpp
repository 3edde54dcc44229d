#include "BallTestScene.h"

#include "engine/Mathf.h"
#include "engine/effects/Animator.h"
#include "game/balls/WheelBallAdder.h"
#include "game/core/CurrencyManager.h"

using namespace orbit;

TEST_F(BallScene, WheelMergeTurnsTheBallsInTwoStagesAndPutsTheEmptiedOnesBack) {
    BuildLevelWithRows({&WheelSystemPrefab()}, {{0, 1, 0, 1, 0, 1}});
    auto* wheel = dynamic_cast<WheelBallAdder*>(&Adder(0));
    ASSERT_NE(nullptr, wheel);
    wheel->mergeDuration() = 0.5f;
    wheel->rotateMode = RotateMode::FastBeyond360;
    ASSERT_TRUE(wheel->CanMergeBalls());
    BallController& a = Slot(0, 5);
    BallController& b = Slot(0, 3);
    BallController& c = Slot(0, 1);
    const Quaternion aRot = a.transform().localRotation();
    const Vector3 aPos = a.transform().localPosition();
    const Quaternion bRot = b.transform().localRotation();
    const Vector3 bPos = b.transform().localPosition();
    const float cZ = c.transform().localEulerAngles().z;

    std::vector<int> merged;
    const ListenerId id = EventManager::OnBallMerged.AddListener([&](int l) { merged.push_back(l); });
    int announced = 0;
    const ListenerId money = CurrencyManager::OnCurrencyChanged.AddListener([&](int) { ++announced; });
    wheel->MergeBalls();
    EXPECT_EQ(1, wheel->GetCurrentBallCount());

    // Stage one: the three balls turn together by the merge angle.
    Seconds(0.5);
    EXPECT_NEAR(wheel->mergeAngle(), Mathf::DeltaAngle(cZ, c.transform().localEulerAngles().z), 0.5f);
    // Stage two (1.0 s): A gathers on C, B one step beyond; then the merge.
    int frames = 30;
    while (merged.empty() && frames < 600) {
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(90, frames, 1.5); // 0.5 + 1.0 seconds
    ASSERT_EQ(std::vector<int>{2}, merged);
    EXPECT_EQ(2, c.GetCurrentBallLevel());
    EXPECT_EQ("mergeTr", c.GetCurrentBall()->GetComponent<Animator>()->lastTrigger()); // the new level's look
    EXPECT_EQ("", c.ballLevels()[0]->GetComponent<Animator>()->lastTrigger());
    // The emptied balls stand exactly where they stood, however far the mode turned them.
    EXPECT_LT(Quaternion::Angle(aRot, a.transform().localRotation()), 0.01f);
    EXPECT_LT(Quaternion::Angle(bRot, b.transform().localRotation()), 0.01f);
    EXPECT_EQ(aPos, a.transform().localPosition());
    EXPECT_EQ(bPos, b.transform().localPosition());
    EXPECT_TRUE(wheel->IsMerging());

    // The return starts after 0.2 s and takes one duration: 2.2 s in all before the tests apply.
    Seconds(0.65);
    EXPECT_TRUE(wheel->IsMerging());
    EXPECT_EQ(0, announced);
    Seconds(0.1);
    EXPECT_FALSE(wheel->IsMerging());
    EXPECT_EQ(1, announced);
    EXPECT_NEAR(0.0f, Mathf::DeltaAngle(cZ, c.transform().localEulerAngles().z), 0.05f);
    EXPECT_TRUE(wheel->CanAddBall());
    EventManager::OnBallMerged.RemoveListener(id);
    CurrencyManager::OnCurrencyChanged.RemoveListener(money);
}
