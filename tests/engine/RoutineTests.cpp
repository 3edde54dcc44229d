/*
 * Checks when coroutines on components start, resume and end. Routines write the current frame
 * number to a marks list, and the tests tick the scene in steps of 1/60 s, so a wait of s seconds
 * should end s * 60 frames later. The first tests cover the kinds of wait, later ones nesting, and
 * others the ways a routine can be ended. Where a stopped routine could leave something behind,
 * the scene's count of running routines is checked too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Debug.h"
#include "engine/Scene.h"
#include "engine/Time.h"

using namespace orbit;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class Host : public Component {
public:
    std::vector<int> marks; // frame numbers at which the routine went on

    Routine WaitScaled(float seconds) {
        // Marks both ends of the wait, so one entry means that the routine began but did not go
        // on.
        marks.push_back(Time::frameCount());
        co_await WaitForSeconds(seconds);
        marks.push_back(Time::frameCount());
    }
    Routine WaitReal(float seconds) {
        co_await WaitForSecondsRealtime(seconds);
        marks.push_back(Time::frameCount());
    }
    Routine EveryFrame(int count) {
        for (int i = 0; i < count; ++i) {
            co_await NextFrame();
            marks.push_back(Time::frameCount());
        }
    }
    Routine Child() {
        co_await WaitForSeconds(0.5f);
        // Negative, so that a child's mark can be told from its parent's in the same frame.
        marks.push_back(-Time::frameCount());
    }
    Routine Parent() {
        co_await Child();
        marks.push_back(Time::frameCount());
    }
    // The flag is held by reference through the whole wait, so the caller's variable has to
    // outlive the routine.
    Routine Until(const bool& flag) {
        co_await WaitUntil([&flag] { return flag; });
        marks.push_back(Time::frameCount());
    }
};

class Routines : public ::testing::Test {
protected:
    void SetUp() override {
        // The expected marks count from frame 0, so the static clock must not carry over from
        // another test.
        Time::Reset();
        host = scene.CreateGameObject("host")->AddComponent<Host>();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            scene.Tick(kFrame);
    }
    Scene scene;
    Host* host = nullptr;
};

TEST_F(Routines, FirstSegmentRunsInsideStartCoroutine) {
    host->StartCoroutine(host->WaitScaled(1.0f));
    EXPECT_EQ(host->marks, (std::vector<int>{0}));
}

TEST_F(Routines, ScaledWaitEndsAfterItsSecondsOfGameTime) {
    host->StartCoroutine(host->WaitScaled(1.0f));
    Run(59);
    EXPECT_EQ(host->marks.size(), 1u);
    // Sixty steps of 1/60 s must count as a full second; a rounding error in the sum may not push
    // the end to frame 61.
    Run(1);
    EXPECT_EQ(host->marks, (std::vector<int>{0, 60}));
}

TEST_F(Routines, TimeScaleStretchesScaledWaitsButNotRealOnes) {
    Time::SetTimeScale(0.5f);
    host->StartCoroutine(host->WaitScaled(1.0f));
    host->StartCoroutine(host->WaitReal(1.0f));
    Run(120);
    // The 0 and 120 come from the scaled wait, which needs 120 frames at half speed; the 60 is the
    // real-time one.
    EXPECT_EQ(host->marks, (std::vector<int>{0, 60, 120}));
}

TEST_F(Routines, ZeroTimeScaleFreezesScaledWaits) {
    Time::SetTimeScale(0.0f);
    host->StartCoroutine(host->WaitScaled(0.1f));
    // Ten seconds of real time against a wait of 0.1 s.
    Run(600);
    EXPECT_EQ(host->marks.size(), 1u);
}

TEST_F(Routines, NextFrameNeverEndsInTheFrameItBegan) {
    host->StartCoroutine(host->EveryFrame(3));
    Run(3);
    EXPECT_EQ(host->marks, (std::vector<int>{1, 2, 3}));
}

// Wherever in frame F a routine starts (an Update, another routine, an invoke after the routines),
// its first wait ends in F + 1 at the earliest, whatever it waits on.
TEST_F(Routines, AWaitBegunAnywhereInAFrameEndsInALaterOne) {
    enum class From { Update, Routine, Invoke };
    enum class Wait { NextFrame, ZeroSeconds, TrueAlready };
    struct Starter : Component {
        From from = From::Update;
        Wait wait = Wait::NextFrame;
        int startAt = 3;
        std::vector<int> marks; // the frame of the first segment, then the frame the wait ended in

        void Update() override {
            if (Time::frameCount() != startAt) return;
            if (from == From::Update) StartCoroutine(Waiter());
            // A zero delay still goes through the invoke step of the frame, so the routine starts
            // after the others have been resumed.
            if (from == From::Invoke) Invoke([this] { StartCoroutine(Waiter()); }, 0.0f);
        }
        Routine Trigger() {
            // Begun before the first tick, it steps along until frame 3 and then starts the waiter
            // while routines are being resumed.
            while (Time::frameCount() < startAt)
                co_await NextFrame();
            StartCoroutine(Waiter());
        }
        Routine Waiter() {
            marks.push_back(Time::frameCount());
            if (wait == Wait::NextFrame) co_await NextFrame();
            if (wait == Wait::ZeroSeconds) co_await WaitForSeconds(0.0f);
            if (wait == Wait::TrueAlready) co_await WaitUntil([] { return true; });
            marks.push_back(Time::frameCount());
        }
    };
    for (From from : {From::Update, From::Routine, From::Invoke}) {
        for (Wait wait : {Wait::NextFrame, Wait::ZeroSeconds, Wait::TrueAlready}) {
            // Puts the frame count back to 0, so that startAt means the same frame in each of the
            // nine combinations.
            Time::Reset();
            Scene own;
            auto* s = own.CreateGameObject("s")->AddComponent<Starter>();
            s->from = from;
            s->wait = wait;
            if (from == From::Routine) s->StartCoroutine(s->Trigger());
            // Six frames leave two to spare after the expected end in frame 4; an extra or late
            // mark would show.
            for (int i = 0; i < 6; ++i)
                own.Tick(kFrame);
            EXPECT_EQ(s->marks, (std::vector<int>{3, 4}))
                << "from " << static_cast<int>(from) << ", wait " << static_cast<int>(wait);
        }
    }
}

TEST_F(Routines, AwaitedChildRunsToItsEndBeforeTheParentGoesOn) {
    host->StartCoroutine(host->Parent());
    Run(30);
    // The half second ends in frame 30, and the parent goes on in that same frame, after its
    // child.
    EXPECT_EQ(host->marks, (std::vector<int>{-30, 30}));
}

// Control passes child to parent through every level, whether a child waits or ends at once; a stop
// while deep inside frees the whole chain (the sanitizers see a leak or a late resume).
TEST_F(Routines, NestedChildrenHandControlBackThroughEveryLevel) {
    struct Nest : Component {
        std::vector<int> marks;
        Routine Leaf(int tag, float seconds) {
            // With zero seconds the leaf ends without ever suspending, which is the second way for
            // control to return to its parent.
            if (seconds > 0.0f) co_await WaitForSeconds(seconds);
            marks.push_back(tag);
        }
        Routine Middle() {
            co_await Leaf(1, 0.0f);
            co_await Leaf(2, 0.25f);
            marks.push_back(3);
        }
        Routine Top() {
            co_await Middle();
            co_await Leaf(4, 0.0f);
            marks.push_back(Time::frameCount());
            co_await Middle();
            marks.push_back(-1); // never: stopped inside the second Middle
        }
    };
    auto* n = scene.CreateGameObject("n")->AddComponent<Nest>();
    Coroutine top = n->StartCoroutine(n->Top());
    // The first leaf finishes inside StartCoroutine; the second one then waits 0.25 s, which is 15
    // frames.
    EXPECT_EQ(n->marks, (std::vector<int>{1}));
    Run(15);
    // In frame 15 the wait ends and everything up to the next one runs in a single resume: 2 and 3
    // from Middle, 4 from the leaf, the frame number from Top, then 1 from the second Middle.
    EXPECT_EQ(n->marks, (std::vector<int>{1, 2, 3, 4, 15, 1}));
    // Top itself is two levels above the leaf that is waiting, so stopping it has to end the
    // routines nested in it too.
    n->StopCoroutine(top);
    Run(30);
    EXPECT_EQ(n->marks, (std::vector<int>{1, 2, 3, 4, 15, 1}));
    EXPECT_EQ(scene.runningRoutineCount(), 0);
}

TEST_F(Routines, WaitUntilChecksOncePerFrame) {
    bool flag = false;
    host->StartCoroutine(host->Until(flag));
    Run(5);
    // Set after five frames of false, so the check in frame 6 is the first to see true.
    flag = true;
    Run(1);
    EXPECT_EQ(host->marks, (std::vector<int>{6}));
}

TEST_F(Routines, WaitUntilKeepsItsPredicateAcrossTheWait) {
    struct Waiter : Component {
        int done = 0;
        Routine Run(int* counter, int target) {
            // The predicate counts its own calls. A count of 3 after 5 frames shows that it is not
            // called again once it has returned true.
            co_await WaitUntil([counter, target] { return ++*counter >= target; });
            ++done;
        }
    };
    auto* w = scene.CreateGameObject("w")->AddComponent<Waiter>();
    auto counter = std::make_unique<int>(0);
    w->StartCoroutine(w->Run(counter.get(), 3));
    Run(5);
    EXPECT_EQ(w->done, 1);
    EXPECT_EQ(*counter, 3);
}

TEST_F(Routines, DeactivatingTheObjectEndsItsRoutines) {
    host->StartCoroutine(host->WaitScaled(0.5f));
    host->gameObject().SetActive(false);
    // The object is active again while the frames run, so the missing second mark can only mean
    // that the routine ended and was not merely paused.
    host->gameObject().SetActive(true);
    Run(60);
    EXPECT_EQ(host->marks.size(), 1u);
    EXPECT_EQ(scene.runningRoutineCount(), 0);
}

TEST_F(Routines, DisablingTheComponentAloneKeepsThemRunning) {
    host->StartCoroutine(host->WaitScaled(0.5f));
    host->SetEnabled(false);
    Run(30);
    EXPECT_EQ(host->marks, (std::vector<int>{0, 30}));
}

TEST_F(Routines, StartOnAnInactiveObjectIsRefusedWithAWarning) {
    host->gameObject().SetActive(false);
    LogCapture log;
    Coroutine handle = host->StartCoroutine(host->WaitScaled(0.1f));
    EXPECT_FALSE(handle);
    EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(Routines, StopCoroutineEndsOnlyThatRoutine) {
    Coroutine first = host->StartCoroutine(host->WaitScaled(0.5f));
    host->StartCoroutine(host->WaitReal(0.5f));
    host->StopCoroutine(first);
    Run(30);
    // The 0 is the first segment of the stopped routine, which ran before the stop; the 30 comes
    // from the other one.
    EXPECT_EQ(host->marks, (std::vector<int>{0, 30}));
}

TEST_F(Routines, ARoutineMayStopItsOwnComponentsRoutines) {
    struct SelfStopper : Component {
        int after = 0;
        Routine Run() {
            co_await NextFrame();
            // Called from within the routine it ends, so the routine cannot be torn down on the
            // spot: it runs to its next wait and is not resumed after that.
            StopAllCoroutines();
            ++after; // the segment in progress finishes
            co_await NextFrame();
            ++after;
        }
    };
    auto* s = scene.CreateGameObject("s")->AddComponent<SelfStopper>();
    s->StartCoroutine(s->Run());
    Run(5);
    EXPECT_EQ(s->after, 1);
    EXPECT_EQ(scene.runningRoutineCount(), 0);
}

// Routines end in any order (finished, stopped by handle, with their owner); each way touches only
// what it names.
TEST_F(Routines, EndingRoutinesLeavesTheOthersRunning) {
    Host* other = scene.CreateGameObject("other")->AddComponent<Host>();
    host->StartCoroutine(host->WaitReal(1.0f));
    host->StartCoroutine(host->WaitScaled(0.25f)); // the middle one finishes first
    Coroutine third = host->StartCoroutine(host->WaitReal(2.0f));
    other->StartCoroutine(other->WaitReal(1.0f));
    Run(30);
    host->StopCoroutine(third);
    // The 0.25 s wait ended in frame 15 and the third was stopped, which leaves one real-time wait
    // on each host.
    EXPECT_EQ(scene.runningRoutineCount(), 2);
    host->gameObject().SetActive(false);
    EXPECT_EQ(scene.runningRoutineCount(), 1);
    Run(30);
    // Both marks come from the scaled wait; the two real-time waits on this host were ended before
    // their time.
    EXPECT_EQ(host->marks, (std::vector<int>{0, 15}));
    EXPECT_EQ(other->marks, (std::vector<int>{60}));
    EXPECT_EQ(scene.runningRoutineCount(), 0);
}

TEST_F(Routines, DestroyingTheOwnerEndsItsRoutines) {
    host->StartCoroutine(host->WaitScaled(0.5f));
    Object::Destroy(&host->gameObject());
    Run(60);
    EXPECT_EQ(scene.runningRoutineCount(), 0);
}

} // namespace
