/*
 * Builds sequences out of tweens, intervals and callbacks, ticks a scene at 60 frames a second and
 * checks where objects stand and which callbacks have run. Times on a timeline therefore translate
 * into frame counts, 0.25 s being 15 frames. The tests cover placement, late reading of start
 * values, looping, ownership of nested tweens, and early ends by kill, destruction or Complete.
 * Time is static state that outlives a test, so the fixture resets it on both sides.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"

using namespace orbit;

namespace {

class SequenceTest : public ::testing::Test {
protected:
    // Runs after the scene member has been built, while the destructor's reset runs before the
    // scene is torn down.
    SequenceTest() { Time::Reset(); }
    ~SequenceTest() override { Time::Reset(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Tick(1.0 / 60.0);
    }
    Scene scene;
};

} // namespace

// On the timeline a's x move fills 0 to 0.5 s, b's joined move 0 to 0.25 s, and a's y move 0.5 to
// 1 s. Join shares the start of the tween appended before it and adds no length here.
TEST_F(SequenceTest, AppendedTweensRunBackToBackJoinedOnesAlongside) {
    GameObject* a = scene.CreateGameObject("a");
    GameObject* b = scene.CreateGameObject("b");
    std::vector<std::string> log;
    Sequence s = Tweens::NewSequence();
    s.Append(
         Tweens::MoveX(a->transform(), 1, 0.5f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("a"); }))
        .Join(Tweens::MoveX(b->transform(), 1, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
            log.push_back("b");
        }))
        .Append(Tweens::MoveY(a->transform(), 1, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
            log.push_back("a2");
        }))
        .OnComplete([&] { log.push_back("sequence"); });
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Frames(15);
    EXPECT_NEAR(a->transform().position().x, 0.5f, 1e-3f);
    EXPECT_EQ(b->transform().position().x, 1.0f);
    EXPECT_EQ(a->transform().position().y, 0.0f); // the second move has not started
    Frames(30);
    EXPECT_EQ(a->transform().position().x, 1.0f);
    EXPECT_NEAR(a->transform().position().y, 0.5f, 1e-3f);
    Frames(15);
    EXPECT_EQ(a->transform().position().y, 1.0f);
    // The y move and the sequence both end at 1 s, in the same frame; the nested tween's callback
    // has to come first.
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "a2", "sequence"}));
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, StartValuesOfLaterTweensAreReadWhenTheyBegin) {
    GameObject* a = scene.CreateGameObject("a");
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::MoveX(a->transform(), 2, 0.5f))
        .Append(Tweens::MoveX(a->transform(), 4, 0.5f).SetEase(Ease::Linear));
    // At 0.75 s the second move is half done: 2 + (4 - 2) * 0.5 = 3. A start value captured at
    // creation would give 2 instead.
    Frames(45);
    EXPECT_NEAR(a->transform().position().x, 3.0f, 1e-2f); // from 2, not from 0
}

TEST_F(SequenceTest, IntervalsCallbacksAndInsertPlaceThingsOnTheTimeline) {
    GameObject* a = scene.CreateGameObject("a");
    std::vector<std::pair<std::string, int>> log;
    Sequence s = Tweens::NewSequence();
    s.AppendInterval(0.5f)
        .AppendCallback([&] {
            log.push_back({"callback", Time::frameCount()});
        })
        .Append(Tweens::MoveX(a->transform(), 1, 0.5f))
        .Insert(0.25f, Tweens::Value(0, 1, 0.0f, nullptr).OnComplete([&] {
            log.push_back({"inserted", Time::frameCount()});
        }))
        .OnComplete([&] {
            log.push_back({"done", Time::frameCount()});
        });
    // Ten frames more than the 1 s timeline needs, so an entry that fired twice would break the
    // size check.
    Frames(70);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], (std::pair<std::string, int>{"inserted", 15}));
    EXPECT_EQ(log[1], (std::pair<std::string, int>{"callback", 30}));
    EXPECT_EQ(log[2], (std::pair<std::string, int>{"done", 60}));
}

TEST_F(SequenceTest, ThreeJoinedTurnsFinishTogetherThenTheCallbackRuns) {
    GameObject* arms[3];
    for (auto*& arm : arms)
        arm = scene.CreateGameObject("arm");
    arms[1]->transform().SetLocalEulerAngles({0, 0, 100});
    arms[2]->transform().SetLocalEulerAngles({0, 0, 300});
    bool merged = false;
    Sequence s = Tweens::NewSequence();
    // Joining to an empty sequence starts the first turn at 0, and the others share that start.
    // All three last 0.3 s, which is 18 frames, whatever angle they set out from.
    for (GameObject* arm : arms)
        s.Join(Tweens::RotateLocal(arm->transform(), {0, 0, 40}, 0.3f).SetEase(Ease::InOutBack));
    s.OnComplete([&] {
        merged = true;
        // Checked inside the callback, so the turns must already have landed on 40 when it runs,
        // not merely by the end of the frame.
        for (GameObject* arm : arms)
            EXPECT_NEAR(arm->transform().localEulerAngles().z, 40.0f, 1e-3f);
    });
    Frames(17);
    EXPECT_FALSE(merged);
    Frames(1);
    EXPECT_TRUE(merged);
}

TEST_F(SequenceTest, LoopsRewindTheTimelineAndRunCallbacksEachLoop) {
    GameObject* a = scene.CreateGameObject("a");
    int callbacks = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::MoveX(a->transform(), 1, 0.25f).SetEase(Ease::Linear))
        .Append(Tweens::MoveY(a->transform(), 1, 0.25f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++callbacks; })
        .SetLoops(3);
    // One loop is 0.5 s or 30 frames, so x has covered 0.1 of its 0.25 s and stands at 0.4.
    Frames(36); // 0.1 s into the second loop: y is rewound to 0
    EXPECT_NEAR(a->transform().position().x, 0.4f, 1e-3f);
    EXPECT_EQ(a->transform().position().y, 0.0f);
    EXPECT_EQ(callbacks, 1);
    // Frame 96 is past the end of the third loop at frame 90, so the callback count must stop at
    // 3.
    Frames(60);
    EXPECT_EQ(callbacks, 3);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(a->transform().position(), (Vector3{1, 1, 0}));
}

TEST_F(SequenceTest, DiesQuietlyWhenATargetIsDestroyedOrKilled) {
    GameObject* a = scene.CreateGameObject("a");
    GameObject* b = scene.CreateGameObject("b");
    bool done = false, callback = false;
    Sequence s1 = Tweens::NewSequence();
    s1.Append(Tweens::MoveX(a->transform(), 1, 0.2f))
        .AppendCallback([&] { callback = true; })
        .OnComplete([&] { done = true; });
    Sequence s2 = Tweens::NewSequence();
    s2.Append(Tweens::MoveX(b->transform(), 1, 0.2f)).OnComplete([&] { done = true; });
    Frames(2);
    Object::Destroy(a);
    EXPECT_TRUE(Tweens::IsTweening(*b));
    // Returns 1 because the sequence counts as a single tween, even though the match came through
    // its nested move.
    EXPECT_EQ(Tweens::Kill(b->transform()), 1); // the nested tween's target kills the whole sequence
    Frames(30);
    EXPECT_FALSE(s1.IsActive());
    EXPECT_FALSE(s2.IsActive());
    EXPECT_FALSE(done);
    EXPECT_FALSE(callback);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, ATweenJoinsOneSequenceOnlyAndNotAfterItRan) {
    LogCapture capture;
    GameObject* a = scene.CreateGameObject("a");
    Tween t = Tweens::MoveX(a->transform(), 1, 0.5f);
    Sequence s1 = Tweens::NewSequence();
    Sequence s2 = Tweens::NewSequence();
    s1.Append(t);
    // Refused because s1 already holds t, which leaves s2 empty with a duration of 0.
    s2.Append(t);
    EXPECT_FLOAT_EQ(s2.Duration(), 0.0f);
    t.Kill(); // a nested tween is the sequence's
    EXPECT_TRUE(t.IsActive());
    Frames(1);
    // One tick has started s1, so it accepts no more tweens and keeps its 0.5 s.
    s1.Append(Tweens::MoveY(a->transform(), 1, 0.5f));
    EXPECT_FLOAT_EQ(s1.Duration(), 0.5f);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2);
}

TEST_F(SequenceTest, NestedSequencesAndCompleteRunEveryCallback) {
    GameObject* a = scene.CreateGameObject("a");
    std::vector<std::string> log;
    Sequence inner = Tweens::NewSequence();
    inner.Append(Tweens::MoveX(a->transform(), 1, 0.5f)).AppendCallback([&] { log.push_back("inner"); });
    Sequence outer = Tweens::NewSequence();
    outer.Append(inner).Append(Tweens::MoveY(a->transform(), 2, 0.5f)).OnComplete([&] {
        log.push_back("outer");
    });
    EXPECT_FLOAT_EQ(outer.Duration(), 1.0f);
    Frames(3);
    // Only 0.05 s have passed. Complete has to finish the inner sequence, callback included, and
    // then land the y move that had not yet begun, before the outer callback runs.
    outer.Complete();
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer"}));
    EXPECT_EQ(a->transform().position(), (Vector3{1, 2, 0}));
}
